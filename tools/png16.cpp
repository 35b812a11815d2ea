// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// A 4-bit palette PNG writer: Qt writes every indexed picture with 8 bits a pixel, and the icon and the
// pointer are meant to be genuine 16-colour pictures.
#include "recursos.h"

#include <array>

namespace generador {

namespace {

uint32_t Crc(const QByteArray& datos) {
    static const std::array<uint32_t, 256> tabla = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (char b : datos) c = tabla[(c ^ static_cast<uint8_t>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void AnadeEntero(QByteArray& b, uint32_t v) {
    for (int i = 3; i >= 0; --i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void AnadeBloque(QByteArray& png, const char* tipo, const QByteArray& datos) {
    AnadeEntero(png, static_cast<uint32_t>(datos.size()));
    const QByteArray conTipo = QByteArray(tipo) + datos;
    png.append(conTipo);
    AnadeEntero(png, Crc(conTipo));
}

} // namespace

QByteArray EscribePng16(const QImage& indexada) {
    Q_ASSERT(indexada.format() == QImage::Format_Indexed8 && indexada.colorCount() <= 16);
    const int ancho = indexada.width(), alto = indexada.height();
    QByteArray png("\x89PNG\r\n\x1a\n", 8);

    QByteArray cabecera;
    AnadeEntero(cabecera, static_cast<uint32_t>(ancho));
    AnadeEntero(cabecera, static_cast<uint32_t>(alto));
    cabecera.append(static_cast<char>(4)); // bits a pixel
    cabecera.append(static_cast<char>(3)); // palette colour
    cabecera.append(3, '\0');              // deflate, adaptive filters, not interlaced
    AnadeBloque(png, "IHDR", cabecera);

    QByteArray paleta, transparencia;
    int ultimaTransparente = -1;
    for (int i = 0; i < indexada.colorCount(); ++i) {
        const QRgb c = indexada.color(i);
        paleta.append(static_cast<char>(qRed(c)));
        paleta.append(static_cast<char>(qGreen(c)));
        paleta.append(static_cast<char>(qBlue(c)));
        transparencia.append(static_cast<char>(qAlpha(c)));
        if (qAlpha(c) != 255) ultimaTransparente = i;
    }
    AnadeBloque(png, "PLTE", paleta);
    if (ultimaTransparente >= 0) AnadeBloque(png, "tRNS", transparencia.left(ultimaTransparente + 1));

    QByteArray filas;
    for (int y = 0; y < alto; ++y) {
        filas.append('\0'); // no filter
        const uchar* linea = indexada.constScanLine(y);
        for (int x = 0; x < ancho; x += 2) {
            const int alto4 = linea[x] & 0x0F, bajo4 = x + 1 < ancho ? linea[x + 1] & 0x0F : 0;
            filas.append(static_cast<char>((alto4 << 4) | bajo4));
        }
    }
    // qCompress puts the length in front of a plain zlib stream: the stream is what PNG wants.
    AnadeBloque(png, "IDAT", qCompress(filas, 9).mid(4));
    AnadeBloque(png, "IEND", QByteArray());
    return png;
}

} // namespace generador
