// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Where each picture's best-times file is: beside the program or in the player's data folder.
#pragma once

#include <string>

namespace teselario {

// The player's folder for best-times files, $XDG_DATA_HOME/teselario or ~/.local/share/teselario,
// created here if missing; empty when the player has no home folder. A HOME that is not an existing
// absolute folder is not used, nor is a relative XDG_DATA_HOME: the passwd entry's home stands instead.
std::string CarpetaDelJugador();
// The same path, not created.
std::string RutaCarpetaDelJugador();

// A folder this program may write in: writing bits are checked as well as access(), so a folder the
// player marked read-only stays untouched even for a program run with privileges that would ignore it.
bool EsCarpetaEscribible(const std::string& ruta);

// The folder of the best-times files: the program's own when it is the player's and the player may write
// there, otherwise the player's data folder. Installed, always the player's.
std::string DirectorioRegistros(const std::string& dirPrograma, bool instalado = false);

// Where one picture's best-times table is read from and where it is written to.
struct LugarTiempos {
    std::string lectura;
    std::string escritura;
};

// A table that has gone to the player's folder is read and written there from then on. Otherwise both
// are in DirectorioRegistros, with one exception: when the program's folder can't be written and the
// player has no file of their own yet, the table beside the program is still read, and the first write
// carries it over to the player's folder, so no record seems lost.
LugarTiempos UbicaTiempos(const std::string& dirPrograma, bool instalado, const std::string& nombreImagen);

} // namespace teselario
