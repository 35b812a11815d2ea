// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The end of a solved game and the menu's best times: the name dialog, the ranking and the best-times window.
#pragma once

#include "avisos.h"
#include "definiciones.h"

#include "archivo_tiempos.h"

#include <chrono>
#include <optional>
#include <string>

class QWidget;

namespace teselario {

// eltiempo is the finished game's time text "h:nn:ss"; the move count is d.Movimientos(). The files are
// read and written off this thread, the window served meanwhile; espera is how long another copy may
// hold the table, storing nothing, before the player is offered to try again.
void RegistraTiempos(QWidget* padre, Definiciones& d, Avisos& avisos, const std::string& eltiempo,
                     std::chrono::milliseconds espera = EsperaArchivoOcupado);

// "Mejores tiempos", and a stored record: the current picture's table, shown modally; a new record's
// line, when given, is the one the window opens on and a screen reader reads first.
void MuestraMejores(QWidget* padre, Definiciones& d, Avisos& avisos,
                    std::optional<RegTiempo> nuevo = std::nullopt);

} // namespace teselario
