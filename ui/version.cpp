// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "version.h"

namespace teselario {

Version VersionPrograma() {
    return {TESELARIO_VERSION_MAYOR, TESELARIO_VERSION_MENOR, TESELARIO_VERSION_REVISION};
}

QString TextoVersion(const QString& prefijo, Version v) {
    // With 1, 2 and 3 the prefix is followed by "1.23".
    return prefijo + QString::number(v.mayor) + QLatin1Char('.') + QString::number(v.menor) +
           QString::number(v.revision);
}

} // namespace teselario
