// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "lee_imagen.h"

#include "abre_imagen.h"
#include "ajusta_imagen.h"
#include "fin_imagen.h"

#include <QElapsedTimer>
#include <QImageReader>
#include <QLoggingCategory>
#include <QtEndian>

#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

namespace teselario {

namespace {

// QT_LOGGING_RULES="teselario.imagen.info=true" says what became of each picture read, and how long it
// took: what the check of the real program reads.
Q_LOGGING_CATEGORY(lcImagen, "teselario.imagen", QtWarningMsg)

ImagenLeida Motivo(const QString& texto) {
    ImagenLeida r;
    r.motivo = texto;
    return r;
}

const QString Danada = QStringLiteral("La imagen está dañada o incompleta.");
const QString NoEsImagen = QStringLiteral("No es una imagen que el juego pueda leer.");
const QString SinMemoria = QStringLiteral("No hay memoria suficiente para leer la imagen.");

// The file's first bytes, into an array of its own: what is not there reads as zeros.
struct Cabecera {
    std::array<uchar, 32> b{};
    bool Empieza(const char* firma, size_t n, size_t desde = 0) const {
        return std::memcmp(b.data() + desde, firma, n) == 0;
    }
    quint16 Le16(size_t en) const { return qFromLittleEndian<quint16>(b.data() + en); }
    quint32 Le32(size_t en) const { return qFromLittleEndian<quint32>(b.data() + en); }
    quint32 Be32(size_t en) const { return qFromBigEndian<quint32>(b.data() + en); }
};

// The six formats the game reads, by their signatures; anything else is no picture to it.
QByteArray FormatoPorContenido(const Cabecera& c) {
    if (c.Empieza("\xFF\xD8\xFF", 3)) return "jpeg";
    if (c.Empieza("\x89PNG\r\n\x1A\n", 8)) return "png";
    if (c.Empieza("GIF87a", 6) || c.Empieza("GIF89a", 6)) return "gif";
    if (c.Empieza("BM", 2)) return "bmp";
    if (c.Empieza("II*\0", 4) || c.Empieza("MM\0*", 4)) return "tiff";
    if (c.Empieza("RIFF", 4) && c.Empieza("WEBP", 4, 8)) return "webp";
    return {};
}

// The bytes a pixel takes in the form the decoder makes it in; when the decoder doesn't say, the most
// that format can decode to.
int BytesPorPixel(QImage::Format formato, const QByteArray& tipo) {
    if (formato != QImage::Format_Invalid)
        return std::max(1, QImage::toPixelFormat(formato).bitsPerPixel() / 8);
    return tipo == "png" || tipo == "tiff" ? BytesPorPixelMaximos : 4;
}

// The PNG decoder reduces a picture row by row, as it decodes it, only when it is of 8-bit colour
// (with or without alpha, or grey with alpha) and not interlaced; any other it decodes whole and then
// scales in a pool of threads.
bool PngSeReduceAlLeer(const Cabecera& c) {
    if (!c.Empieza("IHDR", 4, 12)) return false;
    const int bits = c.b[24], color = c.b[25], entrelazada = c.b[28];
    return bits == 8 && (color == 2 || color == 4 || color == 6) && entrelazada == 0;
}

// A WebP's size as its first chunk declares it: the canvas of an extended file, or the frame of a plain
// lossy or lossless one. The decoder makes a picture of that size, however few bytes follow; invalid
// when the first chunk is none of the three.
QSize TamanoWebp(const Cabecera& c) {
    const auto le24 = [&c](size_t en) { return int(c.b[en] | c.b[en + 1] << 8 | c.b[en + 2] << 16); };
    if (c.Empieza("VP8X", 4, 12)) return {le24(24) + 1, le24(27) + 1};
    if (c.Empieza("VP8L", 4, 12) && c.b[20] == 0x2F) {
        const quint32 campos = qFromLittleEndian<quint32>(c.b.data() + 21);
        return {int(campos & 0x3FFF) + 1, int(campos >> 14 & 0x3FFF) + 1};
    }
    if (c.Empieza("VP8 ", 4, 12) && c.Empieza("\x9D\x01\x2A", 3, 23))
        return {c.Le16(26) & 0x3FFF, c.Le16(28) & 0x3FFF};
    return {};
}

// What the toolkit's WebP reader looks at to learn a file's size; a shorter file, such as a lossless
// picture of a few pixels, it takes for no picture at all.
constexpr qint64 CabeceraWebp = 40;

// The JPEG decoder scales by 1/2, 1/4 or 1/8 as it decodes. Asked for a size between those it decodes at
// the next one up and then scales in a pool of threads; asked for a clip of whole eighths and the eighth
// of it, it does the whole reduction itself. The largest division whose result still covers `cubierta`.
int DivisionJpeg(QSize guardada, QSize cubierta) {
    for (int d : {8, 4, 2})
        if (guardada.width() / d >= cubierta.width() && guardada.height() / d >= cubierta.height()) return d;
    return 1;
}

// Whether `bytes` could be had now: a decoder that failed for want of memory gave back what it had.
bool HayMemoria(qint64 bytes) {
    std::unique_ptr<char[]> prueba(new (std::nothrow) char[size_t(std::max<qint64>(bytes, 1))]);
    return prueba != nullptr;
}

QString Megas(qint64 bytes) {
    return QString::number((bytes + 999999) / 1000000);
}

ImagenLeida Metadatos() {
    return Motivo(QStringLiteral("La imagen lleva más de %1 MB de datos además de sus píxeles (textos, Exif, "
                                 "perfil de color): ninguna cámara ni programa de fotos guarda tanto, y "
                                 "leerlos llevaría demasiado tiempo o memoria.")
                      .arg(BytesMaximosMetadatos / (1024 * 1024)));
}

ImagenLeida Lee(QIODevice& origen, qreal escala) {
    if (origen.size() > BytesMaximosArchivo)
        return Motivo(QStringLiteral("El archivo es demasiado largo para ser una imagen: pasa de %1 MB.")
                          .arg(BytesMaximosArchivo / (1000 * 1000)));
    Cabecera c;
    if (!origen.seek(0)) return Motivo(NoEsImagen);
    origen.peek(reinterpret_cast<char*>(c.b.data()), qint64(c.b.size()));
    const QByteArray tipo = FormatoPorContenido(c);
    if (tipo.isEmpty()) return Motivo(NoEsImagen);

    // How far the decoder may read: to a JPEG's end marker, a GIF's trailer or a WebP's declared length
    // (those decoders take everything they are given). The PNG, BMP and TIFF decoders stop at their end.
    qint64 fin = origen.size();
    qint64 guardaElDecodificador = 0; // what the decoder keeps beside the picture it makes
    if (tipo == "jpeg") {
        const RecorridoJpeg jpeg = RecorreJpeg(origen, PasadasMaximasJpeg, BytesMaximosMetadatos);
        if (jpeg.metadatos > BytesMaximosMetadatos) return Metadatos();
        if (jpeg.pasadas > PasadasMaximasJpeg)
            return Motivo(QStringLiteral("La imagen JPEG tiene más de %1 pasadas: ninguna cámara ni programa "
                                         "de fotos hace tantas, y leerla llevaría minutos.")
                              .arg(PasadasMaximasJpeg));
        if (jpeg.fin < 0) return Motivo(Danada);
        if (jpeg.pasadas * jpeg.bytesCoeficientes > TrabajoMaximoJpeg)
            return Motivo(
                QStringLiteral("La imagen JPEG tiene %1 pasadas sobre %2 × %3 píxeles: leerla llevaría "
                               "demasiado tiempo.")
                    .arg(jpeg.pasadas)
                    .arg(jpeg.tamano.width())
                    .arg(jpeg.tamano.height()));
        fin = jpeg.fin;
        guardaElDecodificador = jpeg.bytesCoeficientes + jpeg.metadatos * CopiasDeMetadatos;
    } else if (tipo == "png") {
        const qint64 metadatos = MetadatosPng(origen, BytesMaximosMetadatos);
        if (metadatos > BytesMaximosMetadatos) return Metadatos();
        guardaElDecodificador = metadatos * CopiasDeMetadatos;
    } else if (tipo == "tiff") {
        const qint64 metadatos = MetadatosTiff(origen, BytesMaximosMetadatos);
        if (metadatos > BytesMaximosMetadatos) return Metadatos();
        guardaElDecodificador = metadatos * CopiasDeMetadatos;
    } else if (tipo == "gif") {
        const qint64 trailer = FinDeGif(origen);
        if (trailer >= 0) fin = trailer;
    } else if (tipo == "webp") {
        fin = std::min(fin, 8 + qint64(c.Le32(4)));
        // The WebP decoder takes the whole file into memory before it looks at it.
        guardaElDecodificador = fin;
    }
    const bool webp = tipo == "webp";
    DispositivoAcotado acotado(origen, fin, webp ? CabeceraWebp : 0);
    QImageReader lector(&acotado, tipo);
    lector.setAutoDetectImageFormat(false);
    // The turn of a camera's photo is done on the fitted picture, not by the toolkit on the whole one.
    lector.setAutoTransform(false);
    // A WebP is weighed by its header before the toolkit looks at it: for an animation, its first look
    // already makes the whole canvas.
    QSize guardado = webp ? TamanoWebp(c) : lector.size();
    if ((!webp && !lector.canRead()) || !guardado.isValid()) return Motivo(NoEsImagen);
    // A GIF's decoder draws every frame on a picture of the file's screen size, however small the frames:
    // an 88-byte file with a 12 x 10 frame on a 65535 x 1279 screen takes a third of a gigabyte.
    if (tipo == "gif") guardado = guardado.expandedTo(QSize(c.Le16(6), c.Le16(8)));
    // Nothing to scale up: a header may say 12 x 0.
    if (guardado.isEmpty()) return Motivo(QStringLiteral("La imagen no tiene ningún píxel."));
    if (qint64(guardado.width()) * guardado.height() > PixelesMaximos)
        return Motivo(QStringLiteral("La imagen es demasiado grande (%1 × %2 píxeles).")
                          .arg(guardado.width())
                          .arg(guardado.height()));
    const QImageIOHandler::Transformations giro = lector.transformation();
    const bool cuarto = giro & QImageIOHandler::TransformationRotate90;
    const QSize cubierta =
        TamanoCubierta(cuarto ? guardado.transposed() : guardado, TableroEnPixeles(escala));
    const QSize cubiertaGuardada = cuarto ? cubierta.transposed() : cubierta;

    // A picture larger than the board is decoded straight at a size that covers it where its decoder can
    // do that alone, so a camera photo never lies in memory whole.
    QSize decodificado = guardado;
    if (tipo == "jpeg") {
        if (const int d = DivisionJpeg(guardado, cubiertaGuardada); d > 1) {
            decodificado = guardado / d;
            lector.setClipRect(QRect(QPoint(0, 0), decodificado * d));
            lector.setScaledSize(decodificado);
        }
    } else if (tipo == "png" && PngSeReduceAlLeer(c) && cubiertaGuardada.width() < guardado.width()) {
        decodificado = cubiertaGuardada;
        lector.setScaledSize(decodificado);
    }
    // WebP's lossless decoder keeps a picture's worth of its own beside the one it makes; the TIFF decoder
    // may hold a whole strip, and a file may be one strip.
    const int porPixel =
        BytesPorPixel(lector.imageFormat(), tipo) * (tipo == "tiff" ? 2 : 1) + (tipo == "webp" ? 4 : 0);
    if (webp) {
        // An animation's decoder composes its first frame on the canvas: the canvas, then the frame
        // decoded on its own, and, for a lossless frame, the decoder's own copy of it.
        const CuadroWebp cuadro = PrimerCuadroWebp(origen);
        if (!cuadro.tamano.isEmpty()) {
            if (qint64(cuadro.tamano.width()) * cuadro.tamano.height() > PixelesMaximos)
                return Motivo(QStringLiteral("La imagen es demasiado grande (%1 × %2 píxeles).")
                                  .arg(cuadro.tamano.width())
                                  .arg(cuadro.tamano.height()));
            guardaElDecodificador +=
                qint64(cuadro.tamano.width()) * cuadro.tamano.height() * (cuadro.sinPerdida ? 8 : 4) -
                qint64(guardado.width()) * guardado.height() * 4;
        }
    }
    const qint64 coste =
        qint64(decodificado.width()) * decodificado.height() * porPixel + guardaElDecodificador;
    if (coste > BytesMaximosLectura)
        return Motivo(
            QStringLiteral("Leer la imagen (%1 × %2 píxeles) necesitaría %3 MB de memoria; el juego "
                           "no usa más de %4 MB para leer una imagen.")
                .arg(guardado.width())
                .arg(guardado.height())
                .arg(Megas(coste), Megas(BytesMaximosLectura)));
    FijaGuardaDeLectura();
    const QImage imagen = lector.read();
    if (imagen.isNull()) return Motivo(HayMemoria(coste) ? Danada : SinMemoria);
    ImagenLeida r;
    r.imagen = AjustaAlTablero(imagen, escala, giro);
    if (r.imagen.isNull()) return Motivo(SinMemoria);
    return r;
}

} // namespace

void FijaGuardaDeLectura() {
    // Newer toolkits measure a read against the stored size, before any reduction, at no fewer than 4
    // bytes a pixel: the largest picture at its deepest form passes.
    static std::once_flag fijada;
    std::call_once(fijada, [] {
        QImageReader::setAllocationLimit(int(PixelesMaximos * BytesPorPixelMaximos / (1024 * 1024)) + 1);
    });
}

ImagenLeida LeeImagen(const QString& ruta, qreal escala) {
    ArchivoAbierto abierto = AbreArchivoImagen(ruta);
    if (!abierto.archivo) return Motivo(abierto.motivo);
    return LeeImagenDe(*abierto.archivo, escala);
}

ImagenLeida LeeImagenDe(QIODevice& origen, qreal escala) {
    QElapsedTimer reloj;
    reloj.start();
    ImagenLeida r;
    try {
        r = Lee(origen, escala);
    } catch (const std::bad_alloc&) {
        r = Motivo(SinMemoria);
    }
    if (r.Valida())
        qCInfo(lcImagen, "imagen leída en %lld ms", reloj.elapsed());
    else
        qCInfo(lcImagen, "imagen rechazada en %lld ms: %s", reloj.elapsed(), qPrintable(r.motivo));
    return r;
}

} // namespace teselario
