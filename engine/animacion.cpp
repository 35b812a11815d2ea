// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "animacion.h"

namespace teselario {

// Each speed gives a positive step; CalculaDeslizamiento sets the sign.
int16_t PasoAnimacion(int16_t velAnimacion) {
    switch (velAnimacion) {
    case 0:
        return PasoSinAnimacion;
    case 1:
        return PasoRapido;
    case 3:
        return PasoLento;
    default:
        return PasoIntermedio;
    }
}

// Cells are numbered row by row, so the remainder is the column: with six columns, cell 8 stands
// two cell widths from the left.
int16_t IzquierdaCelda(int16_t celda) {
    return static_cast<int16_t>(AnchoCelda * (celda % ColumnasTablero));
}
int16_t ArribaCelda(int16_t celda) {
    return static_cast<int16_t>(AltoCelda * (celda / ColumnasTablero));
}

std::vector<int16_t> CalculaCuadros(int16_t desde, int16_t hasta, int16_t paso) {
    std::vector<int16_t> cuadros;
    // With a zero step x would never pass hasta and the loop would not end.
    if (paso == 0) return cuadros;
    // An int x can step past hasta without wrapping as int16_t could. From 0 to 10 by 4 gives 0,
    // 4, 8; equal ends give one frame.
    for (int x = desde; paso > 0 ? x <= hasta : x >= hasta; x += paso)
        cuadros.push_back(static_cast<int16_t>(x));
    return cuadros;
}

Deslizamiento CalculaDeslizamiento(int16_t a, int16_t b, int16_t velAnimacion) {
    Deslizamiento d;
    int16_t paso = PasoAnimacion(velAnimacion);
    d.horizontal = IzquierdaCelda(a) != IzquierdaCelda(b);
    if (d.horizontal) {
        const bool haciaIzquierda = IzquierdaCelda(a) > IzquierdaCelda(b);
        // CalculaCuadros takes its direction from the sign: a positive step towards a smaller left
        // would give no frames.
        if (haciaIzquierda) paso = static_cast<int16_t>(-paso);
        d.direccion = haciaIzquierda ? Direccion::DerIzq : Direccion::IzqDer;
        d.posiciones = CalculaCuadros(IzquierdaCelda(a), IzquierdaCelda(b), paso);
    } else {
        const bool haciaArriba = ArribaCelda(a) > ArribaCelda(b);
        if (haciaArriba) paso = static_cast<int16_t>(-paso);
        d.direccion = haciaArriba ? Direccion::AbaArr : Direccion::ArrAba;
        d.posiciones = CalculaCuadros(ArribaCelda(a), ArribaCelda(b), paso);
    }
    return d;
}

} // namespace teselario
