// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "rompecabezas.h"

#include <cstdlib>

namespace teselario {

void PonOrdenado(Rompecabezas& r) {
    for (int16_t i = 0; i < CantidadCeldas; ++i) r.Fichas[i] = i;
}

void CalculaXY(const Rompecabezas& r, int16_t index, int16_t& X, int16_t& Y) {
    // Both coordinates go through Columnas: the board is 6 wide, and the row is the quotient. The row is
    // the quotient rounded down, which for a negative index is not what integer division gives.
    X = static_cast<int16_t>(index % r.Columnas + 1);
    const int q = index / r.Columnas;
    Y = static_cast<int16_t>((index % r.Columnas != 0 && index < 0 ? q - 1 : q) + 1);
}

int16_t AlLadoDe(const Rompecabezas& r, int16_t a, int16_t b) {
    int16_t xa, ya, xb, yb;
    CalculaXY(r, a, xa, ya);
    CalculaXY(r, b, xb, yb);
    return RelacionXY(xa, ya, xb, yb);
}

int16_t RelacionXY(int16_t xa, int16_t ya, int16_t xb, int16_t yb) {
    const int d = std::abs(ya - yb) + std::abs(xa - xb);
    // Touching comes first, so two neighbours in one row are never "same row".
    if (d == 1) return Vecinas;
    if (xa != xb && ya == yb) return MismaFila;
    if (ya != yb && xa == xb) return MismaColumna;
    return SinRelacion;
}

int16_t Libre(const Rompecabezas& r) {
    int16_t resultado = 0;
    for (int16_t i = 0; i < CantidadCeldas; ++i)
        if (r.Fichas[i] == PiezaLibre) resultado = i;
    return resultado;
}

bool EstaOrdenado(const Rompecabezas& r) {
    for (int16_t i = 0; i < CantidadCeldas; ++i)
        if (r.Fichas[i] != i) return false;
    return true;
}

void MueveFichaMezclando(Rompecabezas& r, int16_t a, int16_t b) {
    r.Fichas[b] = r.Fichas[a];
    r.Fichas[a] = PiezaLibre;
}

} // namespace teselario
