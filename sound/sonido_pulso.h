// The real sound device, a client of the sound server (PulseAudio, or PipeWire through its PulseAudio
// service). The program reaches it through the module that wraps it; tests link it directly.
#pragma once

#include "dispositivo_sonido.h"

#include <memory>

namespace teselario {

std::unique_ptr<DispositivoSonido> CreaSonidoPulso();

} // namespace teselario
