// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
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
