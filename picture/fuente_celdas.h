// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The picture-cell source: keeps the current picture whole and hands out the picture of any cell of
// its 6 x 5 grid.
#pragma once

#include "rompecabezas.h"

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <array>
#include <cstdint>

namespace teselario {

class FuenteCeldas {
public:
    // Cells larger than `visible` are cut to it: the board never shows more of a cell than its pitch,
    // and a camera photo would otherwise keep 29 multi-megabyte copies alive.
    explicit FuenteCeldas(QSize visible = QSize(AnchoCelda, AltoCelda)) : visible_(visible) {}

    void setPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }
    // Cell n cut by whole-pixel division; the remainder at the right and bottom is never shown. It carries
    // the picture's device pixel ratio, so a cell cut from a picture fitted for a HiDPI screen is drawn
    // sharp at the cell's size.
    QPixmap GraphicCell(int16_t n);
    int16_t Rows() const { return FilasTablero; }
    int16_t Cols() const { return ColumnasTablero; }
    // In the picture's own pixels.
    QSize TamanoCelda() const { return {picture_.width() / Cols(), picture_.height() / Rows()}; }

private:
    QSize visible_;
    QImage picture_;
    std::array<QPixmap, CantidadCeldas> celdas_; // made on first request
};

} // namespace teselario
