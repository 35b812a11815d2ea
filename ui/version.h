// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The version text every window shows: major, ".", then minor and revision with no separator.
#pragma once

#include <QString>

namespace teselario {

struct Version {
    int mayor;
    int menor;
    int revision;
};

Version VersionPrograma();
QString TextoVersion(const QString& prefijo, Version v = VersionPrograma());

} // namespace teselario
