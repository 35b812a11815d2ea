#include "partida.h"

namespace teselario {

void Partida::Empieza(const Azar& azar) {
    Mezclar(*this, azar);
    Reinicia();
}

void Partida::Reinicia() {
    TiempoJuego = 0.0;
    Terminado = false;
    Movimientos = 0;
}

Movidas Partida::MovidasDeClic(int16_t index) const {
    if (Terminado) return {};
    return CalculaMovidas(*this, index, Libre(*this));
}

void Partida::Juega(const Movida& movida) {
    MueveFichaMezclando(*this, movida.origen, movida.destino);
    ++Movimientos;
}

bool Partida::CompruebaFin() {
    if (Terminado || !EstaOrdenado(*this)) return false;
    Terminado = true;
    return true;
}

} // namespace teselario
