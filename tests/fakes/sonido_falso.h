// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// A sound device that plays nothing and writes down every call, in order, for the tests to read.
#pragma once

#include "dispositivo_sonido.h"

#include <QFileInfo>
#include <QStringList>

#include <vector>

namespace teselario {

struct SonidoFalso : DispositivoSonido {
    // "cierra", "abre <path as given>", "reproduce <device>"
    std::vector<QString> llamadas;
    // Only the devices played, in order: what the player would have heard.
    std::vector<int16_t> reproducidos;
    // File names, without folder, whose open fails as a missing file's would.
    QStringList faltan;

    void CierraTodos() override {
        llamadas.push_back(QStringLiteral("cierra"));
        abiertos = 0;
    }
    // The n-th open since the last close gives device n, so the four sounds are 1, 2, 3 and 4 in the
    // order they are opened, and a missing one leaves its number unused.
    int16_t Abre(const QString& archivo) override {
        llamadas.push_back(QStringLiteral("abre ") + archivo);
        ++abiertos;
        return faltan.contains(QFileInfo(archivo).fileName()) ? int16_t{0} : abiertos;
    }
    void Reproduce(int16_t dispositivo) override {
        llamadas.push_back(QStringLiteral("reproduce ") + QString::number(dispositivo));
        reproducidos.push_back(dispositivo);
    }

    // Forgets what happened so far, e.g. the set-up, and keeps the devices open.
    void Olvida() {
        llamadas.clear();
        reproducidos.clear();
    }

private:
    int16_t abiertos = 0;
};

} // namespace teselario
