// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// What the game asks of a sound device: close all, open a file as a device, play one from its start. The
// real one is a client of the sound server; tests hand in fakes.
#pragma once

#include <QString>

#include <cstdint>

namespace teselario {

class DispositivoSonido {
public:
    virtual ~DispositivoSonido() = default;
    // Cuts off whatever sounds and forgets every device.
    virtual void CierraTodos() = 0;
    // The device of the file, or 0 when it doesn't open: that direction stays silent.
    virtual int16_t Abre(const QString& archivo) = 0;
    // Stops whatever still sounds, then plays `dispositivo` from its start, and returns at once: at most
    // one sound is heard at a time. Device 0 only stops.
    virtual void Reproduce(int16_t dispositivo) = 0;
};

// For a caller that wants no sound: opens nothing, plays nothing.
class SinSonido : public DispositivoSonido {
public:
    void CierraTodos() override {}
    int16_t Abre(const QString&) override { return 0; }
    void Reproduce(int16_t) override {}
};

} // namespace teselario
