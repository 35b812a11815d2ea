// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Layouts are designed in twips: 15 of them make one device-independent pixel.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace teselario {

constexpr int Twips(int twips) {
    return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15);
}
inline QRect RectTwips(int x, int y, int w, int h) {
    return {Twips(x), Twips(y), Twips(w), Twips(h)};
}

// The dialog font "MS Sans Serif" 8.25, "Arial" and "Courier New" come from the metric-compatible
// Liberation fonts: the layouts were measured with those widths, and the desktop's sans is wider.
QFont FuenteDialogo(bool negrita = false);
QFont FuenteArial(double puntos, bool negrita = false, bool cursiva = false);
QFont FuenteCourier(double puntos);

} // namespace teselario
