// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Boards the engine tests start from, and the one property every board must keep.
#pragma once

#include "rompecabezas.h"

#include <algorithm>

namespace teselario {

inline Rompecabezas Ordenado() {
    Rompecabezas r;
    PonOrdenado(r);
    return r;
}

// The solved board with the blank exchanged into cell `libre`.
inline Rompecabezas ConLibreEn(int16_t libre) {
    Rompecabezas r = Ordenado();
    std::swap(r.Fichas[libre], r.Fichas[29]);
    return r;
}

// Every piece once: no move may lose or copy a piece.
inline bool EsPermutacion(const Rompecabezas& r) {
    auto f = r.Fichas;
    std::sort(f.begin(), f.end());
    for (int16_t i = 0; i < 30; ++i)
        if (f[i] != i) return false;
    return true;
}

} // namespace teselario
