// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Where the program's own files are, found once at start.
#pragma once

#include <string>

namespace teselario {

struct CarpetasPrograma {
    // default.tlr and the four sounds: the program's directory.
    std::string datos;
    // Installed, the best-times files live in the player's data folder, whatever the program's folder
    // allows: a system folder must never take them, not even from root.
    bool instalado = false;
};

// The executable's folder is the program's directory when it holds default.tlr (the build tree, an
// unpacked copy). Otherwise the data are looked for through datosInstalados, the way an installed copy
// reaches them from the folder of its executable as the build was configured ("../share/teselario"),
// then in each of
// $XDG_DATA_DIRS/teselario; with none of them holding default.tlr, the first stands, so that a message
// names the place the data belong. Paths are UTF-8, absolute, without a trailing separator.
CarpetasPrograma UbicaPrograma(const std::string& dirEjecutable, const std::string& datosInstalados);

} // namespace teselario
