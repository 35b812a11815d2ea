// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The four slide sounds: a soft tone under a short filtered swish, each direction with its own pan and
// pitch travel, written as plain 16-bit PCM wave files.
#include "recursos.h"
#include "wav_pcm.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace generador {

namespace {

constexpr int Muestreo = 44100;
constexpr int Canales = 2;
constexpr double Pi = std::numbers::pi;

struct Receta {
    double duracion;                   // seconds; kept short, as the next tile's sound cuts it off
    double panDesde, panHasta;         // 0 is the left speaker, 1 the right one
    double tonoDesde, tonoHasta;       // Hz
    double sopladoDesde, sopladoHasta; // centre of the swish's band, Hz
};

Receta RecetaDe(Sentido s) {
    switch (s) {
    case Sentido::IzqDer:
        return {0.170, 0.12, 0.88, 494.0, 659.0, 1300.0, 3000.0};
    case Sentido::DerIzq:
        return {0.170, 0.88, 0.12, 659.0, 494.0, 3000.0, 1300.0};
    case Sentido::ArrAba:
        return {0.200, 0.50, 0.50, 698.0, 349.0, 2600.0, 700.0};
    case Sentido::AbaArr:
        return {0.200, 0.50, 0.50, 349.0, 698.0, 700.0, 2600.0};
    }
    return {};
}

// A raised-cosine edge: the slope is zero at both ends, so neither the start nor the cut-off clicks.
double Borde(double x) {
    return x <= 0.0 ? 0.0 : x >= 1.0 ? 1.0 : 0.5 - 0.5 * std::cos(Pi * x);
}

// Pitch and band travel evenly in octaves, which the ear hears as an even glide.
double Geometrica(double desde, double hasta, double u) {
    return desde * std::pow(hasta / desde, u);
}

// A band-pass biquad whose centre moves every sample; its state carries across the changes.
class PasaBanda {
public:
    double Filtra(double x, double centro, double q) {
        const double w0 = 2.0 * Pi * centro / Muestreo;
        const double alfa = std::sin(w0) / (2.0 * q);
        const double a0 = 1.0 + alfa;
        const double y = (alfa * x - alfa * x2_ + 2.0 * std::cos(w0) * y1_ - (1.0 - alfa) * y2_) / a0;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

} // namespace

QByteArray GeneraSonido(Sentido sentido) {
    const Receta r = RecetaDe(sentido);
    const int n = static_cast<int>(r.duracion * Muestreo);
    const double entrada = 0.008 * Muestreo;
    const double salida = 0.045 * Muestreo;
    Azar azar(0x7e5e1a00u + static_cast<uint32_t>(sentido));
    // Two stages, so the swish stays a soft band and no hiss reaches the top of the range.
    PasaBanda banda, banda2;

    std::vector<double> mezcla(static_cast<size_t>(n) * Canales);
    double fase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / (n - 1);
        const double t = static_cast<double>(i) / Muestreo;
        // Both edges reach exactly zero on the first and the last sample.
        const double borde = Borde(i / entrada) * Borde((n - 1 - i) / salida);

        fase += 2.0 * Pi * Geometrica(r.tonoDesde, r.tonoHasta, u) / Muestreo;
        const double tono = (std::sin(fase) + 0.15 * std::sin(2.0 * fase)) * std::exp(-t / 0.085);

        const double ruido = azar.Entre(-1.0, 1.0);
        const double centro = Geometrica(r.sopladoDesde, r.sopladoHasta, u);
        const double soplado =
            banda2.Filtra(banda.Filtra(ruido, centro, 1.4), centro, 1.4) * std::pow(std::sin(Pi * u), 1.3);

        const double v = borde * (0.5 * tono + 3.2 * soplado);
        const double pan = r.panDesde + (r.panHasta - r.panDesde) * (0.5 - 0.5 * std::cos(Pi * u));
        mezcla[2 * i] = v * std::cos(pan * Pi / 2.0);
        mezcla[2 * i + 1] = v * std::sin(pan * Pi / 2.0);
    }

    // Peaks at -12 dBFS: heard hundreds of times a game, it must never be louder than the click itself.
    double pico = 0.0;
    for (double v : mezcla) pico = std::max(pico, std::abs(v));
    const double escala = 32767.0 * std::pow(10.0, -12.0 / 20.0) / pico;
    std::vector<int16_t> muestras(mezcla.size());
    std::transform(mezcla.begin(), mezcla.end(), muestras.begin(),
                   [escala](double v) { return static_cast<int16_t>(std::lround(v * escala)); });
    return teselario::wav::WavPcm16(muestras, Canales, Muestreo);
}

} // namespace generador
