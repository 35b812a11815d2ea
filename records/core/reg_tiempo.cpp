// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "reg_tiempo.h"

#include "windows1252.h"

#include <algorithm>
#include <cstring>

namespace teselario {

namespace {

// Text sits at the left. Shorter text keeps the spaces written first as its tail; longer text
// loses what passes N bytes. "Desconocido" in the 20-byte name is 11 letters and 9 spaces.
template <std::size_t N> void LlenaIzquierda(std::array<char, N>& campo, std::string_view texto) {
    campo.fill(' ');
    std::copy_n(texto.begin(), std::min(texto.size(), N), campo.begin());
}

// Text ends at the last byte, so counts line up by their units: 137 in five bytes is two spaces
// and "137". Text longer than N would keep its first N bytes.
template <std::size_t N> void LlenaDerecha(std::array<char, N>& campo, std::string_view texto) {
    campo.fill(' ');
    const std::size_t n = std::min(texto.size(), N);
    std::copy_n(texto.begin(), n, campo.end() - n);
}

// The length is given because a field has no terminating zero; the filling spaces are part of the
// view.
template <std::size_t N> std::string_view VistaDe(const std::array<char, N>& campo) {
    return {campo.data(), N};
}

} // namespace

RegTiempo RegistroPorDefecto() {
    RegTiempo r;
    LlenaIzquierda(r.Nombre, "Desconocido");
    LlenaIzquierda(r.Tiempo, "9:59:59");
    // Blank, not "0": ArmaRegistro writes at least one digit, so no record it builds equals the
    // default one.
    r.Movim.fill(' ');
    return r;
}

bool EsRegistroPorDefecto(const RegTiempo& r) {
    return r == RegistroPorDefecto();
}

RegTiempo ArmaRegistro(std::string_view nombre, std::string_view eltiempo, long movimientos) {
    RegTiempo r;
    // Cut after the conversion: the field counts bytes, and each character became one byte.
    LlenaIzquierda(r.Nombre, CodificaWindows1252(nombre));
    LlenaIzquierda(r.Tiempo, eltiempo);
    // Clamped before it becomes text: -3 is stored as 0 and 120000 as 99999.
    LlenaDerecha(r.Movim, std::to_string(std::clamp(movimientos, 0L, MovimientosMaximos)));
    return r;
}

std::string LineaLista(const RegTiempo& r) {
    std::string linea;
    linea.reserve(LargoLinea);
    linea.append(VistaDe(r.Tiempo))
        .append(1, ' ')
        .append(VistaDe(r.Nombre))
        .append(1, ' ')
        .append(VistaDe(r.Movim));
    return linea;
}

// Needs 33 readable bytes; they are taken as they are, without checking that they form a name, a
// time or a number.
RegTiempo LeeRegistro(const char* bytes) {
    RegTiempo r;
    std::memcpy(r.Nombre.data(), bytes, 20);
    std::memcpy(r.Tiempo.data(), bytes + 20, 8);
    std::memcpy(r.Movim.data(), bytes + 28, 5);
    return r;
}

void EscribeRegistro(const RegTiempo& r, char* bytes) {
    std::memcpy(bytes, r.Nombre.data(), 20);
    std::memcpy(bytes + 20, r.Tiempo.data(), 8);
    std::memcpy(bytes + 28, r.Movim.data(), 5);
}

} // namespace teselario
