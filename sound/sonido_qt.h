// The real sound device, on Qt's audio output. The program reaches it through the module that wraps it;
// tests link it directly.
#pragma once

#include "dispositivo_sonido.h"

#include <memory>

namespace teselario {

std::unique_ptr<DispositivoSonido> CreaSonidoQt();

} // namespace teselario
