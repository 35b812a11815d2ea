// Where the program's files are: its data, its sound module and each picture's best-times file.
#pragma once

#include <string>

namespace teselario {

// How an installed copy reaches its files from the folder of its executable ("../share/teselario"),
// as the build was configured.
struct RutasInstaladas {
    std::string datos;
    std::string modulos;
};

struct CarpetasPrograma {
    // default.tlr and the four sounds: the program's directory.
    std::string datos;
    // The sound module.
    std::string modulos;
    // Installed, the best-times files live in the player's data folder, whatever the program's folder
    // allows: a system folder must never take them, not even from root.
    bool instalado = false;
};

// The executable's folder is the program's directory when it holds default.tlr (the build tree, an
// unpacked copy). Otherwise the data are looked for through rutas.datos, then in each of
// $XDG_DATA_DIRS/teselario; with none of them holding default.tlr, the first stands, so that a message
// names the place the data belong. Paths are UTF-8, absolute, without a trailing separator.
CarpetasPrograma UbicaPrograma(const std::string& dirEjecutable, const RutasInstaladas& rutas);

// The player's folder for best-times files, $XDG_DATA_HOME/teselario or ~/.local/share/teselario,
// created here if missing; empty when the player has no home folder.
std::string CarpetaDelJugador();

// A folder this program may write in: writing bits are checked as well as access(), so a folder the
// player marked read-only stays untouched even for a program run with privileges that would ignore it.
bool EsCarpetaEscribible(const std::string& ruta);

// The folder of the best-times files: the program's own when the player may write there, otherwise the
// player's data folder. Installed, always the player's.
std::string DirectorioRegistros(const std::string& dirPrograma, bool instalado = false);

// Where one picture's best-times table is read from and where it is written to.
struct LugarTiempos {
    std::string lectura;
    std::string escritura;
};

// Both in DirectorioRegistros, with one exception: when the program's folder can't be written and the
// player has no file of their own yet, the table beside the program is still read, and the first write
// carries it over to the player's folder, so no record seems lost.
LugarTiempos UbicaTiempos(const std::string& dirPrograma, bool instalado, const std::string& nombreImagen);

} // namespace teselario
