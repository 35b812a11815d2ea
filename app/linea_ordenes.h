// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// What the program is told when it starts: at most one picture to play, a path or a "file:" URI, as a
// file manager's "Open with" hands it over; or a request for help or the version.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace teselario {

struct LineaOrdenes {
    QString imagen;            // absolute; empty when none was named
    std::optional<int> salida; // set: the program ends at once with this status
    QString texto;             // printed before it ends: to standard output with 0, to errors otherwise
};

// `argumentos` without the program's own name; a relative path is taken from `carpetaActual`.
LineaOrdenes LeeLineaOrdenes(const QStringList& argumentos, const QString& carpetaActual);

} // namespace teselario
