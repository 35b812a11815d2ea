// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "clasificacion.h"

#include "windows1252.h"

#include <algorithm>
#include <numeric>

namespace teselario {

namespace {

constexpr long DiezHoras = 10L * 3600;

bool EsDigito(char c) {
    return c >= '0' && c <= '9';
}

std::string NombreDe(const RegTiempo& r) {
    std::string_view campo(r.Nombre.data(), r.Nombre.size());
    while (!campo.empty() && campo.back() == ' ') campo.remove_suffix(1);
    while (!campo.empty() && campo.front() == ' ') campo.remove_prefix(1);
    return DecodificaWindows1252(campo);
}

} // namespace

std::optional<long> SegundosDeTexto(std::string_view texto) {
    while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
    // Hours have one or two digits and no leading zero; minutes and seconds always two.
    if (texto.size() != 7 && texto.size() != 8) return std::nullopt;
    const std::size_t h = texto.size() - 6;
    if (h == 2 && texto[0] == '0') return std::nullopt;
    for (std::size_t i = 0; i < h; ++i)
        if (!EsDigito(texto[i])) return std::nullopt;
    if (texto[h] != ':' || texto[h + 3] != ':') return std::nullopt;
    for (std::size_t i : {h + 1, h + 2, h + 4, h + 5})
        if (!EsDigito(texto[i])) return std::nullopt;
    if (texto[h + 1] > '5' || texto[h + 4] > '5') return std::nullopt;
    long horas = 0;
    for (std::size_t i = 0; i < h; ++i) horas = horas * 10 + (texto[i] - '0');
    const long minutos = (texto[h + 1] - '0') * 10 + (texto[h + 2] - '0');
    const long segundos = (texto[h + 4] - '0') * 10 + (texto[h + 5] - '0');
    return horas * 3600 + minutos * 60 + segundos;
}

bool EsPeor(const RegTiempo& guardado, std::string_view eltiempo) {
    // "9:59:59" would beat a game of ten hours by duration; an empty slot must not.
    if (EsRegistroPorDefecto(guardado)) return true;
    const std::string_view tiempo(guardado.Tiempo.data(), guardado.Tiempo.size());
    const auto s = SegundosDeTexto(tiempo);
    const auto n = SegundosDeTexto(eltiempo);
    // From ten hours on the text has two hour digits and its order no longer follows the duration.
    // An equal older time still ranks behind the new one, as it does below ten hours.
    if (s && n && (*s >= DiezHoras || *n >= DiezHoras)) return *s >= *n;
    // The trailing space makes an equal older time compare greater, so the new game ranks ahead of it.
    // Characters compare as unsigned bytes, and a text that begins the other is the smaller.
    return tiempo.compare(eltiempo) > 0;
}

int ComparaTiempos(const RegTiempo& a, const RegTiempo& b) {
    // A default slot holds "9:59:59" too, but it stands for no game at all.
    const bool defectoA = EsRegistroPorDefecto(a), defectoB = EsRegistroPorDefecto(b);
    if (defectoA || defectoB) return int(defectoA) - int(defectoB);
    const std::string_view ta(a.Tiempo.data(), a.Tiempo.size()), tb(b.Tiempo.data(), b.Tiempo.size());
    const auto sa = SegundosDeTexto(ta), sb = SegundosDeTexto(tb);
    if (sa && sb) return *sa < *sb ? -1 : *sa > *sb ? 1 : 0;
    if (sa || sb) return sa ? -1 : 1;
    const int c = ta.compare(tb);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

std::array<int, CantidadRegistros> OrdenLista(const TablaMejores& mejores, const ColacionNombres& colacion) {
    std::array<int, CantidadRegistros> orden;
    std::iota(orden.begin(), orden.end(), 0);
    std::array<std::string, CantidadRegistros> nombres;
    for (std::size_t i = 0; i < mejores.size(); ++i) nombres[i] = NombreDe(mejores[i]);
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
        const int c = ComparaTiempos(mejores[a], mejores[b]);
        return c != 0 ? c < 0 : colacion(nombres[a], nombres[b]) < 0;
    });
    return orden;
}

int16_t BuscaLugar(const TablaMejores& mejores, std::string_view eltiempo) {
    int16_t p = FueraDeTabla;
    for (int16_t i = 9; i >= 0; --i)
        if (EsPeor(mejores[i], eltiempo)) p = i;
    return p;
}

int16_t InsertaRegistro(TablaMejores& mejores, const RegTiempo& nuevo, std::string_view eltiempo) {
    // Every slot from the place down moves, not only the worse ones: on a table out of order (a file
    // written by hand, or an older copy that ranked ten-hour games by their text) moving only the worse
    // records would copy one over a better one and lose it. On a table in order it is the same thing.
    const int16_t p = BuscaLugar(mejores, eltiempo);
    if (p == FueraDeTabla) return p;
    for (int16_t i = 8; i >= p; --i) mejores[i + 1] = mejores[i];
    mejores[p] = nuevo;
    return p;
}

} // namespace teselario
