// The board played from the keyboard: an arrow slides the tile next to the blank into it.
#include "flechas.h"
#include "tablero.h"

namespace teselario {

void tablero::Form_KeyDown(int16_t& KeyCode) {
    Flecha flecha;
    switch (KeyCode) {
    case 37:
        flecha = Flecha::Izquierda;
        break;
    case 38:
        flecha = Flecha::Arriba;
        break;
    case 39:
        flecha = Flecha::Derecha;
        break;
    case 40:
        flecha = Flecha::Abajo;
        break;
    default:
        return;
    }
    // The key is a click on that cell, so a key move is a click's move in every way: slide, sound, count,
    // clock, the end of the game and its record.
    const int16_t celda = CalculaCeldaDeFlecha(d.Tablero(), flecha);
    if (celda >= 0) cuadro_Click(celda);
}

} // namespace teselario
