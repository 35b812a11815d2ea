// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// What the window manager is told of a window that belongs to the board, in the window's properties,
// which the toolkit has no words for. Each is written as the window is about to be shown, before the
// window manager takes it in: the window manager reads them only then, and drops its state when it lets
// the window go. Off X11 they do nothing.
#pragma once

class QWidget;

namespace teselario {

// The window stays out of the task bar and the pager: the player finds the game there once, by its board.
void FueraDeLaBarraDeTareas(QWidget& ventana);

// A window of fixed size that is never minimised or maximised on its own (a companion, a dialog, the
// closing screen): no minimise or maximise box, and no such item in the window manager's menu, also under
// a window manager that goes by the window's type for that rather than by its hints.
void QuitaMinimizarYMaximizar(QWidget& ventana);

} // namespace teselario
