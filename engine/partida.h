// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The game core: one game from its shuffle to its end, with the rules that hold whatever window shows it.
#pragma once

#include "jugadas.h"
#include "mezcla.h"
#include "rompecabezas.h"

#include <array>
#include <cstdint>

namespace teselario {

// Everything here changes only through the game's own steps, so no window or test can leave it in a state
// a game never reaches (won with a tile out of place, a clock running on a finished game).
class Partida {
public:
    using Disposicion = std::array<int16_t, CantidadCeldas>;

    // The solved board, nothing counted and the clock stopped: what the first shuffle starts from.
    Partida();

    const Rompecabezas& Tablero() const { return tablero_; }
    const Disposicion& Fichas() const { return tablero_.Fichas; }
    int16_t Filas() const { return tablero_.Filas; }
    int16_t Columnas() const { return tablero_.Columnas; }
    // Days, as a date-time value; each counted tick adds one second.
    double TiempoJuego() const { return tiempoJuego_; }
    // Once the game is won no move is played, until a new game starts.
    bool Terminado() const { return terminado_; }
    // The single tile moves of this game. Kept here rather than only in the clock window's label, so
    // closing that window keeps the count.
    long Movimientos() const { return movimientos_; }
    // From the first move of a game until it is won or a new game starts.
    bool RelojEnMarcha() const { return relojEnMarcha_; }

    // A new game: the board is shuffled from where it stands, and nothing is counted yet.
    void Empieza(const Azar& azar);
    // A new game on the arrangement given. Refused, with nothing changed, unless it holds each of the 30
    // pieces once.
    [[nodiscard]] bool EmpiezaCon(const Disposicion& fichas);
    // The start of a game on the board as it stands: no time, no moves, the clock stopped, not over.
    void Reinicia();

    // The single moves a click on cell index makes, nearest the blank first; none once the game is over,
    // and none for a cell that is not on the board.
    Movidas MovidasDeClic(int16_t index) const;
    // One tile into the blank beside it, counted; the first move of a game starts the clock. Refused, with
    // nothing changed, when the game is over, a cell is off the board, the target is not the blank or the
    // tile does not touch it.
    [[nodiscard]] bool Juega(const Movida& movida);
    // Asked after each click: a game is over when every piece is home, even if the click moved nothing.
    // The win stops the clock. True only for the check that ends it, so the end is announced once.
    bool CompruebaFin();
    // One beat of the window's one-second timer: a second is added only while the clock runs and the
    // board is not minimised. True when the time changed.
    bool Tic(bool minimizado);

private:
    Rompecabezas tablero_;
    double tiempoJuego_ = 0.0;
    bool terminado_ = false;
    long movimientos_ = 0;
    bool relojEnMarcha_ = false;
};

} // namespace teselario
