// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// One best-time record: three fixed-width, space-filled fields, one byte a character (Windows-1252).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace teselario {

struct RegTiempo {
    std::array<char, 20> Nombre{};
    std::array<char, 8> Tiempo{};
    std::array<char, 5> Movim{};

    friend bool operator==(const RegTiempo&, const RegTiempo&) = default;
};

using TablaMejores = std::array<RegTiempo, 10>;

// The file is nothing but records of the three fields back to back, numbered from 1.
constexpr std::size_t LargoRegistro = 20 + 8 + 5;
constexpr std::size_t CantidadRegistros = 10;
constexpr std::size_t LargoTabla = LargoRegistro * CantidadRegistros;
// Time, a space, name, a space, moves: the columns sit under the window's headings.
constexpr std::size_t LargoLinea = 8 + 1 + 20 + 1 + 5;

// The most moves the five-character field can show; a longer count would read as its first five digits.
constexpr long MovimientosMaximos = 99999;

// What a slot holds when the file has no whole record for it.
RegTiempo RegistroPorDefecto();
bool EsRegistroPorDefecto(const RegTiempo& r);

// nombre is UTF-8 and is stored in Windows-1252; eltiempo is the game's time text.
RegTiempo ArmaRegistro(std::string_view nombre, std::string_view eltiempo, long movimientos);

// The 35 Windows-1252 bytes the best-times window lists for one record.
std::string LineaLista(const RegTiempo& r);

// A record as it stands in the file: bytes 0-19 name, 20-27 time, 28-32 moves.
RegTiempo LeeRegistro(const char* bytes);
void EscribeRegistro(const RegTiempo& r, char* bytes);

} // namespace teselario
