// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Fitting any picture to the board: scaled to cover it, centred, what overflows cut from both sides; and
// the smooth scaling it is done with, in the calling thread.
#pragma once

#include "rompecabezas.h"

#include <QImage>
#include <QImageIOHandler>
#include <QRgb>
#include <QSize>

namespace teselario {

// The board's size in pixels: its cells at their pitch.
inline constexpr QSize TamanoTablero(AnchoTablero, AltoTablero);
// The grey under the cells; a picture with transparency is laid over it.
inline constexpr QRgb GrisTablero = 0xFFC0C0C0;

// The board in the screen's own pixels, for a screen of `escala` device pixels to a pixel: whole pixels a
// cell, so every cell is cut alike (960 x 720 at 2, 720 x 540 at 1.5, the board itself at 1).
QSize TableroEnPixeles(qreal escala);

// The smallest size of `tamano`'s proportions that covers `tablero`: one side is the board's, the other
// at least as long. A decoder asked for this size does the whole reduction, leaving only the cut.
QSize TamanoCubierta(QSize tamano, QSize tablero = TamanoTablero);

// The part of a picture of `tamano` that the board shows: the board's proportions, centred.
QRect CorteCentrado(QSize tamano);

// `corte` of the picture scaled to `tamano`, opaque (a transparent picture lies on the board's grey):
// averaged over the pixels each one covers when it shrinks, blended between neighbours when it grows.
// The work is done here, a row at a time: the toolkit's own smooth scaling and format conversion hand a
// large picture to a pool of threads and wait for them, for ever when one can't be started (low memory).
// A null picture when there is no memory for the result.
QImage EscalaEnEsteHilo(const QImage& imagen, QRect corte, QSize tamano);
inline QImage EscalaEnEsteHilo(const QImage& imagen, QSize tamano) {
    return EscalaEnEsteHilo(imagen, imagen.rect(), tamano);
}

// The picture as the game plays it on a screen of `escala`: exactly the board in that screen's pixels,
// opaque, with that device pixel ratio, so it is drawn sharp at the board's size; turned as `giro` says
// (a camera's turned photo, stored on its side). A picture already of that size keeps every pixel; any
// other is cut to the board's proportions and scaled with smoothing, however small: a 1 x 1 picture
// fills the board.
QImage AjustaAlTablero(const QImage& imagen, qreal escala = 1,
                       QImageIOHandler::Transformations giro = QImageIOHandler::TransformationNone);

} // namespace teselario
