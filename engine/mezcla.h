// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The shuffle of a new game: 200 random legal moves, then the blank walks home to the corner.
#pragma once

#include "rompecabezas.h"

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace teselario {

constexpr int MovidasDeMezcla = 200;

// Uniform values 0 <= r < 1. Seeded once; the shuffle never seeds it.
class GeneradorUniforme {
public:
    explicit GeneradorUniforme(uint64_t semilla) : motor_(semilla) {}
    float operator()() {
        // 24 random bits fill a float's mantissa exactly, so the result can never round up to 1.
        return static_cast<float>(motor_() >> 40) * (1.0f / 16777216.0f);
    }

private:
    std::mt19937_64 motor_;
};

using Azar = std::function<float()>;

void Mezclar(Rompecabezas& r, const Azar& azar);
// The same shuffle, writing down every cell the blank stood in: where it started, where each counted move
// left it, and the end of each leg of the walk home. Two cells in a row of the list share a row or a
// column, so clicks on the list from its end back to its start undo the shuffle.
void Mezclar(Rompecabezas& r, const Azar& azar, std::vector<int16_t>& caminoDelLibre);

// The last part of the shuffle: the blank goes to the end of its row, then down the last column.
void LlevaLibreAlRincon(Rompecabezas& r, int16_t libre);

} // namespace teselario
