#include "lee_imagen.h"

#include "abre_imagen.h"
#include "ajusta_imagen.h"
#include "fin_imagen.h"

#include <QImageReader>
#include <QtEndian>

namespace teselario {

namespace {

ImagenLeida Motivo(const QString& texto) {
    ImagenLeida r;
    r.motivo = texto;
    return r;
}

const QString Danada = QStringLiteral("La imagen está dañada o incompleta.");

// How far a decoder may read: to a JPEG's end marker, a GIF's trailer or a WebP's declared length (those
// decoders take everything they are given). The PNG, BMP and TIFF decoders stop at their end by themselves.
// -1: a JPEG cut off before its end.
qint64 FinDeLaImagen(QIODevice& origen) {
    const qint64 largo = origen.size();
    if (!origen.seek(0)) return -1;
    const QByteArray cabecera = origen.peek(12);
    if (cabecera.startsWith("\xFF\xD8")) return FinDeJpeg(origen);
    if (cabecera.startsWith("GIF8")) {
        const qint64 fin = FinDeGif(origen);
        return fin < 0 ? largo : fin;
    }
    if (cabecera.size() == 12 && cabecera.startsWith("RIFF") && cabecera.mid(8, 4) == "WEBP")
        return std::min(largo, 8 + qint64(qFromLittleEndian<quint32>(cabecera.constData() + 4)));
    return largo;
}

// A GIF's decoder draws every frame on a picture of the file's screen size, however small the frames: an
// 88-byte file with a 12 x 10 frame on a 65535 x 1279 screen takes a third of a gigabyte. Invalid for
// anything else.
QSize PantallaGif(QIODevice& origen) {
    if (!origen.seek(0)) return {};
    const QByteArray cabecera = origen.peek(10);
    if (cabecera.size() < 10 || !cabecera.startsWith("GIF8")) return {};
    return {qFromLittleEndian<quint16>(cabecera.constData() + 6),
            qFromLittleEndian<quint16>(cabecera.constData() + 8)};
}

} // namespace

ImagenLeida LeeImagen(const QString& ruta, qreal escala) {
    ArchivoAbierto abierto = AbreArchivoImagen(ruta);
    if (!abierto.archivo) return Motivo(abierto.motivo);
    return LeeImagenDe(*abierto.archivo, escala);
}

ImagenLeida LeeImagenDe(QIODevice& origen, qreal escala) {
    if (origen.size() > BytesMaximosArchivo)
        return Motivo(QStringLiteral("El archivo es demasiado largo para ser una imagen: pasa de %1 MB.")
                          .arg(BytesMaximosArchivo / (1000 * 1000)));
    const QSize pantallaGif = PantallaGif(origen);
    const qint64 fin = FinDeLaImagen(origen);
    if (fin < 0) return Motivo(Danada);
    DispositivoAcotado acotado(origen, fin);
    QImageReader lector(&acotado);
    lector.setDecideFormatFromContent(true);
    lector.setAutoTransform(true);
    QSize guardado = lector.size();
    if (!lector.canRead() || !guardado.isValid())
        return Motivo(QStringLiteral("No es una imagen que el juego pueda leer."));
    // What the decoder will make, not the frame it reports.
    if (lector.format() == "gif") guardado = guardado.expandedTo(pantallaGif);
    if (qint64(guardado.width()) * guardado.height() > PixelesMaximos)
        return Motivo(QStringLiteral("La imagen es demasiado grande (%1 × %2 píxeles).")
                          .arg(guardado.width())
                          .arg(guardado.height()));
    // The picture as it is seen: a camera's turned photo is turned before it is measured and cut.
    const bool girada = lector.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize vista = girada ? guardado.transposed() : guardado;
    if (vista.width() < 6 || vista.height() < 5)
        return Motivo(QStringLiteral("La imagen es demasiado chica para cortarla en 6 × 5 piezas."));
    lector.setAllocationLimit(int(PixelesMaximos * BytesPorPixelMaximos / (1024 * 1024)) + 1);
    // A picture larger than the board is decoded straight at the size that covers it: a JPEG decoder
    // scales by eighths as it decodes and a PNG one row by row, so a camera photo never lies in memory
    // whole. The decoder asked for that size smooths as it reduces; what is left is the cut.
    const QSize cubierta = TamanoCubierta(vista, TableroEnPixeles(escala));
    if (cubierta.width() < vista.width()) lector.setScaledSize(girada ? cubierta.transposed() : cubierta);
    const QImage imagen = lector.read();
    if (imagen.isNull()) return Motivo(Danada);
    ImagenLeida r;
    r.imagen = AjustaAlTablero(imagen, escala);
    return r;
}

} // namespace teselario
