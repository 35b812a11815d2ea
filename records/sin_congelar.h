// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Slow work on the records' files without freezing the board: another copy of the game may hold a
// table, or the disk may take seconds to flush one.
#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>

#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace teselario {

// Runs trabajo on a thread of its own and returns its result. Meanwhile this thread goes on serving the
// window system: windows repaint and timers run, but clicks and keys (the close box among them) wait in
// the queue until the work is done, as they do while a tile moves, and a busy pointer says why. trabajo
// must touch nothing this thread uses.
template <class Trabajo> auto SinCongelar(Trabajo trabajo) -> decltype(trabajo()) {
    std::optional<decltype(trabajo())> resultado;
    QEventLoop espera;
    std::thread hilo;
    try {
        hilo = std::thread([&] {
            resultado.emplace(trabajo());
            // Queued, so it also ends a loop that has not started yet.
            QMetaObject::invokeMethod(&espera, &QEventLoop::quit, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the work is still done, on this one.
        return trabajo();
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    hilo.join();
    QApplication::restoreOverrideCursor();
    return std::move(*resultado);
}

} // namespace teselario
