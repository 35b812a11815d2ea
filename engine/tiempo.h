// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The game clock's value and its text "h:nn:ss".
#pragma once

#include <string>

namespace teselario {

// A date-time value counts days; one tick of the clock adds the double nearest to one second.
constexpr double UnSegundo = 1.1574074074074073e-05;

// The longest time the 8-character time field of a best-times record can hold.
constexpr long SegundosMaximos = 99L * 3600 + 59 * 60 + 59;

long SegundosDe(double tiempoJuego);
// One tick of the clock; it stands still at 99:59:59 rather than write a text the records can't hold.
double SumaSegundo(double tiempoJuego);
// Hours without a leading zero, minutes and seconds with two digits; hours go on past 24.
std::string TextoTiempo(double tiempoJuego);

} // namespace teselario
