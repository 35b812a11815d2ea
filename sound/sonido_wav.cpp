// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "sonido_wav.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <new>

namespace teselario {

namespace {

constexpr uint16_t FormatoPcm = 1;
constexpr uint16_t FormatoReal = 3;
constexpr uint16_t FormatoExtensible = 0xFFFE;

uint32_t LeeEntero(const QByteArray& b, qsizetype pos, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[pos + i]);
    return v;
}

SonidoLeido Fallo(const QString& motivo) {
    SonidoLeido r;
    r.motivo = motivo;
    return r;
}

// A 24-bit sample goes into the top three bytes of a 32-bit one, which keeps every bit and leaves the
// player with four sample types to hand over.
QByteArray Amplia24a32(const QByteArray& datos) {
    QByteArray r(datos.size() / 3 * 4, '\0');
    for (qsizetype i = 0, j = 0; i + 2 < datos.size(); i += 3, j += 4) {
        r[j + 1] = datos[i];
        r[j + 2] = datos[i + 1];
        r[j + 3] = datos[i + 2];
    }
    return r;
}

} // namespace

SonidoLeido DecodificaWav(const QByteArray& c) {
    if (c.size() < 12 || !c.startsWith("RIFF") || c.mid(8, 4) != "WAVE")
        return Fallo(QStringLiteral("No es un archivo de sonido WAV."));

    QByteArray fmt;
    QByteArray datos;
    bool hayDatos = false;
    qsizetype pos = 12;
    while (pos + 8 <= c.size() && (fmt.isEmpty() || !hayDatos)) {
        const QByteArray id = c.mid(pos, 4);
        const qint64 declarado = LeeEntero(c, pos + 4, 4);
        pos += 8;
        // A recording cut off while it was written declares more data than it holds: keep what is there.
        const qsizetype largo = static_cast<qsizetype>(std::min<qint64>(declarado, c.size() - pos));
        if (id == "fmt ") {
            if (declarado < 16 || largo < declarado)
                return Fallo(QStringLiteral("La descripción del formato está incompleta."));
            fmt = c.mid(pos, largo);
        } else if (id == "data") {
            datos = c.mid(pos, largo);
            hayDatos = true;
        }
        // Chunks of odd length are followed by one byte of padding.
        pos += static_cast<qsizetype>(declarado) + (declarado & 1);
    }
    if (fmt.isEmpty()) return Fallo(QStringLiteral("Falta la descripción del formato."));
    if (!hayDatos) return Fallo(QStringLiteral("El archivo no tiene muestras."));

    uint16_t etiqueta = LeeEntero(fmt, 0, 2);
    const uint32_t canales = LeeEntero(fmt, 2, 2);
    const uint32_t muestreo = LeeEntero(fmt, 4, 4);
    const uint32_t bloque = LeeEntero(fmt, 12, 2);
    const uint32_t bits = LeeEntero(fmt, 14, 2);
    // The extended form names the real coding in the first two bytes of its sub-format.
    if (etiqueta == FormatoExtensible && fmt.size() >= 26) etiqueta = LeeEntero(fmt, 24, 2);

    TipoMuestra muestra;
    if (etiqueta == FormatoPcm && bits == 8)
        muestra = TipoMuestra::U8;
    else if (etiqueta == FormatoPcm && bits == 16)
        muestra = TipoMuestra::S16;
    else if (etiqueta == FormatoPcm && (bits == 24 || bits == 32))
        muestra = TipoMuestra::S32;
    else if (etiqueta == FormatoReal && bits == 32)
        muestra = TipoMuestra::F32;
    else
        return Fallo(QStringLiteral("La codificación del sonido no es PCM de 8, 16, 24 o 32 bits."));
    if (canales < 1 || canales > 8) return Fallo(QStringLiteral("El número de canales no es válido."));
    if (muestreo < 1000 || muestreo > 192000)
        return Fallo(QStringLiteral("La frecuencia de muestreo no es válida."));
    // The samples are read by this frame size: a header that disagrees with itself can't be trusted.
    if (bloque != canales * bits / 8)
        return Fallo(QStringLiteral("La descripción del formato es incoherente."));

    datos.truncate(datos.size() / bloque * bloque);
    if (datos.isEmpty()) return Fallo(QStringLiteral("El archivo no tiene muestras."));

    SonidoLeido r;
    r.formato.muestreo = static_cast<int>(muestreo);
    r.formato.canales = static_cast<int>(canales);
    r.formato.tipo = muestra;
    r.muestras = bits == 24 ? Amplia24a32(datos) : datos;
    return r;
}

SonidoLeido LeeWav(const QString& ruta) {
    try {
        const QFileInfo info(ruta);
        // Anything but a plain file (a pipe, a device) could block the read or never end.
        if (!info.isFile()) return Fallo(QStringLiteral("El archivo no existe."));
        QFile archivo(ruta);
        if (!archivo.open(QIODevice::ReadOnly)) return Fallo(QStringLiteral("No se puede leer el archivo."));
        // Read by the size the open file has: a buffer as large as the limit for every sound is what ran a
        // machine short of memory out of it. A file that grows while it is read is read as it was opened.
        const qint64 tamano = archivo.size();
        if (tamano > TamanoMaximoSonido)
            return Fallo(QStringLiteral("El archivo es demasiado grande para un sonido."));
        QByteArray contenido(static_cast<qsizetype>(tamano), Qt::Uninitialized);
        const qint64 leidos = archivo.read(contenido.data(), tamano);
        if (leidos < 0) return Fallo(QStringLiteral("No se puede leer el archivo."));
        contenido.truncate(static_cast<qsizetype>(leidos));
        return DecodificaWav(contenido);
    } catch (const std::bad_alloc&) {
        return Fallo(QStringLiteral("No hay memoria suficiente para leer el sonido."));
    }
}

} // namespace teselario
