#include "mezcla.h"

#include "jugadas.h"

namespace teselario {

void Mezclar(Rompecabezas& r, const Azar& azar) {
    int16_t libre = Libre(r);
    int16_t xl, yl;
    CalculaXY(r, libre, xl, yl); // the blank's place is worked out once per move, not once per draw
    int aceptadas = 0;
    while (aceptadas < MovidasDeMezcla) {
        const auto pick = static_cast<int16_t>(static_cast<double>(azar()) * 30.0);
        int16_t xp, yp;
        CalculaXY(r, pick, xp, yp);
        const int16_t rel = RelacionXY(xp, yp, xl, yl);
        // The blank's own cell and cells off its row and column move nothing and are drawn again.
        if (rel == SinRelacion) continue;
        for (const Movida& mv : CalculaMovidas(r, pick, libre, rel))
            MueveFichaMezclando(r, mv.origen, mv.destino);
        libre = pick;
        xl = xp;
        yl = yp;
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
