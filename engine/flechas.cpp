// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "flechas.h"

namespace teselario {

int16_t CalculaCeldaDeFlecha(const Rompecabezas& r, Flecha flecha) {
    const int16_t libre = Libre(r);
    int16_t x = 0, y = 0;
    CalculaXY(r, libre, x, y);
    // The edges go by column and row, never by index: the cell before the start of a row is the end of
    // the row above, which no arrow reaches.
    switch (flecha) {
    case Flecha::Derecha:
        return x > 1 ? int16_t(libre - 1) : int16_t(-1);
    case Flecha::Izquierda:
        return x < r.Columnas ? int16_t(libre + 1) : int16_t(-1);
    case Flecha::Abajo:
        return y > 1 ? int16_t(libre - r.Columnas) : int16_t(-1);
    case Flecha::Arriba:
        return y < r.Filas ? int16_t(libre + r.Columnas) : int16_t(-1);
    }
    return -1;
}

} // namespace teselario
