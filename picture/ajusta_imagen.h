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

// The smallest size of `tamano`'s proportions that covers the board: one side is the board's, the other
// at least as long. A decoder asked for this size does the whole reduction, leaving only the cut.
QSize TamanoCubierta(QSize tamano);

// The part of a picture of `tamano` that the board shows: the board's proportions, centred.
QRect CorteCentrado(QSize tamano);

// The picture as the game plays it: exactly the board's size, opaque. A picture already of that size
// keeps every pixel; any other is cut to the board's proportions and scaled with smoothing.
QImage AjustaAlTablero(const QImage& imagen);

} // namespace teselario
