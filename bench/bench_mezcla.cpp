// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Time per shuffle of a new game, over 100000 shuffles.
#include "mezcla.h"

#include <chrono>
#include <cstdio>

using namespace teselario;

int main() {
    constexpr int veces = 100000;
    Rompecabezas r;
    PonOrdenado(r);
    GeneradorUniforme gen(20261222);
    // Wraps a reference, so successive shuffles draw on from the one generator's state; gen must
    // outlive azar.
    const Azar azar = std::ref(gen);
    // Printed at the end, so the shuffles' results count as used and the optimizer can't discard
    // the timed work.
    long control = 0;
    const auto inicio = std::chrono::steady_clock::now();
    for (int i = 0; i < veces; ++i) {
        Mezclar(r, azar);
        control += r.Fichas[0];
    }
    const std::chrono::duration<double, std::micro> total = std::chrono::steady_clock::now() - inicio;
    std::printf("Mezclar: %.2f us por mezcla (%d mezclas, control %ld)\n", total.count() / veces, veces,
                control);
}
