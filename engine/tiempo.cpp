// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "tiempo.h"

#include <cmath>
#include <cstdio>

namespace teselario {

long SegundosDe(double tiempoJuego) {
    // Rounded, not truncated: the repeated additions drift a hair under n seconds.
    return std::lround(tiempoJuego * 86400.0);
}

double SumaSegundo(double tiempoJuego) {
    if (SegundosDe(tiempoJuego) >= SegundosMaximos) return tiempoJuego;
    return tiempoJuego + UnSegundo;
}

std::string TextoTiempo(double tiempoJuego) {
    long s = SegundosDe(tiempoJuego);
    if (s < 0) s = 0;
    if (s > SegundosMaximos) s = SegundosMaximos;
    char texto[16];
    std::snprintf(texto, sizeof texto, "%ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
    return texto;
}

} // namespace teselario
