// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Where a window opens: alone on the screen, beside another or centred on it. A position is that of the
// outer frame, title bar included, as the window manager draws it.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace teselario {

void CentraEnPantalla(QWidget& ventana);
// The free area (the screen without its panels) of the screen at `cerca`, or of the window's screen.
QRect AreaLibre(const QWidget& ventana, QPoint cerca);

// The window manager's frame around the window's client area; none until it has framed the window, and
// none when no window manager runs.
QMargins MargenesDeMarco(const QWidget& ventana);
// The frame the window has, or will have with the margins given.
QRect MarcoPrevisto(const QWidget& ventana, const QMargins& margenes);
// The top-left corner that puts the frame on the screen's free area, moved as little as it can be; the
// title bar comes first when the frame is larger than the area.
QPoint DentroDelArea(const QRect& marco, const QRect& area);
// Puts the window's frame at the corner given, kept on its screen, and says where that was: a window
// manager may frame the window later, and place it only then.
QPoint ColocaMarco(QWidget& ventana, QPoint esquina, const QMargins& margenes);
// A dialog opens centred on the window it belongs to, or on the screen when it belongs to none.
void CentraSobre(QWidget& dialogo, const QWidget* ventana);

// Where a large dialog's frame opens against a window and the windows that stand with it (`juego`, the
// window's frame among them), all within the free area: centred on the window where it fits there; else
// beside them, as near the window's centre as there is room for, covering none of them; else centred on
// the area.
QPoint LugarDelDialogo(QSize dialogo, const QRect& ventana, const QRect& juego, const QRect& area);
// Opens the dialog there against the window it belongs to and, when that window is ConCompaneros, the
// companions it has on the screen.
void ColocaJuntoAlJuego(QWidget& dialogo, const QWidget& ventana);

} // namespace teselario
