#include "twips.h"

#include <QFontDatabase>

namespace teselario {

QFont FuenteDialogo(bool negrita) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPointSizeF(8.25);
    f.setBold(negrita);
    return f;
}

QFont FuenteArial(double puntos, bool negrita, bool cursiva) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    f.setItalic(cursiva);
    return f;
}

QFont FuenteCourier(double puntos) {
    QFont f(QStringLiteral("Liberation Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(puntos);
    return f;
}

} // namespace teselario
