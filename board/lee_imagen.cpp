#include "lee_imagen.h"

#include <QFileInfo>
#include <QImageReader>

namespace teselario {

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
    QImageReader lector(ruta);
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
    QImage imagen = lector.read();
    if (imagen.isNull()) {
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
