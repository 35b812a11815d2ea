// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// What the asset generator makes: each picture or sound, painted or synthesised from fixed numbers only.
#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <random>

namespace generador {

// A seeded source that gives the same numbers on every machine: std::mt19937 is fully specified, the
// standard distributions are not, so the mapping to a range is our own.
class Azar {
public:
    explicit Azar(uint32_t semilla) : motor_(semilla) {}
    double Unidad() { return motor_() / 4294967296.0; }
    double Entre(double desde, double hasta) { return desde + (hasta - desde) * Unidad(); }
    int Entero(int desde, int hasta) { return desde + static_cast<int>(Unidad() * (hasta - desde + 1)); }

private:
    std::mt19937 motor_;
};

QImage PintaPaisaje();
QImage PintaFondo();
QImage PintaIcono(int lado);
// The same icon for the desktop's menus, at any size from 22 pixels up, and as SVG.
QImage PintaIconoEscritorio(int lado);
QByteArray EscribeSvgIcono();
QImage PintaMano();
// An indexed picture of at most 16 colours as a 4-bit PNG; transparency comes from the colours' alpha.
QByteArray EscribePng16(const QImage& indexada);

enum class Sentido { IzqDer, DerIzq, ArrAba, AbaArr };
QByteArray GeneraSonido(Sentido sentido);

} // namespace generador
