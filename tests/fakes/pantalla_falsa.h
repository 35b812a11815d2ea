// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// A display for the pace of a slide that a test controls: each frame shown is reported, and nothing
// waits unless the test asks for the real pace.
#pragma once

#include "ritmo_cuadros.h"

#include <QWidget>

#include <algorithm>
#include <functional>

namespace teselario {

struct PantallaFalsa : PantallaCuadros {
    // The board's own screen and clock: frames painted and paced as the program shows them.
    bool espera = false;
    // A display of this refresh rate instead of the screen's; 0 keeps the screen's.
    double hz = 0;
    // Time jumps to each frame's moment instead of being waited for.
    bool relojSimulado = false;
    std::function<void(QPoint)> alMostrarCuadro;

    double Refresco(const QWidget& movil) const override {
        return hz > 0 ? hz : PantallaCuadros::Refresco(movil);
    }
    void Presenta(QWidget& movil, QRect zona) override {
        if (alMostrarCuadro) alMostrarCuadro(movil.pos());
        if (espera) PantallaCuadros::Presenta(movil, zona);
    }
    void Empieza() override {
        simulado_ = 0;
        PantallaCuadros::Empieza();
    }
    qint64 Transcurrido() const override {
        return relojSimulado ? simulado_ : PantallaCuadros::Transcurrido();
    }
    void EsperaHasta(qint64 nanosegundos) override {
        if (relojSimulado)
            simulado_ = std::max(simulado_, nanosegundos);
        else if (espera)
            PantallaCuadros::EsperaHasta(nanosegundos);
    }

private:
    qint64 simulado_ = 0;
};

} // namespace teselario
