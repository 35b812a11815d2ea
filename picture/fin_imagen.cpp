// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "fin_imagen.h"

#include <zlib.h>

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
RecorridoJpeg RecorreJpeg(QIODevice& origen, int pasadasMaximas, qint64 metadatosMaximos) {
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
        if ((marca >= 0xE0 && marca <= 0xEF) || marca == 0xFE) {
            r.metadatos += largo - 2;
            if (r.metadatos > metadatosMaximos) return termina(-1);
        }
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

namespace {

quint32 Be32En(Cursor& c, qint64 p) {
    quint32 v = 0;
    for (int k = 0; k < 4; ++k) {
        const int b = c.En(p + k);
        if (b < 0) return 0xFFFFFFFFu;
        v = v << 8 | quint32(b);
    }
    return v;
}

// The first NUL from `desde` on, before `hasta`; -1 when there is none.
qint64 BuscaCero(Cursor& c, qint64 desde, qint64 hasta) {
    for (qint64 p = desde; p < hasta; ++p) {
        const int b = c.En(p);
        if (b < 0) return -1;
        if (b == 0) return p;
    }
    return -1;
}

// The bytes the zlib stream at [desde, hasta) inflates to, counted up to `tope` and no further.
qint64 Inflado(QIODevice& origen, qint64 desde, qint64 hasta, qint64 tope) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return 0;
    qint64 total = 0;
    char entrada[16 * 1024];
    char salida[64 * 1024];
    int r = Z_OK;
    for (qint64 p = desde; p < hasta && r == Z_OK && total <= tope;) {
        if (!origen.seek(p)) break;
        const qint64 n = origen.read(entrada, std::min<qint64>(sizeof entrada, hasta - p));
        if (n <= 0) break;
        p += n;
        z.next_in = reinterpret_cast<Bytef*>(entrada);
        z.avail_in = uInt(n);
        while (z.avail_in > 0 && r == Z_OK && total <= tope) {
            z.next_out = reinterpret_cast<Bytef*>(salida);
            z.avail_out = sizeof salida;
            r = inflate(&z, Z_NO_FLUSH);
            total += qint64(sizeof salida - z.avail_out);
        }
    }
    inflateEnd(&z);
    return total;
}

bool EsTipo(Cursor& c, qint64 p, const char* tipo) {
    for (int k = 0; k < 4; ++k)
        if (c.En(p + k) != uchar(tipo[k])) return false;
    return true;
}

} // namespace

qint64 MetadatosPng(QIODevice& origen, qint64 maximo) {
    Cursor c(origen);
    qint64 total = 0;
    for (qint64 i = 8; total <= maximo;) {
        const quint32 largo = Be32En(c, i);
        // Longer than a chunk may be, or cut off: the decoder says what is wrong with it.
        if (largo > 0x7FFFFFFFu) return total;
        const qint64 datos = i + 8, fin = datos + qint64(largo);
        if (EsTipo(c, i + 4, "IEND")) return total;
        const bool texto = EsTipo(c, i + 4, "tEXt"), comprimido = EsTipo(c, i + 4, "zTXt"),
                   internacional = EsTipo(c, i + 4, "iTXt"), perfil = EsTipo(c, i + 4, "iCCP");
        if (texto || comprimido || internacional || perfil || EsTipo(c, i + 4, "eXIf") ||
            EsTipo(c, i + 4, "sPLT")) {
            total += largo;
            // After the keyword: the compression method, or, in an international text, its flag and
            // method, the language and the translated keyword.
            qint64 desde = -1;
            const qint64 clave = BuscaCero(c, datos, std::min(fin, datos + 80));
            if (clave >= 0 && (comprimido || perfil)) desde = clave + 2;
            if (clave >= 0 && internacional && c.En(clave + 1) == 1) {
                const qint64 idioma = BuscaCero(c, clave + 3, fin);
                const qint64 traducida = idioma >= 0 ? BuscaCero(c, idioma + 1, fin) : -1;
                if (traducida >= 0) desde = traducida + 1;
            }
            if (desde >= 0 && desde < fin) total += Inflado(origen, desde, fin, maximo - total);
        }
        i = fin + 4;
    }
    return total;
}

qint64 MetadatosTiff(QIODevice& origen, qint64 maximo) {
    Cursor c(origen);
    const bool intel = c.En(0) == 'I';
    auto numero = [&](qint64 p, int bytes) {
        quint64 v = 0;
        for (int k = 0; k < bytes; ++k) {
            const int b = std::max(0, c.En(p + (intel ? bytes - 1 - k : k)));
            v = v << 8 | quint64(b);
        }
        return v;
    };
    // The bytes of one value of each type, by its number; 0 for a type the decoder doesn't know.
    auto ancho = [](quint64 tipo) {
        switch (tipo) {
        case 1:
        case 2:
        case 6:
        case 7:
            return 1;
        case 3:
        case 8:
            return 2;
        case 4:
        case 9:
        case 11:
        case 13:
            return 4;
        case 5:
        case 10:
        case 12:
        case 16:
        case 17:
        case 18:
            return 8;
        default:
            return 0;
        }
    };
    const qint64 directorio = qint64(numero(4, 4));
    const qint64 entradas = qint64(numero(directorio, 2));
    qint64 total = 0;
    for (qint64 k = 0; k < entradas && total <= maximo; ++k) {
        const qint64 e = directorio + 2 + 12 * k;
        if (c.En(e + 11) < 0) break;
        const quint64 etiqueta = numero(e, 2);
        if (etiqueta == 273 || etiqueta == 279 || etiqueta == 324 || etiqueta == 325) continue;
        const qint64 bytes = qint64(numero(e + 4, 4)) * ancho(numero(e + 2, 2));
        if (bytes > 4) total += bytes;
    }
    return total;
}

CuadroWebp PrimerCuadroWebp(QIODevice& origen) {
    Cursor c(origen);
    auto le24 = [&c](qint64 p) {
        return std::max(0, c.En(p)) | std::max(0, c.En(p + 1)) << 8 | std::max(0, c.En(p + 2)) << 16;
    };
    CuadroWebp r;
    // The extended header's flags say whether the file is an animation.
    if (!EsTipo(c, 12, "VP8X") || !(c.En(20) & 0x02)) return r;
    for (qint64 i = 12; c.En(i) >= 0;) {
        const quint32 largo = quint32(le24(i + 4)) | quint32(std::max(0, c.En(i + 7))) << 24;
        if (EsTipo(c, i, "ANMF")) {
            r.tamano = QSize(le24(i + 14) + 1, le24(i + 17) + 1);
            // The frame's own chunks follow its 16 bytes of placing and timing: an alpha one may come
            // before a lossy picture.
            r.sinPerdida = EsTipo(c, i + 24, "VP8L");
            return r;
        }
        i += 8 + qint64(largo) + (largo & 1);
    }
    return r;
}

DispositivoAcotado::DispositivoAcotado(QIODevice& origen, qint64 fin, qint64 largoMinimo)
    : origen_(origen), fin_(fin), largoMinimo_(largoMinimo) {
    // Unbuffered, so the position is where the next byte comes from: the base class reads nothing ahead.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 DispositivoAcotado::readData(char* datos, qint64 maximo) {
    // One call answers across the end of the data into the zeros: a short read ends a peek.
    constexpr qint64 Bloque = 16 * 1024;
    qint64 leidos = 0;
    const qint64 n = std::min(maximo, fin_ - pos());
    while (leidos < n) {
        const qint64 p = pos() + leidos;
        if (n - leidos >= Bloque) {
            // A long read goes straight to the source.
            if (!origen_.seek(p)) return leidos > 0 ? leidos : -1;
            const qint64 directos = origen_.read(datos + leidos, n - leidos);
            if (directos <= 0) return leidos > 0 ? leidos : directos;
            leidos += directos;
            if (leidos < n) return leidos;
            break;
        }
        if (p < inicioBloque_ || p >= inicioBloque_ + bloque_.size()) {
            bloque_.resize(qsizetype(std::min(Bloque, fin_ - p)));
            const qint64 cargados = origen_.seek(p) ? origen_.read(bloque_.data(), bloque_.size()) : -1;
            bloque_.resize(qsizetype(std::max<qint64>(cargados, 0)));
            inicioBloque_ = p;
            if (bloque_.isEmpty()) return leidos > 0 ? leidos : -1;
        }
        const qint64 copiados = std::min(n - leidos, inicioBloque_ + bloque_.size() - p);
        std::memcpy(datos + leidos, bloque_.constData() + (p - inicioBloque_), size_t(copiados));
        leidos += copiados;
    }
    const qint64 ceros = std::min(maximo - leidos, size() - pos() - leidos);
    if (ceros > 0) std::memset(datos + leidos, 0, size_t(ceros));
    return leidos + std::max<qint64>(ceros, 0);
}

} // namespace teselario
