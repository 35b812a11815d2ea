// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Whether a new time enters the table of ten, and where: the two passes of record entry; and the order
// the table is listed in.
#pragma once

#include "reg_tiempo.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace teselario {

// The slot number that means "nowhere".
constexpr int16_t FueraDeTabla = 10;

// Seconds of a time text "h:nn:ss" as the clock writes it, trailing spaces allowed; nothing for any other
// text.
std::optional<long> SegundosDeTexto(std::string_view texto);

// Whether the stored record ranks behind a game of time eltiempo.
bool EsPeor(const RegTiempo& guardado, std::string_view eltiempo);

// How two stored records stand by their times alone, for listing the table: by duration, a time the clock
// could not have written after every real one, the empty slots last. Negative when a comes first, 0 when
// the times tie and the names must decide.
int ComparaTiempos(const RegTiempo& a, const RegTiempo& b);

// How two names (UTF-8, without their filling spaces) stand in the list: negative when a comes first.
using ColacionNombres = std::function<int(const std::string& a, const std::string& b)>;

// The slots in the order the best-times window lists them: by time, as the table ranks them, and equal
// times by name under the collation handed in. The slot order alone would not do: an equal time entered
// later stands higher in the table.
std::array<int, CantidadRegistros> OrdenLista(const TablaMejores& mejores, const ColacionNombres& colacion);

// First pass: the lowest slot that is worse than eltiempo, or FueraDeTabla.
int16_t BuscaLugar(const TablaMejores& mejores, std::string_view eltiempo);

// Second pass: nuevo takes the lowest worse slot and the records from there on move one slot down; the
// last one falls out. Returns that place, or FueraDeTabla (then the table is unchanged).
int16_t InsertaRegistro(TablaMejores& mejores, const RegTiempo& nuevo, std::string_view eltiempo);

} // namespace teselario
