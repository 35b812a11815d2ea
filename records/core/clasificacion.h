// Whether a new time enters the table of ten, and where: the two passes of record entry.
#pragma once

#include "reg_tiempo.h"

#include <cstdint>
#include <optional>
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

// First pass: the lowest slot that is worse than eltiempo, or FueraDeTabla.
int16_t BuscaLugar(const TablaMejores& mejores, std::string_view eltiempo);

// Second pass: nuevo takes the lowest worse slot and the records from there on move one slot down; the
// last one falls out. Returns that place, or FueraDeTabla (then the table is unchanged).
int16_t InsertaRegistro(TablaMejores& mejores, const RegTiempo& nuevo, std::string_view eltiempo);

} // namespace teselario
