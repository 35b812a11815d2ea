// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The frames of one tile's slide: where the moving tile stands in each frame, and which way it goes.
#pragma once

#include "rompecabezas.h"

#include <cstdint>
#include <vector>

namespace teselario {

enum class Direccion { IzqDer, DerIzq, ArrAba, AbaArr };

struct Deslizamiento {
    bool horizontal = true;
    Direccion direccion = Direccion::IzqDer;
    // Left (horizontal) or Top (vertical) of the moving tile, one value a frame.
    std::vector<int16_t> posiciones;
};

// The pixels a tile moves each frame at each speed of "Vel. Animación". Without animation the step is wider
// than a cell, so the first frame is already the last.
constexpr int16_t PasoSinAnimacion = 200;
constexpr int16_t PasoRapido = 12;
constexpr int16_t PasoIntermedio = 4;
constexpr int16_t PasoLento = 1;

// The step of speed velAnimacion, 0 to 3; any other speed goes at the intermediate one.
int16_t PasoAnimacion(int16_t velAnimacion);
int16_t IzquierdaCelda(int16_t celda);
int16_t ArribaCelda(int16_t celda);

// Starts at desde and adds paso while the target is not passed; the last frame may stop short of it.
std::vector<int16_t> CalculaCuadros(int16_t desde, int16_t hasta, int16_t paso);

// The slide of the tile in cell a into the blank cell b, which touches it.
Deslizamiento CalculaDeslizamiento(int16_t a, int16_t b, int16_t velAnimacion);

} // namespace teselario
