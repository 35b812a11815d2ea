// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "windows1252.h"

#include <array>
#include <cstdint>

namespace teselario {

namespace {

// Bytes 0x80 to 0x9F, where Windows-1252 parts from Latin-1; 0 marks the five bytes it leaves unused.
constexpr std::array<char32_t, 32> Zona80{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Has no byte in the set, so ByteDe turns it into "?".
constexpr char32_t Reemplazo = 0xFFFD;

// "?" is both a real character and the answer for whatever has no byte, so the result alone does
// not tell them apart; CabeEnWindows1252 settles that.
char ByteDe(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<char>(c);
    if (c >= 0xA0 && c <= 0xFF) return static_cast<char>(c);
    // The position in the table gives the byte: U+20AC at index 0 is 0x80, U+0178 at index 31 is
    // 0x9F. Unused entries are skipped, or U+0000 would match the first of them and come out as
    // 0x81.
    for (std::size_t i = 0; i < Zona80.size(); ++i)
        if (Zona80[i] != 0 && Zona80[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

char32_t CaracterDe(unsigned char b) {
    if (b >= 0x20 && b < 0x7F) return b;
    if (b >= 0xA0) return b;
    if (b >= 0x80) return Zona80[b - 0x80] != 0 ? Zona80[b - 0x80] : Reemplazo;
    return Reemplazo;
}

// The lead byte tells the length and each later byte carries six bits. U+20AC takes three: 0xE2,
// 0x82, 0xAC.
void AgregaUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Reads one character at i and moves i past it; a malformed sequence yields U+FFFD and skips one byte.
char32_t LeeUtf8(std::string_view s, std::size_t& i) {
    // i must be below s.size(). Every path moves it at least one byte on, which is what ends the
    // loop in CodificaWindows1252.
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t largo = 0;
    char32_t c = 0, minimo = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        // minimo is the lowest character that needs this length. The bytes 0xC0 0x80 give 0, below
        // 0x80, and are refused further down.
        largo = 2, c = b0 & 0x1F, minimo = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        largo = 3, c = b0 & 0x0F, minimo = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        largo = 4, c = b0 & 0x07, minimo = 0x10000;
    } else {
        ++i;
        return Reemplazo;
    }
    // Checked before the later bytes are read, so a sequence cut short by the end of the text
    // never reads past it.
    if (s.size() - i < largo) {
        ++i;
        return Reemplazo;
    }
    for (std::size_t k = 1; k < largo; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        // Only the lead byte is dropped, so a good character behind it survives: 0xC3 followed by
        // "A" encodes as "?A".
        if ((b & 0xC0) != 0x80) {
            ++i;
            return Reemplazo;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return Reemplazo;
    }
    i += largo;
    return c;
}

} // namespace

// A "?" back from ByteDe means failure unless "?" was what went in.
bool CabeEnWindows1252(char32_t c) {
    return c == U'?' || ByteDe(c) != '?';
}

std::string CodificaWindows1252(std::string_view utf8) {
    std::string bytes;
    // Enough for the whole result: each byte written uses up at least one byte of input.
    bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) bytes += ByteDe(LeeUtf8(utf8, i));
    return bytes;
}

std::string DecodificaWindows1252(std::string_view bytes) {
    std::string utf8;
    // An estimate, not a limit: accented letters take two bytes, but some characters, such as
    // U+20AC, take three and the string then grows.
    utf8.reserve(bytes.size() * 2);
    for (char b : bytes) AgregaUtf8(utf8, CaracterDe(static_cast<unsigned char>(b)));
    return utf8;
}

} // namespace teselario
