// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The clock window: the play time and the move count of the current game.
#pragma once

#include "companero.h"
#include "definiciones.h"

#include <QLabel>

namespace teselario {

class frmTiempo : public VentanaCompanera {
    Q_OBJECT
public:
    // The labels show the shared state, so a window that comes back shows the current time and count.
    frmTiempo(const Definiciones& d, QWidget* padre);

    // Both values, as a move or a new game leaves them.
    void Actualiza();
    // The time alone: a tick during a slide doesn't count the tile still on its way.
    void MuestraTiempo();

    QLabel* lblTiempo;
    QLabel* lblTextoMovim;
    QLabel* lblMovimientos;

private:
    const Definiciones& d_;
};

} // namespace teselario
