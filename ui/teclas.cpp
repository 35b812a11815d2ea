// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "teclas.h"

#include <QKeyEvent>

namespace teselario {

int16_t CodigoTecla(const QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return TeclaEscape;
    const QString t = e->text();
    return t.isEmpty() ? 0 : static_cast<int16_t>(t.at(0).unicode());
}

int16_t CodigoFlecha(const QKeyEvent* e) {
    // Held with Alt, Ctrl or the logo key an arrow is another key, the menus', the desktop's or a screen
    // reader's, and slides nothing.
    if (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return 0;
    switch (e->key()) {
    case Qt::Key_Left:
        return TeclaIzquierda;
    case Qt::Key_Up:
        return TeclaArriba;
    case Qt::Key_Right:
        return TeclaDerecha;
    case Qt::Key_Down:
        return TeclaAbajo;
    default:
        return 0;
    }
}

} // namespace teselario
