// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The pictures a player chooses, read one at a time on a thread of their own while the board plays on,
// and handed back on the thread that asked for them.
#pragma once

#include "lee_imagen.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <thread>

namespace teselario {

class LecturaDeFondo : public QObject {
    Q_OBJECT
public:
    // `alLeer` gets each picture read, or the reason it can't be, once its reading is over and no later
    // one has been asked for meanwhile.
    explicit LecturaDeFondo(std::function<void(const QString& ruta, const ImagenLeida& leida)> alLeer,
                            QObject* padre = nullptr);
    // Waits for a reading still under way: the thread must not outlive what it reads into.
    ~LecturaDeFondo() override;
    LecturaDeFondo(const LecturaDeFondo&) = delete;
    LecturaDeFondo& operator=(const LecturaDeFondo&) = delete;

    // Starts reading `ruta`. Asked while another is read, it replaces the one that waits, if any, and is
    // read once the one under way is over, whose picture is then dropped: one picture at a time in memory.
    // A machine that can't start a thread reads it now.
    void Pide(const QString& ruta, qreal escala);
    // A picture is being read, or waits to be.
    bool Leyendo() const { return hilo_.joinable() || siguiente_.has_value(); }

private:
    struct Pedido {
        QString ruta;
        qreal escala;
    };
    void Empieza(const Pedido& p);
    void Termina(const QString& ruta, const ImagenLeida& leida);

    std::function<void(const QString&, const ImagenLeida&)> alLeer_;
    std::thread hilo_;
    std::optional<Pedido> siguiente_;
};

} // namespace teselario
