#include "mezcla.h"

#include "jugadas.h"

namespace teselario {

void Mezclar(Rompecabezas& r, const Azar& azar) {
    int16_t libre = Libre(r);
    int aceptadas = 0;
    while (aceptadas < MovidasDeMezcla) {
        const auto pick = static_cast<int16_t>(static_cast<double>(azar()) * 30.0);
        const Movidas m = CalculaMovidas(r, pick, libre);
        // The blank's own cell and cells off its row and column move nothing and are drawn again.
        if (m.cantidad == 0) continue;
        for (const Movida& mv : m) MueveFichaMezclando(r, mv.origen, mv.destino);
        libre = pick;
        ++aceptadas;
    }
    LlevaLibreAlRincon(r, libre);
}

void LlevaLibreAlRincon(Rompecabezas& r, int16_t libre) {
    const int c = r.Columnas;
    const int finFila = libre + (c - 1) - (libre % c);
    for (int i = libre; i <= finFila - 1; ++i)
        MueveFichaMezclando(r, static_cast<int16_t>(i + 1), static_cast<int16_t>(i));
    const int ultima = r.Filas * c - 1;
    for (int i = finFila; i <= ultima - c; i += c)
        MueveFichaMezclando(r, static_cast<int16_t>(i + c), static_cast<int16_t>(i));
}

} // namespace teselario
