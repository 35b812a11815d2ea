// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// What every input must keep: a broken rule aborts, so the fuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace teselario {

inline void Exige(bool condicion, const char* regla) {
    if (!condicion) {
        std::fprintf(stderr, "regla rota: %s\n", regla);
        std::abort();
    }
}

} // namespace teselario
