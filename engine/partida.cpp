// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "partida.h"

#include "tiempo.h"

#include <algorithm>

namespace teselario {

namespace {

bool EnElTablero(int16_t celda) {
    return celda >= 0 && celda < CantidadCeldas;
}

} // namespace

Partida::Partida() {
    PonOrdenado(tablero_);
}

void Partida::Empieza(const Azar& azar) {
    Mezclar(tablero_, azar);
    Reinicia();
}

bool Partida::EmpiezaCon(const Disposicion& fichas) {
    Disposicion orden = fichas;
    std::sort(orden.begin(), orden.end());
    // Sorted, a full set reads 0, 1, 2 and on; a repeated or absent piece leaves some slot unequal
    // to its index.
    for (int16_t i = 0; i < CantidadCeldas; ++i)
        if (orden[i] != i) return false;
    tablero_.Fichas = fichas;
    Reinicia();
    return true;
}

void Partida::Reinicia() {
    tiempoJuego_ = 0.0;
    terminado_ = false;
    movimientos_ = 0;
    relojEnMarcha_ = false;
}

Movidas Partida::MovidasDeClic(int16_t index) const {
    // A cell past the last one still has a row and a column, one row below the board, and would
    // otherwise pass for the blank's neighbour.
    if (terminado_ || !EnElTablero(index)) return {};
    return CalculaMovidas(tablero_, index, Libre(tablero_));
}

bool Partida::Juega(const Movida& movida) {
    if (terminado_ || !EnElTablero(movida.origen) || !EnElTablero(movida.destino)) return false;
    // Each move shifts the blank, so the moves of a click pass here only in their listed order.
    if (tablero_.Fichas[movida.destino] != PiezaLibre) return false;
    if (AlLadoDe(tablero_, movida.origen, movida.destino) != Vecinas) return false;
    MueveFichaMezclando(tablero_, movida.origen, movida.destino);
    ++movimientos_;
    relojEnMarcha_ = true;
    return true;
}

bool Partida::CompruebaFin() {
    if (terminado_ || !EstaOrdenado(tablero_)) return false;
    terminado_ = true;
    relojEnMarcha_ = false;
    return true;
}

bool Partida::Tic(bool minimizado) {
    if (!relojEnMarcha_ || minimizado) return false;
    tiempoJuego_ = SumaSegundo(tiempoJuego_);
    return true;
}

} // namespace teselario
