// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The pictures built into the program that every window may show: its icon and the pointing hand.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace teselario {

// A picture built into the program, read as the format named; a null picture if it is not there.
QPixmap LeeRecurso(const QString& ruta, const char* formato);
// The 16 × 16 and 32 × 32 pictures, for the window system's title bars and task bar.
QIcon IconoAplicacion();
// The 32 × 32 picture of the program's icon, or the application's icon when the picture is not built in.
QPixmap IconoPrograma();
// The pointing hand, hot spot at the tip of the index finger; the desktop's hand when the picture is
// not in the program.
QCursor CursorMano();

} // namespace teselario
