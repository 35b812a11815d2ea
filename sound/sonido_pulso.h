// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The real sound device, a client of the sound server (PulseAudio, or PipeWire through its PulseAudio
// service). The program reaches it through the module that wraps it; tests link it directly.
#pragma once

#include "dispositivo_sonido.h"

#include <memory>

namespace teselario {

std::unique_ptr<DispositivoSonido> CreaSonidoPulso();

} // namespace teselario
