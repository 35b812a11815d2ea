// Fitting any picture to the board: scaled to cover it, centred, what overflows cut from both sides.
#pragma once

#include "rompecabezas.h"

#include <QImage>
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

// The picture as the game plays it on a screen of `escala`: exactly the board in that screen's pixels,
// opaque, with that device pixel ratio, so it is drawn sharp at the board's size. A picture already of
// that size keeps every pixel; any other is cut to the board's proportions and scaled with smoothing.
QImage AjustaAlTablero(const QImage& imagen, qreal escala = 1);

} // namespace teselario
