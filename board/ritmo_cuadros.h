// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The pace of a slide: each frame reaches the screen on a display refresh before the next is computed, and
// frames come no faster than sixty a second, so a move lasts as long on a fast display as on a 60 Hz one.
#pragma once

#include "animacion.h"

#include <QElapsedTimer>
#include <QPoint>

#include <functional>

class QWidget;

namespace teselario {

class RitmoCuadros {
public:
    // Moves the tile through every position of the slide and returns the number of frames shown. The
    // tile's parent is painted with each frame.
    int MuestraCuadros(QWidget& movil, const Deslizamiento& des, QPoint inicio);
    bool Animando() const { return animando_; }

    // The rest of this slide and of every slide after it is shown at once: the window is closing and
    // waits for the tiles to reach their cells.
    void Abrevia() { abreviado_ = true; }
    bool Abreviado() const { return abreviado_; }

    // Frames are paced to the display's refresh; tests and benchmarks may run them without waiting and
    // watch each position the moving tile is shown at.
    void PonEspera(bool espera) { espera_ = espera; }
    std::function<void(QPoint)> alMostrarCuadro;

    // Tests and benchmarks stand in for a display of another refresh rate (0: the screen's own), and
    // tests for the clock: simulated time jumps to each frame's moment instead of waiting for it.
    void SimulaRefresco(double hz) { refrescoSimulado_ = hz; }
    void SimulaReloj(bool simula) { simulaReloj_ = simula; }
    // Nanoseconds since the current or last slide began, on the clock the frames are paced by.
    qint64 Transcurrido() const { return simulaReloj_ ? simulado_ : reloj_.nsecsElapsed(); }

private:
    void EsperaHasta(qint64 nanosegundos);

    bool animando_ = false;
    bool abreviado_ = false;
    bool espera_ = true;
    double refrescoSimulado_ = 0;
    bool simulaReloj_ = false;
    qint64 simulado_ = 0;
    QElapsedTimer reloj_;
};

} // namespace teselario
