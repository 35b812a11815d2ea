// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The arrangement of the 30 pieces on the 6 x 5 board and the small operations every move is built from.
#pragma once

#include <array>
#include <cstdint>

namespace teselario {

// The board's size: every other count of cells, rows and columns is worked out from these two.
constexpr int16_t ColumnasTablero = 6;
constexpr int16_t FilasTablero = 5;
constexpr int16_t CantidadCeldas = ColumnasTablero * FilasTablero;
// The piece of the bottom-right corner.
constexpr int16_t PiezaLibre = CantidadCeldas - 1;

// Cell pitch in window units: one unit is one pixel at 96 dots per inch, so a picture of 480 x 360
// pixels fills the board.
constexpr int16_t AnchoCelda = 80;
constexpr int16_t AltoCelda = 72;
// The cells side by side, without the window's border.
constexpr int16_t AnchoTablero = ColumnasTablero * AnchoCelda;
constexpr int16_t AltoTablero = FilasTablero * AltoCelda;

struct Rompecabezas {
    // Fichas[i] is the piece standing in cell i; the identity is the solved board.
    std::array<int16_t, CantidadCeldas> Fichas{};
    int16_t Filas = FilasTablero;
    int16_t Columnas = ColumnasTablero;
};

// Relation codes of AlLadoDe.
constexpr int16_t Vecinas = 0;
constexpr int16_t MismaFila = 1;
constexpr int16_t MismaColumna = 2;
constexpr int16_t SinRelacion = -1;

void PonOrdenado(Rompecabezas& r);
void CalculaXY(const Rompecabezas& r, int16_t index, int16_t& X, int16_t& Y);
int16_t AlLadoDe(const Rompecabezas& r, int16_t a, int16_t b);
// The relation of two cells given by column and row, as AlLadoDe gives it.
int16_t RelacionXY(int16_t xa, int16_t ya, int16_t xb, int16_t yb);
int16_t Libre(const Rompecabezas& r);
bool EstaOrdenado(const Rompecabezas& r);
void MueveFichaMezclando(Rompecabezas& r, int16_t a, int16_t b);

} // namespace teselario
