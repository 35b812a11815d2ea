// The four direction sounds: close all, open each file as a device, stop all, play one from its start.
#pragma once

#include "definiciones.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace teselario {

class DispositivoSonido {
public:
    virtual ~DispositivoSonido() = default;
    virtual void CierraTodos() = 0;
    // The device of the file, or 0 when it is known not to open: that direction stays silent. A device
    // whose file turns out unreadable later plays nothing either.
    virtual int16_t Abre(const QString& archivo) = 0;
    virtual void DetieneTodos() = 0;
    // Plays from the start and returns at once.
    virtual void Reproduce(int16_t dispositivo) = 0;
};

// For a caller that wants no sound: opens nothing, plays nothing.
class SinSonido : public DispositivoSonido {
public:
    void CierraTodos() override {}
    int16_t Abre(const QString&) override { return 0; }
    void DetieneTodos() override {}
    void Reproduce(int16_t) override {}
};

// The real device, from the sound module in carpetaModulo.
std::unique_ptr<DispositivoSonido> CreaSonidoReal(const QString& carpetaModulo);

// End of the main window's load: close all, then open the four files of the program's directory.
void PreparaSonidos(Definiciones& d, DispositivoSonido& sonido);
// Stops whatever still sounds, then plays wDevice.
void Sonido(DispositivoSonido& sonido, int16_t wDevice);
// End of the main window's unload.
void CierraSonidos(DispositivoSonido& sonido);

} // namespace teselario
