// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "fin_imagen.h"

#include <algorithm>
#include <cstring>

namespace teselario {

namespace {

// Reads the device forward in blocks and answers byte by byte; a jump beyond the block reads nothing
// until a byte there is asked for.
class Cursor {
public:
    explicit Cursor(QIODevice& d) : d_(d), largo_(d.size()) {}

    // The byte at p, or -1 past the end.
    int En(qint64 p) {
        if (p < ini_ || p >= ini_ + n_) {
            if (!Carga(p)) return -1;
        }
        return uchar(bloque_[p - ini_]);
    }

    // The first 0xFF at or after p, or -1.
    qint64 BuscaFF(qint64 p) {
        while (En(p) >= 0) {
            const char* desde = bloque_ + (p - ini_);
            const void* ff = std::memchr(desde, 0xFF, size_t(ini_ + n_ - p));
            if (ff) return p + (static_cast<const char*>(ff) - desde);
            p = ini_ + n_;
        }
        return -1;
    }

private:
    bool Carga(qint64 p) {
        n_ = 0;
        if (p < 0 || p >= largo_ || !d_.seek(p)) return false;
        n_ = std::max<qint64>(0, d_.read(bloque_, sizeof bloque_));
        ini_ = p;
        return n_ > 0;
    }

    QIODevice& d_;
    qint64 largo_;
    qint64 ini_ = 0;
    qint64 n_ = 0;
    char bloque_[16 * 1024];
};

bool EsReinicio(int marca) {
    return marca >= 0xD0 && marca <= 0xD7;
}

// The frame header's size and, for a picture of more than one scan, the coefficients the decoder keeps:
// for each component, its blocks across and down at its sampling, rounded up to whole units of it.
void LeeCuadro(Cursor& c, qint64 i, RecorridoJpeg& r) {
    auto byte = [&](qint64 p) { return std::max(0, c.En(p)); };
    // From its length on: the length (2), the precision (1), the height (2), the width (2), the number of
    // components (1), then three bytes a component: its id, its sampling across and down, its table.
    const int alto = (byte(i + 3) << 8) | byte(i + 4);
    const int ancho = (byte(i + 5) << 8) | byte(i + 6);
    const int componentes = byte(i + 7);
    r.tamano = QSize(ancho, alto);
    int hMax = 1, vMax = 1;
    for (int k = 0; k < componentes; ++k) {
        const int muestreo = byte(i + 9 + 3 * k);
        hMax = std::max(hMax, muestreo >> 4);
        vMax = std::max(vMax, muestreo & 15);
    }
    qint64 bloques = 0;
    for (int k = 0; k < componentes; ++k) {
        const int muestreo = byte(i + 9 + 3 * k);
        const qint64 h = std::max(1, muestreo >> 4), v = std::max(1, muestreo & 15);
        const qint64 anchoBloques = (qint64(ancho) * h + 8 * hMax - 1) / (8 * hMax);
        const qint64 altoBloques = (qint64(alto) * v + 8 * vMax - 1) / (8 * vMax);
        bloques += (anchoBloques + h - 1) / h * h * ((altoBloques + v - 1) / v * v);
    }
    r.bytesCoeficientes = bloques * 64 * 2;
}

bool EsCuadro(int marca) {
    // Every start of frame: baseline, extended, progressive, lossless, arithmetic; not the tables and
    // codes that share their range.
    return marca >= 0xC0 && marca <= 0xCF && marca != 0xC4 && marca != 0xC8 && marca != 0xCC;
}

} // namespace

// The JPEG decoder fills a cut-off file with grey and calls it a success, so a whole file is recognised
// here: it reaches its end marker walking segment by segment from the start. A camera's thumbnail, a
// whole small JPEG inside an APP1 segment, is stepped over with its segment, so its end marker and its
// scans do not count. Inside a scan's coded data every 0xFF is followed by 0x00 or a restart marker.
RecorridoJpeg RecorreJpeg(QIODevice& origen, int pasadasMaximas) {
    RecorridoJpeg r;
    auto termina = [&](qint64 fin) {
        r.fin = fin;
        if (r.pasadas <= 1) r.bytesCoeficientes = 0;
        return r;
    };
    Cursor c(origen);
    if (c.En(0) != 0xFF || c.En(1) != 0xD8) return termina(-1);
    qint64 i = 2;
    bool conCuadro = false;
    for (;;) {
        if (c.En(i) != 0xFF) return termina(-1);
        const int marca = c.En(i + 1);
        if (marca < 0) return termina(-1);
        i += 2;
        if (marca == 0xFF) { // fill byte before a marker
            --i;
            continue;
        }
        if (marca == 0xD9) return termina(i);
        if (marca == 0x01 || EsReinicio(marca)) continue; // markers without a length
        const int alto = c.En(i);
        const int bajo = c.En(i + 1);
        if (alto < 0 || bajo < 0) return termina(-1);
        const qint64 largo = (qint64(alto) << 8) | bajo;
        if (largo < 2) return termina(-1);
        if (EsCuadro(marca) && !conCuadro) {
            LeeCuadro(c, i, r);
            conCuadro = true;
        }
        i += largo;
        if (marca != 0xDA) continue;
        if (++r.pasadas > pasadasMaximas) return termina(-1);
        for (;;) {
            const qint64 ff = c.BuscaFF(i);
            if (ff < 0) return termina(-1);
            const int siguiente = c.En(ff + 1);
            if (siguiente < 0) return termina(-1);
            if (siguiente != 0x00 && !EsReinicio(siguiente)) {
                i = ff;
                break;
            }
            i = ff + 2;
        }
    }
}

qint64 FinDeGif(QIODevice& origen) {
    Cursor c(origen);
    // A colour table of 2^(n+1) entries follows the screen or image descriptor when its top bit is set.
    auto tabla = [](int empaquetado) { return empaquetado & 0x80 ? 3 * (2 << (empaquetado & 7)) : 0; };
    const int pantalla = c.En(10);
    if (pantalla < 0) return -1;
    qint64 i = 13 + tabla(pantalla);
    for (;;) {
        const int bloque = c.En(i);
        if (bloque == 0x3B) return i + 1;
        if (bloque == 0x21) {
            i += 2; // the introducer and the extension's label
        } else if (bloque == 0x2C) {
            const int imagen = c.En(i + 9);
            if (imagen < 0) return -1;
            i += 10 + tabla(imagen) + 1; // the descriptor, its colours and the code size
        } else {
            return -1;
        }
        for (;;) { // sub-blocks, each led by its length, up to an empty one
            const int n = c.En(i);
            if (n < 0) return -1;
            i += 1 + n;
            if (n == 0) break;
        }
    }
}

DispositivoAcotado::DispositivoAcotado(QIODevice& origen, qint64 fin, qint64 largoMinimo)
    : origen_(origen), fin_(fin), largoMinimo_(largoMinimo) {
    // Unbuffered, so the position is where the next byte comes from: the base class reads nothing ahead.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 DispositivoAcotado::readData(char* datos, qint64 maximo) {
    // One call answers across the end of the data into the zeros: a short read ends a peek.
    qint64 leidos = 0;
    if (const qint64 n = std::min(maximo, fin_ - pos()); n > 0) {
        if (!origen_.seek(pos())) return -1;
        leidos = origen_.read(datos, n);
        if (leidos < n) return leidos;
    }
    const qint64 ceros = std::min(maximo - leidos, size() - pos() - leidos);
    if (ceros > 0) std::memset(datos + leidos, 0, size_t(ceros));
    return leidos + std::max<qint64>(ceros, 0);
}

} // namespace teselario
