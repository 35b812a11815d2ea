// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The pace of a slide: each frame reaches the screen on a display refresh before the next is computed, and
// frames come no faster than sixty a second, so a move lasts as long on a fast display as on a 60 Hz one.
#pragma once

#include "animacion.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QRect>

class QWidget;

namespace teselario {

// The display a slide is shown on and the clock it is paced by: the board's screen and the real clock.
// Tests and benchmarks hand in their own (a display of another refresh rate, a clock that jumps to each
// frame's moment, frames that are only counted).
class PantallaCuadros {
public:
    virtual ~PantallaCuadros() = default;
    // Refreshes a second of the display the moving tile is on.
    virtual double Refresco(const QWidget& movil) const;
    // Paints the part of the tile's parent the frame changed, now: the next frame is not computed before
    // this one is on the screen.
    virtual void Presenta(QWidget& movil, QRect zona);
    // The clock: started with each slide, read in nanoseconds since then, and waited on.
    virtual void Empieza() { reloj_.start(); }
    virtual qint64 Transcurrido() const { return reloj_.nsecsElapsed(); }
    virtual void EsperaHasta(qint64 nanosegundos);

private:
    QElapsedTimer reloj_;
};

class RitmoCuadros {
public:
    // Without a display of its own, the board's screen and the real clock.
    explicit RitmoCuadros(PantallaCuadros* pantalla = nullptr);

    // Moves the tile through every position of the slide and returns the number of frames shown. The
    // tile's parent is painted with each frame.
    int MuestraCuadros(QWidget& movil, const Deslizamiento& des, QPoint inicio);
    bool Animando() const { return animando_; }

    // The rest of this slide and of every slide after it is shown at once: the window is closing and
    // waits for the tiles to reach their cells.
    void Abrevia() { abreviado_ = true; }
    bool Abreviado() const { return abreviado_; }

private:
    PantallaCuadros propia_;
    PantallaCuadros& pantalla_;
    bool animando_ = false;
    bool abreviado_ = false;
};

} // namespace teselario
