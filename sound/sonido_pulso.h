// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The program's sound device, a client of the sound server (PulseAudio, or PipeWire through its
// PulseAudio service). With no server to reach, the game plays in silence.
#pragma once

#include "dispositivo_sonido.h"

#include <memory>

namespace teselario {

std::unique_ptr<DispositivoSonido> CreaSonidoPulso();

} // namespace teselario
