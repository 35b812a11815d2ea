// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Small files that are costly pictures, made byte by byte: what a decoder would spend minutes or
// gigabytes on, to check that the game refuses or reduces them. The tests, the check of the real program
// and the picture benchmark all make theirs here.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace costosas {

inline QByteArray Be32(quint32 v) {
    char b[4];
    qToBigEndian(v, b);
    return QByteArray(b, 4);
}
inline QByteArray Le16(quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    return QByteArray(b, 2);
}
inline QByteArray Le32(quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

// `largo` zero bytes through deflate at its best, a megabyte at a time: the stream of a picture that is
// all black, a few hundred kilobytes for hundreds of megabytes.
inline QByteArray DesinflaCeros(qint64 largo) {
    z_stream z{};
    deflateInit(&z, 9);
    const QByteArray ceros(1 << 20, '\0');
    QByteArray salida;
    char bloque[1 << 16];
    for (;;) {
        const qint64 n = std::min<qint64>(largo, ceros.size());
        largo -= n;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ceros.constData()));
        z.avail_in = uInt(n);
        const int final = largo == 0 ? Z_FINISH : Z_NO_FLUSH;
        int r;
        do {
            z.next_out = reinterpret_cast<Bytef*>(bloque);
            z.avail_out = sizeof bloque;
            r = deflate(&z, final);
            salida.append(bloque, qsizetype(sizeof bloque - z.avail_out));
        } while (z.avail_out == 0);
        if (final == Z_FINISH && r == Z_STREAM_END) break;
    }
    deflateEnd(&z);
    return salida;
}

inline QByteArray TrozoPng(const char* tipo, const QByteArray& datos) {
    const QByteArray cuerpo = QByteArray(tipo, 4) + datos;
    return Be32(quint32(datos.size())) + cuerpo +
           Be32(quint32(crc32(0, reinterpret_cast<const Bytef*>(cuerpo.constData()), uInt(cuerpo.size()))));
}

// A black PNG of w x h, RGB at `bits` a channel, interlaced or not.
inline QByteArray PngNegro(int w, int h, int bits, bool entrelazada) {
    const qint64 porPixel = 3 * bits / 8;
    qint64 crudo = 0;
    if (!entrelazada) {
        crudo = h * (1 + w * porPixel);
    } else {
        // The seven passes of the interlace, each a smaller picture of its own rows.
        const int x0[7] = {0, 4, 0, 2, 0, 1, 0}, y0[7] = {0, 0, 4, 0, 2, 0, 1};
        const int dx[7] = {8, 8, 4, 4, 2, 2, 1}, dy[7] = {8, 8, 8, 4, 4, 2, 2};
        for (int p = 0; p < 7; ++p) {
            const qint64 pw = (w - x0[p] + dx[p] - 1) / dx[p], ph = (h - y0[p] + dy[p] - 1) / dy[p];
            if (pw > 0 && ph > 0) crudo += ph * (1 + pw * porPixel);
        }
    }
    const QByteArray ihdr = Be32(quint32(w)) + Be32(quint32(h)) + char(bits) + char(2) + char(0) + char(0) +
                            char(entrelazada ? 1 : 0);
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + TrozoPng("IHDR", ihdr) +
           TrozoPng("IDAT", DesinflaCeros(crudo)) + TrozoPng("IEND", {});
}

// A black TIFF of w x h, RGB at `bits` a channel, in one deflated strip.
inline QByteArray TiffNegro(int w, int h, int bits) {
    const QByteArray tira = DesinflaCeros(qint64(w) * h * 3 * bits / 8);
    const int entradas = 10;
    const quint32 dondeIfd = 8, dondeBits = dondeIfd + 2 + 12 * entradas + 4, dondeTira = dondeBits + 6;
    QByteArray ifd = Le16(entradas);
    auto entrada = [&](quint16 etiqueta, quint16 tipo, quint32 cuantos, quint32 valor) {
        ifd += Le16(etiqueta) + Le16(tipo) + Le32(cuantos) +
               (tipo == 3 && cuantos == 1 ? Le16(quint16(valor)) + Le16(0) : Le32(valor));
    };
    entrada(256, 4, 1, quint32(w));
    entrada(257, 4, 1, quint32(h));
    entrada(258, 3, 3, dondeBits);
    entrada(259, 3, 1, 8); // deflate
    entrada(262, 3, 1, 2); // RGB
    entrada(273, 4, 1, dondeTira);
    entrada(277, 3, 1, 3);
    entrada(278, 4, 1, quint32(h));
    entrada(279, 4, 1, quint32(tira.size()));
    entrada(284, 3, 1, 1);
    ifd += Le32(0);
    return QByteArray("II*\0", 4) + Le32(dondeIfd) + ifd + Le16(quint16(bits)) + Le16(quint16(bits)) +
           Le16(quint16(bits)) + tira;
}

// A BMP of w x h at 8 bits a pixel, each row one colour in runs: a 64-megapixel picture in half a megabyte.
inline QByteArray BmpRle8(int w, int h) {
    QByteArray datos;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; x += 255) datos += char(std::min(255, w - x)) + QByteArray(1, char(y % 2));
        datos += QByteArray("\0\0", 2);
    }
    datos += QByteArray("\0\1", 2);
    const quint32 paleta = 256 * 4, inicio = 14 + 40 + paleta;
    QByteArray colores;
    for (int i = 0; i < 256; ++i) colores += QByteArray(1, char(i)) + char(80) + char(160) + char(0);
    return QByteArray("BM") + Le32(inicio + quint32(datos.size())) + Le32(0) + Le32(inicio) + Le32(40) +
           Le32(quint32(w)) + Le32(quint32(h)) + Le16(1) + Le16(8) + Le32(1) + Le32(quint32(datos.size())) +
           Le32(2835) + Le32(2835) + Le32(256) + Le32(0) + colores + datos;
}

// The header of a BMP of w x h at 32 bits a pixel, and a few rows: its decoder would make the whole.
inline QByteArray BmpCabecera32(int w, int h) {
    const QByteArray filas(4 * w * 4, char(0x40));
    return QByteArray("BM") + Le32(54 + quint32(filas.size())) + Le32(0) + Le32(54) + Le32(40) +
           Le32(quint32(w)) + Le32(quint32(h)) + Le16(1) + Le16(32) + Le32(0) + Le32(0) + Le32(2835) +
           Le32(2835) + Le32(0) + Le32(0) + filas;
}

// A 12 x 10 GIF drawn on a screen of w x h, which its decoder fills whole.
inline QByteArray GifEnPantalla(int w, int h) {
    QByteArray gif =
        QByteArray::fromBase64("R0lGODlhDAAKAPMAAP8AAOMAHMYAOaoAVY4AcXEAjlUAqjkAxhwA4wAA/wAAAAAAAAAAAAAAAAAA"
                               "AAAAACH5BAAAAAAALAAAAAAMAAoAAAQmEMhJZbg4X8G750MojiFhnqhZrGy7GnAsw0dt3zWi"
                               "77ye/MDgLwIAOw==");
    gif.replace(6, 4, Le16(quint16(w)) + Le16(quint16(h)));
    return gif;
}

// A small lossless WebP whose header says w x h (at most 16384 a side): its decoder would make the whole.
inline QByteArray WebpDeTamano(int w, int h) {
    QImage chica(16, 16, QImage::Format_RGB32);
    chica.fill(0xFF336699);
    QByteArray webp;
    QBuffer b(&webp);
    b.open(QIODevice::WriteOnly);
    QImageWriter escritor(&b, "webp");
    escritor.setQuality(100); // lossless, whose header holds the size in 14-bit fields
    escritor.write(chica);
    const qsizetype vp8l = webp.indexOf("VP8L");
    if (vp8l < 0) return {};
    const quint32 campos = qFromLittleEndian<quint32>(webp.constData() + vp8l + 9);
    const quint32 nuevos = (campos & 0xF0000000u) | quint32(w - 1) | (quint32(h - 1) << 14);
    webp.replace(vp8l + 9, 4, Le32(nuevos));
    return webp;
}

// A file mostly of zeros, told by the bytes that are not: written with the zeros left as holes, a file of
// hundreds of megabytes takes a few on the disk and is written at once.
struct ConHuecos {
    QList<std::pair<qint64, QByteArray>> trozos; // in order, each where it goes
    qint64 largo = 0;

    void Pon(const QByteArray& datos) {
        trozos.append({largo, datos});
        largo += datos.size();
    }
    void Salta(qint64 ceros) { largo += ceros; }
    QByteArray Entero() const {
        QByteArray todo(largo, '\0');
        for (const auto& [donde, datos] : trozos) todo.replace(donde, datos.size(), datos);
        return todo;
    }
    bool Escribe(const QString& ruta) const {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        for (const auto& [donde, datos] : trozos)
            if (!f.seek(donde) || f.write(datos) != datos.size()) return false;
        return f.resize(largo);
    }
};

// The CRC of a PNG chunk of type `tipo` whose data is `inicio` followed by `ceros` zero bytes.
inline quint32 CrcConCeros(const char* tipo, const QByteArray& inicio, qint64 ceros) {
    const QByteArray cuerpo = QByteArray(tipo, 4) + inicio;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(cuerpo.constData()), uInt(cuerpo.size()));
    static const QByteArray nada(1 << 20, '\0');
    for (; ceros > 0; ceros -= nada.size())
        crc = crc32(crc, reinterpret_cast<const Bytef*>(nada.constData()),
                    uInt(std::min<qint64>(ceros, nada.size())));
    return quint32(crc);
}

// The JPEG with `bytes` of segments of marker `marca` (0xFE a comment, 0xE1 Exif, 0xE2 an ICC profile)
// after its start, each as long as a segment can be, of zeros but for its signature: what its decoder
// keeps, and copies, beside the picture.
inline ConHuecos JpegConSegmentos(const QByteArray& jpeg, uchar marca, qint64 bytes) {
    ConHuecos r;
    r.Pon(jpeg.left(2));
    const QByteArray firma = marca == 0xE1   ? QByteArray("Exif\0\0", 6)
                             : marca == 0xE2 ? QByteArray("ICC_PROFILE\0", 12)
                                             : QByteArray();
    constexpr qint64 Cabe = 65533;
    const qint64 segmentos = (bytes + Cabe - 1) / Cabe;
    for (qint64 i = 0; i < segmentos; ++i) {
        QByteArray cabecera("\xFF", 1);
        cabecera += char(marca);
        cabecera += "\xFF\xFF";
        QByteArray propia = firma;
        // An ICC profile's pieces are numbered, 1 of n: past 255 the numbers wrap.
        if (marca == 0xE2)
            propia += QByteArray(1, char(i % 255 + 1)) + char(std::min<qint64>(segmentos, 255));
        r.Pon(cabecera + propia);
        r.Salta(Cabe - propia.size());
    }
    r.Pon(jpeg.mid(2));
    return r;
}

// The PNG with one chunk of `tipo` after its header whose data is `inicio` and then zeros, `largo` bytes
// in all.
inline ConHuecos PngConTrozo(const QByteArray& png, const char* tipo, const QByteArray& inicio,
                             qint64 largo) {
    ConHuecos r;
    r.Pon(png.left(33)); // the signature and the header chunk
    r.Pon(Be32(quint32(largo)) + QByteArray(tipo, 4) + inicio);
    r.Salta(largo - inicio.size());
    r.Pon(Be32(CrcConCeros(tipo, inicio, largo - inicio.size())) + png.mid(33));
    return r;
}

// The PNG with `cuantos` compressed international text chunks after its header, each inflating to
// `inflado` bytes: a few kilobytes each, on which the decoder spends time and memory.
inline QByteArray PngConTextosComprimidos(const QByteArray& png, int cuantos, qint64 inflado) {
    // The keyword, the compression flag and method, no language tag, no translated keyword.
    const QByteArray trozo = TrozoPng("iTXt", QByteArray("Comment\0\1\0\0\0", 12) + DesinflaCeros(inflado));
    QByteArray r = png.left(33);
    for (int i = 0; i < cuantos; ++i) r += trozo;
    return r + png.mid(33);
}

// A grey TIFF of 16 x 16 whose one directory holds, beside the picture, a tag `etiqueta` of `bytes` bytes
// (270 a description, 700 XMP, 34675 an ICC profile), of type `tipo`, all zeros but its first.
inline ConHuecos TiffConEtiqueta(quint16 etiqueta, quint16 tipo, qint64 bytes) {
    struct Entrada {
        quint16 etiqueta, tipo;
        quint32 cuantos, valor;
    };
    const quint32 dondeTira = 8 + 2 + 12 * 9 + 4, dondeEtiqueta = dondeTira + 256;
    QList<Entrada> entradas = {
        {256, 3, 1, 16}, {257, 3, 1, 16},  {258, 3, 1, 8},
        {259, 3, 1, 1},  {262, 3, 1, 1},   {273, 4, 1, dondeTira},
        {277, 3, 1, 1},  {279, 4, 1, 256}, {etiqueta, tipo, quint32(bytes), dondeEtiqueta}};
    std::sort(entradas.begin(), entradas.end(),
              [](const Entrada& a, const Entrada& b) { return a.etiqueta < b.etiqueta; });
    QByteArray ifd = Le16(quint16(entradas.size()));
    for (const Entrada& e : entradas)
        ifd += Le16(e.etiqueta) + Le16(e.tipo) + Le32(e.cuantos) +
               (e.tipo == 3 && e.cuantos == 1 ? Le16(quint16(e.valor)) + Le16(0) : Le32(e.valor));
    ifd += Le32(0);
    ConHuecos r;
    r.Pon(QByteArray("II*\0", 4) + Le32(8) + ifd + QByteArray(256, char(0x80)) + QByteArray(1, 'A'));
    r.Salta(bytes - 1);
    return r;
}

// An animated WebP on a canvas of w x h whose one frame covers it: a few hundred bytes, whose decoder
// makes the canvas and the frame, and keeps a frame's worth of its own.
inline QByteArray WebpAnimada(int w, int h) {
    const QByteArray chica = WebpDeTamano(w, h);
    const qsizetype vp8l = chica.indexOf("VP8L");
    if (vp8l < 0) return {};
    QByteArray cuadro = chica.mid(vp8l);
    if (cuadro.size() % 2) cuadro += '\0';
    auto le24 = [](int v) {
        return QByteArray(1, char(v & 0xFF)) + char(v >> 8 & 0xFF) + char(v >> 16 & 0xFF);
    };
    const QByteArray vp8x =
        QByteArray("VP8X") + Le32(10) + QByteArray("\x02\0\0\0", 4) + le24(w - 1) + le24(h - 1);
    const QByteArray anim = QByteArray("ANIM") + Le32(6) + Le32(0xFFFFFFFF) + Le16(0);
    const QByteArray anmf = QByteArray("ANMF") + Le32(quint32(16 + cuadro.size())) + le24(0) + le24(0) +
                            le24(w - 1) + le24(h - 1) + le24(100) + char(0) + cuadro;
    const QByteArray cuerpo = QByteArray("WEBP") + vp8x + anim + anmf;
    return QByteArray("RIFF") + Le32(quint32(cuerpo.size())) + cuerpo;
}

// A progressive JPEG with its last scan repeated: every repeat is a pass of the decoder over the whole
// picture, for a few bytes.
inline QByteArray ConUltimaPasadaRepetida(const QByteArray& progresiva, int veces) {
    // Inside coded data every 0xFF is followed by 0x00 or a restart marker, so the last 0xFF 0xDA is the
    // last scan's start.
    const qsizetype ultima = progresiva.lastIndexOf("\xFF\xDA");
    const qsizetype fin = progresiva.lastIndexOf("\xFF\xD9");
    if (ultima < 0 || fin < ultima) return {};
    const QByteArray pasada = progresiva.mid(ultima, fin - ultima);
    QByteArray r = progresiva.left(fin);
    for (int i = 0; i < veces; ++i) r += pasada;
    return r + progresiva.mid(fin);
}

inline QByteArray JpegProgresiva(const QImage& img) {
    QByteArray datos;
    QBuffer b(&datos);
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, "jpeg");
    w.setProgressiveScanWrite(true);
    w.write(img);
    return datos;
}

// The JPEG with its frame header saying w x h: the decoder sizes its store and its passes by that.
inline QByteArray JpegDeTamano(QByteArray jpeg, int w, int h) {
    for (const char* sof : {"\xFF\xC0", "\xFF\xC2"}) {
        const qsizetype i = jpeg.indexOf(sof);
        if (i < 0) continue;
        char t[4];
        qToBigEndian(quint16(h), t);
        qToBigEndian(quint16(w), t + 2);
        jpeg.replace(i + 5, 4, QByteArray(t, 4));
        break;
    }
    return jpeg;
}

// The slowest picture the game reads: a progressive JPEG of 8000 x 6000, shading under a camera's noise in
// every pixel, with its last scan repeated to 20 scans, each a pass over all its coefficients.
inline QByteArray JpegLenta() {
    QImage img(8000, 6000, QImage::Format_RGB32);
    quint32 azar = 7;
    for (int y = 0; y < img.height(); ++y) {
        auto* fila = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            azar ^= azar << 13, azar ^= azar >> 17, azar ^= azar << 5;
            const int ruido = int(azar % 17) - 8;
            auto canal = [ruido](int v) { return std::clamp(v + ruido, 0, 255); };
            fila[x] =
                qRgb(canal(x / 32 % 256), canal(y / 24 % 256), canal((x / 97 + y / 131) % 2 ? 170 : 60));
        }
    }
    return ConUltimaPasadaRepetida(JpegProgresiva(img), 10);
}

} // namespace costosas
