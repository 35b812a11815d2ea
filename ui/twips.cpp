// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "twips.h"

namespace teselario {

QFont FuenteDialogo(bool negrita) {
    return FuenteArial(8.25, negrita);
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
    // If the named family is missing, the hint steers Qt towards another fixed-width font.
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(puntos);
    return f;
}

} // namespace teselario
