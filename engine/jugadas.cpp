// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "jugadas.h"

namespace teselario {

Movidas CalculaMovidas(const Rompecabezas& r, int16_t index, int16_t libre) {
    return CalculaMovidas(r, index, libre, AlLadoDe(r, index, libre));
}

Movidas CalculaMovidas(const Rompecabezas& r, int16_t index, int16_t libre, int16_t relacion) {
    Movidas m;
    auto agrega = [&m](int i, int origen) {
        // A relation that doesn't fit the two cells can't run past the five moves of a row.
        if (m.cantidad < static_cast<int16_t>(m.lista.size()))
            m.lista[m.cantidad++] = {static_cast<int16_t>(origen), static_cast<int16_t>(i)};
    };
    switch (relacion) {
    case Vecinas:
        agrega(libre, index);
        break;
    case MismaFila:
        if (libre > index)
            for (int i = libre; i >= index + 1; --i) agrega(i, i - 1);
        else
            for (int i = libre; i <= index - 1; ++i) agrega(i, i + 1);
        break;
    case MismaColumna: {
        const int c = r.Columnas;
        // With 6 columns, blank 20 and click 8 give 14 to 20, then 8 to 14.
        if (libre > index)
            for (int i = libre; i >= index + c; i -= c) agrega(i, i - c);
        else
            for (int i = libre; i <= index - c; i += c) agrega(i, i + c);
        break;
    }
    default:
        break;
    }
    return m;
}

} // namespace teselario
