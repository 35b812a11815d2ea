// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// libFuzzer target: any bytes as a wave file, through the decoder the sound set-up uses. Whatever the
// bytes, the answer is samples the sound server can play as they stand, or a reason.
#include "exige.h"
#include "sonido_wav.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace teselario;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    // A copy the decoder owns alone: reading past its end is then a report, not a quiet read of the input.
    const QByteArray bytes(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    const SonidoLeido r = DecodificaWav(bytes);
    if (!r.Valido()) {
        Exige(!r.motivo.trimmed().isEmpty(), "el rechazo dice por qué");
        Exige(r.muestras.isEmpty(), "un sonido rechazado no suena");
        return 0;
    }
    Exige(r.formato.muestreo > 0 && r.formato.canales > 0, "el formato es uno que el servidor conoce");
    const int cuadro = r.formato.BytesPorMarco();
    Exige(cuadro > 0 && !r.muestras.isEmpty(), "hay muestras");
    Exige(r.muestras.size() % cuadro == 0, "solo cuadros enteros");
    // A 24-bit sample grows to 32 bits; nothing else grows, and nothing is made up.
    Exige(r.muestras.size() <= bytes.size() / 3 * 4, "no hay más muestras que bytes");
    return 0;
}
