// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// A picture read in a thread of its own while the program does other work, for whoever asks for it
// later.
#pragma once

#include "lee_imagen.h"

#include <QString>

#include <future>

namespace teselario {

class LecturaAnticipada {
public:
    // Starts reading `ruta` fitted for a screen of `escala` when `aparte`; without it, or on a machine
    // that can't start a thread now, the picture is read when it is asked for.
    LecturaAnticipada(const QString& ruta, qreal escala, bool aparte = true);
    // Waits for a reading still under way: the thread must not outlive what it reads into.
    ~LecturaAnticipada();
    LecturaAnticipada(const LecturaAnticipada&) = delete;
    LecturaAnticipada& operator=(const LecturaAnticipada&) = delete;

    // The picture read ahead, the first time it is asked for with the same path and scale; otherwise,
    // read now: the board may be placed on a screen of another scale than the one guessed.
    ImagenLeida Toma(const QString& ruta, qreal escala);

private:
    QString ruta_;
    qreal escala_;
    std::future<ImagenLeida> lectura_;
};

} // namespace teselario
