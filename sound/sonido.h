// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The four direction sounds: the set-up that opens them, the sound of a tile's direction, the play that
// cuts off the one before, and the shut-down.
#pragma once

#include "animacion.h"
#include "dispositivo_sonido.h"

#include <QString>

#include <cstdint>

namespace teselario {

// The device opened for each direction's sound, as the set-up gave them; 0 plays nothing.
struct IdsSonido {
    int16_t IdIzqDer = 0;
    int16_t IdDerIzq = 0;
    int16_t IdArrAba = 0;
    int16_t IdAbaArr = 0;
};

// End of the main window's load: close all, then open the four files of the program's directory.
IdsSonido PreparaSonidos(const QString& directorio, DispositivoSonido& sonido);
// The device of the sound for a tile moving in that direction.
int16_t DispositivoDe(const IdsSonido& ids, Direccion direccion);
// Stops whatever still sounds, then plays wDevice.
void Sonido(DispositivoSonido& sonido, int16_t wDevice);
// End of the main window's unload.
void CierraSonidos(DispositivoSonido& sonido);

} // namespace teselario
