#include "lee_imagen.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace teselario {

namespace {

// The JPEG decoder fills a cut-off file with grey and calls it a success. A whole file reaches its end
// marker walking segment by segment from the start; whatever follows the marker (a phone's video, a
// trailer) plays no part. Inside a scan's coded data every 0xFF is followed by 0x00 or a restart marker.
bool JpegCompleto(const uchar* d, qint64 n) {
    qint64 i = 2; // after the start marker
    while (i + 1 < n) {
        if (d[i] != 0xFF) return false;
        const uchar marca = d[i + 1];
        i += 2;
        if (marca == 0xFF) { // fill byte before a marker
            --i;
            continue;
        }
        if (marca == 0xD9) return true;
        if (marca == 0x01 || (marca >= 0xD0 && marca <= 0xD7)) continue; // markers without a length
        if (i + 1 >= n) return false;
        const qint64 largo = (qint64(d[i]) << 8) | d[i + 1];
        if (largo < 2) return false;
        i += largo;
        if (marca != 0xDA) continue;
        while (i + 1 < n && !(d[i] == 0xFF && d[i + 1] != 0x00 && (d[i + 1] < 0xD0 || d[i + 1] > 0xD7))) ++i;
    }
    return false;
}

// The largest decoded form: 16 bits a channel with alpha, as 16-bit PNG and TIFF decode.
constexpr int BytesPorPixelMaximos = 8;

} // namespace

ImagenLeida LeeImagen(const QString& ruta) {
    ImagenLeida r;
    const QFileInfo info(ruta);
    if (!info.exists() || !info.isFile()) {
        r.motivo = QStringLiteral("El archivo no existe.");
        return r;
    }
    if (!info.isReadable()) {
        r.motivo = QStringLiteral("No se puede leer el archivo: no tiene permiso.");
        return r;
    }
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        r.motivo = QStringLiteral("No se puede leer el archivo.");
        return r;
    }
    QImageReader lector(&archivo);
    lector.setDecideFormatFromContent(true);
    lector.setAutoTransform(true);
    const QSize tamano = lector.size();
    if (!lector.canRead() || !tamano.isValid()) {
        r.motivo = QStringLiteral("No es una imagen que el juego pueda leer.");
        return r;
    }
    if (qint64(tamano.width()) * tamano.height() > PixelesMaximos) {
        r.motivo = QStringLiteral("La imagen es demasiado grande (%1 × %2 píxeles).")
                       .arg(tamano.width())
                       .arg(tamano.height());
        return r;
    }
    lector.setAllocationLimit(int(PixelesMaximos * BytesPorPixelMaximos / (1024 * 1024)) + 1);
    const bool esJpeg = lector.format() == "jpeg";
    QImage imagen = lector.read();
    // Mapped, not read: a JPEG is checked where it lies on the disk.
    const uchar* datos = esJpeg ? archivo.map(0, archivo.size()) : nullptr;
    if (imagen.isNull() || (esJpeg && (!datos || !JpegCompleto(datos, archivo.size())))) {
        r.motivo = QStringLiteral("La imagen está dañada o incompleta.");
        return r;
    }
    if (imagen.width() < 6 || imagen.height() < 5) {
        r.motivo = QStringLiteral("La imagen es demasiado chica para cortarla en 6 × 5 piezas.");
        return r;
    }
    r.imagen = imagen.convertToFormat(imagen.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                               : QImage::Format_RGB32);
    return r;
}

} // namespace teselario
