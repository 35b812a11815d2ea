// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The game's shared state: one object owned by the application and handed to whoever needs it.
#pragma once

#include "partida.h"
#include "reg_tiempo.h"

#include <cstdint>
#include <string>

namespace teselario {

struct Definiciones {
    // The game in play: its board, time, move count and end, with the rules that change them.
    Partida partida;
    int16_t VelAnimacion = 2;
    std::string NombreImagen = "default"; // UTF-8
    TablaMejores Mejores{};
    // Folder of the data files (default.tlr, the sounds), UTF-8: the executable's own in the build tree
    // or an unpacked copy, share/teselario once installed.
    std::string DirectorioPrograma;
    // Installed, the best-times files always live in the player's data folder.
    bool Instalado = false;
};

} // namespace teselario
