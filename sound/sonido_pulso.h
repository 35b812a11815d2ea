// The program's sound device, a client of the sound server (PulseAudio, or PipeWire through its
// PulseAudio service). With no server to reach, the game plays in silence.
#pragma once

#include "dispositivo_sonido.h"

#include <memory>

namespace teselario {

std::unique_ptr<DispositivoSonido> CreaSonidoPulso();

} // namespace teselario
