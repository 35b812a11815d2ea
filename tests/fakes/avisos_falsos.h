// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Message boxes answered at once, each one remembered for the test to read.
#pragma once

#include "avisos.h"

#include <QStringList>

#include <functional>

namespace teselario {

struct AvisoMostrado {
    QString texto;
    QString titulo;
    QMessageBox::Icon icono;
};

class AvisosFalsos : public Avisos {
public:
    void Muestra(QWidget*, const QString& texto, const QString& titulo, QMessageBox::Icon icono) override {
        mostrados.push_back({texto, titulo, icono});
        if (alMostrar) alMostrar();
    }
    bool Reintenta(QWidget*, const QString& texto, const QString& titulo) override {
        mostrados.push_back({texto, titulo, QMessageBox::Warning});
        ++preguntas;
        return alPreguntar ? alPreguntar() : false;
    }
    QList<AvisoMostrado> mostrados;
    std::function<void()> alMostrar; // runs while the "box" is up, as the player's time inside it
    // The player's answer to "Reintentar" or "Cancelar": true to try again; "Cancelar" without it.
    std::function<bool()> alPreguntar;
    int preguntas = 0;
};

} // namespace teselario
