// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "mezcla.h"

#include "jugadas.h"

namespace teselario {

namespace {

// The cell at the end of the blank's row, where the walk home turns down the last column.
int16_t FinDeFila(const Rompecabezas& r, int16_t libre) {
    return static_cast<int16_t>(libre + (r.Columnas - 1) - (libre % r.Columnas));
}

// The shuffle itself; the path is written down only when asked for.
void MezclaAnotando(Rompecabezas& r, const Azar& azar, std::vector<int16_t>* camino) {
    int16_t libre = Libre(r);
    if (camino) camino->push_back(libre);
    int16_t xl, yl;
    CalculaXY(r, libre, xl, yl); // the blank's place is worked out once per move, not once per draw
    int aceptadas = 0;
    while (aceptadas < MovidasDeMezcla) {
        const auto pick = static_cast<int16_t>(static_cast<double>(azar()) * double(CantidadCeldas));
        int16_t xp, yp;
        CalculaXY(r, pick, xp, yp);
        const int16_t rel = RelacionXY(xp, yp, xl, yl);
        // The blank's own cell and cells off its row and column move nothing and are drawn again.
        if (rel == SinRelacion) continue;
        for (const Movida& mv : CalculaMovidas(r, pick, libre, rel))
            MueveFichaMezclando(r, mv.origen, mv.destino);
        libre = pick;
        if (camino) camino->push_back(libre);
        xl = xp;
        yl = yp;
        ++aceptadas;
    }
    LlevaLibreAlRincon(r, libre);
    if (!camino) return;
    // Each leg of the walk home is one line; a leg of no length leaves no mark.
    const int16_t finFila = FinDeFila(r, libre);
    const int16_t rincon = static_cast<int16_t>(r.Filas * r.Columnas - 1);
    if (finFila != libre) camino->push_back(finFila);
    if (rincon != finFila) camino->push_back(rincon);
}

} // namespace

void Mezclar(Rompecabezas& r, const Azar& azar) {
    MezclaAnotando(r, azar, nullptr);
}

void Mezclar(Rompecabezas& r, const Azar& azar, std::vector<int16_t>& caminoDelLibre) {
    MezclaAnotando(r, azar, &caminoDelLibre);
}

void LlevaLibreAlRincon(Rompecabezas& r, int16_t libre) {
    const int c = r.Columnas;
    const int finFila = FinDeFila(r, libre);
    for (int i = libre; i <= finFila - 1; ++i)
        MueveFichaMezclando(r, static_cast<int16_t>(i + 1), static_cast<int16_t>(i));
    const int ultima = r.Filas * c - 1;
    for (int i = finFila; i <= ultima - c; i += c)
        MueveFichaMezclando(r, static_cast<int16_t>(i + c), static_cast<int16_t>(i));
}

} // namespace teselario
