// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The program's sound device: the module that holds the real one, and with it the sound server's client
// library, is loaded only once the board has shown its first frame, so the player sees the game sooner and
// a start without sound pays nothing for it.
#pragma once

#include "dispositivo_sonido.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace teselario {

class SonidoDiferido final : public DispositivoSonido {
public:
    // The module is looked for in carpetaModulo.
    explicit SonidoDiferido(const QString& carpetaModulo);
    ~SonidoDiferido() override;

    // Loads the module a moment after `ventana` has painted for the first time. A play before that loads
    // it at once.
    void CargaTrasPrimerCuadro(QObject& ventana);
    // Loads it now, unless it has been tried already; the files opened until then are opened for real.
    void Carga();
    bool Cargado() const { return real_ != nullptr; }

    void CierraTodos() override;
    // The file is opened for real when the module arrives; until then its place is kept. A file that isn't
    // there at all is known to be silent already.
    int16_t Abre(const QString& archivo) override;
    void DetieneTodos() override;
    void Reproduce(int16_t dispositivo) override;

private:
    QString carpeta_;
    QObject contexto_; // the owner of the timer and of the watch on the window
    bool intentado_ = false;
    std::vector<QString> archivos_;
    std::vector<int16_t> reales_;
    std::unique_ptr<DispositivoSonido> real_;
};

} // namespace teselario
