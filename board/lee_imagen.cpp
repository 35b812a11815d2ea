#include "lee_imagen.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace teselario {

namespace {

// The JPEG decoder fills a cut-off file with grey and calls it a success; a whole file has its end
// marker after the last scan. Markers can't appear inside coded data, where every 0xFF is stuffed.
bool JpegCompleto(const QByteArray& datos) {
    const qsizetype scan = datos.lastIndexOf(QByteArrayLiteral("\xFF\xDA"));
    return scan >= 0 && datos.indexOf(QByteArrayLiteral("\xFF\xD9"), scan) >= 0;
}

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
    if (info.size() > 512LL * 1024 * 1024 || !archivo.open(QIODevice::ReadOnly)) {
        r.motivo = QStringLiteral("No se puede leer el archivo.");
        return r;
    }
    QByteArray datos = archivo.readAll();
    QBuffer buffer(&datos);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lector(&buffer);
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
    lector.setAllocationLimit(int(PixelesMaximos * 4 / (1024 * 1024)) + 1);
    const bool esJpeg = lector.format() == "jpeg";
    QImage imagen = lector.read();
    if (imagen.isNull() || (esJpeg && !JpegCompleto(datos))) {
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
