// The end of a solved game and the menu's best times: the name dialog, the ranking and the best-times window.
#pragma once

#include "avisos.h"
#include "definiciones.h"

#include <string>

class QWidget;

namespace teselario {

// eltiempo is the finished game's time text "h:nn:ss"; the move count is d.Movimientos().
void RegistraTiempos(QWidget* padre, Definiciones& d, Avisos& avisos, const std::string& eltiempo);

// "Mejores tiempos", and a stored record: the current picture's table, shown modally.
void MuestraMejores(QWidget* padre, Definiciones& d, Avisos& avisos);

} // namespace teselario
