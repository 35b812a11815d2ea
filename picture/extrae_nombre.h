// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The base name of a picture: its file name without folders, cut before the first dot.
#pragma once

#include <QString>

namespace teselario {

// Strips at "/" as well as "\": on this system the folders would otherwise stay in the name, and the
// best-times file named after it would land outside the program's folder.
QString ExtraeNombre(const QString& path);

} // namespace teselario
