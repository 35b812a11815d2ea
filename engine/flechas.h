// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// An arrow key, turned into the cell whose tile it slides into the blank.
#pragma once

#include "rompecabezas.h"

#include <cstdint>

namespace teselario {

// The direction the tile travels: Derecha slides the tile on the blank's left into it, Arriba the one below.
enum class Flecha { Izquierda, Derecha, Arriba, Abajo };

// The cell next to the blank whose tile the arrow moves, or -1 when the blank has no tile on that side.
// A click on that cell makes exactly one move.
int16_t CalculaCeldaDeFlecha(const Rompecabezas& r, Flecha flecha);

} // namespace teselario
