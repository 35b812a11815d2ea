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

int RitmoCuadros::MuestraCuadros(QWidget& movil, const Deslizamiento& des, QPoint inicio) {
    QScreen* pantalla = movil.screen();
    const double hz = refrescoSimulado_ > 0
                          ? refrescoSimulado_
                          : std::clamp(pantalla ? pantalla->refreshRate() : 60.0, 24.0, 480.0);
    const double refresco = 1e9 / hz;
    const auto momento = [&](int n) { return qint64(std::llround(RefrescosHasta(n, hz) * refresco)); };
    animando_ = true;
    reloj_.start();
    simulado_ = 0;
    int cuadros = 0;
    qint64 base = 0;
    for (int16_t pos : des.posiciones) {
        const QRect antes = movil.geometry();
        movil.move(des.horizontal ? QPoint(pos, inicio.y()) : QPoint(inicio.x(), pos));
        ++cuadros;
        if (alMostrarCuadro) alMostrarCuadro(movil.pos());
        if (!espera_ || abreviado_) continue;
        // Painted now, inside the frame: the next frame is not computed before this one is on the screen.
        movil.parentWidget()->repaint(antes.united(movil.geometry()));
        // After a stall the schedule starts again from this frame, rather than catching up with frames
        // that would follow one another with no refresh between them.
        if (Transcurrido() > base + momento(cuadros)) base = Transcurrido() - momento(cuadros - 1);
        EsperaHasta(base + momento(cuadros));
    }
    animando_ = false;
    return cuadros;
}

void RitmoCuadros::EsperaHasta(qint64 nanosegundos) {
    if (simulaReloj_) {
        simulado_ = std::max(simulado_, nanosegundos);
        return;
    }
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

} // namespace teselario
