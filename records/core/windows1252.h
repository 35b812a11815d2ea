// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Names are kept in Windows-1252, one byte a character, so files from other copies of the game read back
// unchanged; the program itself speaks UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace teselario {

// Every character becomes one byte; one the set can't hold (or a control character, which would break the
// list's columns) becomes "?". Malformed UTF-8 gives one "?" per stray byte.
std::string CodificaWindows1252(std::string_view utf8);

// Whether the character is stored as itself: one of the set's printable characters.
bool CabeEnWindows1252(char32_t c);

// One character per byte, so a field keeps its width on screen; a byte that names no printable
// character reads as U+FFFD.
std::string DecodificaWindows1252(std::string_view bytes);

} // namespace teselario
