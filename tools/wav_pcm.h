// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Wave files built byte by byte: the asset generator writes the game's sounds with it, and the tests and
// the sound benchmark their tones and any header a test needs.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace teselario::wav {

// Little-endian, as every number in the file is.
inline QByteArray Entero(uint32_t v, int bytes) {
    QByteArray b;
    for (int i = 0; i < bytes; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    return b;
}

// A chunk with the size its body has, padded to even length as the format wants.
inline QByteArray Trozo(const char* id, const QByteArray& cuerpo) {
    QByteArray b = QByteArray(id, 4) + Entero(static_cast<uint32_t>(cuerpo.size()), 4) + cuerpo;
    if (cuerpo.size() % 2) b.append('\0');
    return b;
}

inline QByteArray Fmt(uint16_t etiqueta, uint16_t canales, uint32_t muestreo, uint16_t bits) {
    const uint32_t bloque = canales * bits / 8u;
    return Entero(etiqueta, 2) + Entero(canales, 2) + Entero(muestreo, 4) + Entero(muestreo * bloque, 4) +
           Entero(bloque, 2) + Entero(bits, 2);
}

inline QByteArray Riff(const QByteArray& trozos) {
    return "RIFF" + Entero(static_cast<uint32_t>(4 + trozos.size()), 4) + "WAVE" + trozos;
}

// Plain 16-bit PCM; the samples of all channels of a frame stand together.
inline QByteArray WavPcm16(const std::vector<int16_t>& muestras, int canales, int muestreo) {
    QByteArray datos;
    datos.reserve(static_cast<qsizetype>(muestras.size() * 2));
    for (int16_t m : muestras) datos += Entero(static_cast<uint16_t>(m), 2);
    return Riff(Trozo("fmt ", Fmt(1, static_cast<uint16_t>(canales), static_cast<uint32_t>(muestreo), 16)) +
                Trozo("data", datos));
}

// The same tone on every channel, peaking at 10000, faded in and out over 5 ms so it starts and ends
// cleanly; `silencioMs` of silence before it mark where a play begins even when it follows a sound cut
// short.
inline QByteArray Tono(double hz, int ms, int canales = 1, int muestreo = 22050, int silencioMs = 0) {
    const int n = muestreo * ms / 1000;
    const int rampa = muestreo / 200;
    std::vector<int16_t> muestras(static_cast<size_t>(muestreo * silencioMs / 1000 * canales), 0);
    for (int i = 0; i < n; ++i) {
        const double envolvente = std::min({1.0, double(i) / rampa, double(n - 1 - i) / rampa});
        const auto v = static_cast<int16_t>(10000 * envolvente * std::sin(2 * M_PI * hz * i / muestreo));
        muestras.insert(muestras.end(), static_cast<size_t>(canales), v);
    }
    return WavPcm16(muestras, canales, muestreo);
}

inline bool Escribe(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size();
}

} // namespace teselario::wav
