// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Reading a wave file into samples the sound server plays as they stand, or the reason it can't be played.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace teselario {

// How the samples of a sound are laid out; every one of them is little-endian.
enum class TipoMuestra { U8, S16, S32, F32 };

struct FormatoSonido {
    int muestreo = 0; // frames a second
    int canales = 0;
    TipoMuestra tipo = TipoMuestra::S16;
    int BytesPorMuestra() const { return tipo == TipoMuestra::U8 ? 1 : tipo == TipoMuestra::S16 ? 2 : 4; }
    int BytesPorMarco() const { return BytesPorMuestra() * canales; }
    // How long `bytes` of whole frames last.
    int64_t Microsegundos(int64_t bytes) const {
        return BytesPorMarco() > 0 && muestreo > 0 ? bytes / BytesPorMarco() * 1'000'000 / muestreo : 0;
    }
};

struct SonidoLeido {
    FormatoSonido formato;
    QByteArray muestras; // whole frames in formato
    QString motivo;      // empty when the sound was read; a Spanish sentence otherwise
    bool Valido() const { return motivo.isEmpty(); }
};

// A move's sound lasts a fraction of a second; a file this large is not one, and reading it would hold up
// the start.
constexpr qint64 TamanoMaximoSonido = 8LL * 1024 * 1024;

SonidoLeido DecodificaWav(const QByteArray& contenido);
// Never throws: a sound that finds no memory to be read in is a sound that can't be played.
SonidoLeido LeeWav(const QString& ruta);

} // namespace teselario
