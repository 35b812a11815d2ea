// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "ritmo_cuadros.h"

#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace teselario {

namespace {

// The refreshes from the slide's start to frame n's. A frame lasts at least a sixtieth of a second: on a
// faster display frame n waits for the first refresh at or after n / 60 s, so the frames alternate between
// whole refreshes (2 and 3 at 144 Hz) and the move lasts its frames / 60 s; a slower display shows one
// frame per refresh. The allowance keeps a moment that falls exactly on a refresh (every fifth frame at
// 144 Hz) from rounding up to the one after.
int64_t RefrescosHasta(int n, double hz) {
    if (hz <= 60.0) return n;
    return static_cast<int64_t>(std::ceil(n * hz / 60.0 - 1e-6));
}

} // namespace

double PantallaCuadros::Refresco(const QWidget& movil) const {
    const QScreen* pantalla = movil.screen();
    return std::clamp(pantalla ? pantalla->refreshRate() : 60.0, 24.0, 480.0);
}

void PantallaCuadros::Presenta(QWidget& movil, QRect zona) {
    movil.parentWidget()->repaint(zona);
}

void PantallaCuadros::EsperaHasta(qint64 nanosegundos) {
    // The window system goes on being served while the tile moves (no "not responding"), but clicks and
    // keys wait in the queue until the move is over.
    const qint64 falta = nanosegundos - reloj_.nsecsElapsed();
    // Whole milliseconds, rounded down: the next deadline counts from the start, so nothing adds up.
    const int ms = int(falta / 1'000'000);
    if (ms <= 0) return;
    QEventLoop espera;
    QTimer::singleShot(ms, Qt::PreciseTimer, &espera, &QEventLoop::quit);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
}

RitmoCuadros::RitmoCuadros(PantallaCuadros* pantalla) : pantalla_(pantalla ? *pantalla : propia_) {}

int RitmoCuadros::MuestraCuadros(QWidget& movil, const Deslizamiento& des, QPoint inicio) {
    const double hz = pantalla_.Refresco(movil);
    const double refresco = 1e9 / hz;
    const auto momento = [&](int n) { return qint64(std::llround(RefrescosHasta(n, hz) * refresco)); };
    animando_ = true;
    pantalla_.Empieza();
    int cuadros = 0;
    qint64 base = 0;
    for (int16_t pos : des.posiciones) {
        const QRect antes = movil.geometry();
        movil.move(des.horizontal ? QPoint(pos, inicio.y()) : QPoint(inicio.x(), pos));
        ++cuadros;
        if (abreviado_) continue;
        pantalla_.Presenta(movil, antes.united(movil.geometry()));
        // After a stall the schedule starts again from this frame, rather than catching up with frames
        // that would follow one another with no refresh between them.
        const qint64 ahora = pantalla_.Transcurrido();
        if (ahora > base + momento(cuadros)) base = ahora - momento(cuadros - 1);
        pantalla_.EsperaHasta(base + momento(cuadros));
    }
    animando_ = false;
    return cuadros;
}

} // namespace teselario
