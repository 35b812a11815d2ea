// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// A click on a cell, turned into the single moves that carry tiles towards the blank.
#pragma once

#include "rompecabezas.h"

#include <array>
#include <cstdint>

namespace teselario {

struct Movida {
    int16_t origen;  // the cell whose tile moves
    int16_t destino; // the cell that holds the blank
    bool operator==(const Movida&) const = default;
};

// At most a whole row: the other cells of the blank's row.
struct Movidas {
    std::array<Movida, ColumnasTablero - 1> lista{};
    int16_t cantidad = 0;
    const Movida* begin() const { return lista.data(); }
    const Movida* end() const { return lista.data() + cantidad; }
};

// The moves of a click on cell index, nearest the blank first; none when the cell is the blank's own or
// lies outside its row and column. The board itself is not changed.
Movidas CalculaMovidas(const Rompecabezas& r, int16_t index, int16_t libre);
// The same, for a relation already worked out.
Movidas CalculaMovidas(const Rompecabezas& r, int16_t index, int16_t libre, int16_t relacion);

} // namespace teselario
