#include "extrae_nombre.h"

namespace teselario {

QString ExtraeNombre(const QString& path) {
    QString nombre = path;
    const qsizetype barra =
        std::max(nombre.lastIndexOf(QLatin1Char('\\')), nombre.lastIndexOf(QLatin1Char('/')));
    if (barra >= 0) nombre = nombre.mid(barra + 1);
    // A name without a dot is kept whole.
    const qsizetype punto = nombre.indexOf(QLatin1Char('.'));
    if (punto >= 0) nombre.truncate(punto);
    return nombre;
}

} // namespace teselario
