// The game core: one game from its shuffle to its end, with the rules that hold whatever window shows it.
#pragma once

#include "jugadas.h"
#include "mezcla.h"
#include "rompecabezas.h"

#include <cstdint>

namespace teselario {

struct Partida : Rompecabezas {
    // Days, as a date-time value; the window's clock adds one second a tick.
    double TiempoJuego = 0.0;
    // Once the game is won no click moves a tile, until a new game starts.
    bool Terminado = false;
    // The single tile moves of this game. Kept here rather than only in the clock window's label, so
    // closing that window keeps the count.
    long Movimientos = 0;

    // A new game: the board is shuffled from where it stands, and nothing is counted yet.
    void Empieza(const Azar& azar);
    // The start of a game on the board as it stands: no time, no moves, not over.
    void Reinicia();
    // The single moves a click on cell index makes, nearest the blank first; none once the game is over.
    Movidas MovidasDeClic(int16_t index) const;
    // One tile into the blank beside it, counted.
    void Juega(const Movida& movida);
    // Asked after each click: a game is over when every piece is home, even if the click moved nothing.
    // True only for the check that ends it, so the end is announced once.
    bool CompruebaFin();
};

} // namespace teselario
