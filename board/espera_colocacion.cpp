// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "espera_colocacion.h"

#include "escritorio.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace teselario {

namespace {

// A compositor maps a window within a few screen refreshes of its first frame.
constexpr int PlazoDeColocacion = 500;

} // namespace

EsperaColocacion::EsperaColocacion(QWidget& ventana, std::function<void()> alColocarse)
    : QObject(&ventana), ventana_(ventana), alColocarse_(std::move(alColocarse)) {
    ventana.installEventFilter(this);
    // A widget may have no native window yet; the filter is then put on it at the Show event
    // below.
    if (ventana.windowHandle()) ventana.windowHandle()->installEventFilter(this);
    plazo_.setSingleShot(true);
    plazo_.setInterval(PlazoDeColocacion);
    connect(&plazo_, &QTimer::timeout, this, &EsperaColocacion::Termina);
}

// Runs on showing and on hiding, and stops the timer so that a deadline from an earlier showing
// can't report this one placed.
void EsperaColocacion::Empieza() {
    expuesta_ = false;
    colocada_ = false;
    plazo_.stop();
}

void EsperaColocacion::Termina() {
    plazo_.stop();
    if (colocada_) return;
    // Set before the call, since the board's callback reads Colocada() and would show no
    // companions if it were still false.
    colocada_ = true;
    if (alColocarse_) alColocarse_();
}

bool EsperaColocacion::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == &ventana_) {
        // Spontaneous shows and hides come from the window system and leave the state as it is.
        if (e->type() == QEvent::Show && !e->spontaneous()) {
            if (ventana_.windowHandle()) ventana_.windowHandle()->installEventFilter(this);
            Empieza();
        } else if (e->type() == QEvent::Hide && !e->spontaneous()) {
            Empieza();
        } else if (e->type() == QEvent::WindowActivate && expuesta_) {
            Termina();
        }
        return false;
    }
    if (e->type() == QEvent::Expose && objeto == ventana_.windowHandle() &&
        ventana_.windowHandle()->isExposed()) {
        if (!EnWayland()) {
            Termina();
        } else if (!expuesta_) {
            // Later exposures don't restart the timer: exposed at 0 and again at 300 ms, the wait
            // still ends at 500, not 800.
            expuesta_ = true;
            plazo_.start();
        }
    }
    return false;
}

} // namespace teselario
