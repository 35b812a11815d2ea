// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The clicks that solve the board the program shows at start with TESELARIO_SEMILLA=n, for the checks that
// finish a game in the real program.
//   guia_solucion [--flechas] SEMILLA
// Prints one cell index per line, in the order to click, or with --flechas the arrow key of each single
// move (xdotool's names: Left, Right, Up, Down); on stderr a summary with the number of single moves the
// clicks make. Exit status 1 when the clicks would not solve the board, 2 on bad arguments.
#include "partida.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace teselario;

namespace {

// The arrow that makes a single move: the key names the way the tile travels.
const char* FlechaDe(const Movida& m) {
    if (m.destino == m.origen + 1) return "Right";
    if (m.destino == m.origen - 1) return "Left";
    return m.destino > m.origen ? "Down" : "Up";
}

} // namespace

int main(int argc, char** argv) {
    const bool conFlechas = argc == 3 && std::strcmp(argv[1], "--flechas") == 0;
    if (argc != 2 && !conFlechas) {
        std::fprintf(stderr, "uso: %s [--flechas] SEMILLA\n", argv[0]);
        return 2;
    }
    const char* textoSemilla = argv[argc - 1];
    char* fin = nullptr;
    errno = 0;
    const unsigned long long semilla = std::strtoull(textoSemilla, &fin, 10);
    if (errno != 0 || fin == textoSemilla || *fin != '\0' || textoSemilla[0] == '-') {
        std::fprintf(stderr, "la semilla «%s» no es un número natural\n", textoSemilla);
        return 2;
    }

    // The start-up board as the program's load step makes it: solved, then shuffled with the seeded
    // generator. Undoing each step of the blank's path is a click on the place it stood before.
    Rompecabezas inicial;
    PonOrdenado(inicial);
    GeneradorUniforme generador(semilla);
    std::vector<int16_t> lugares;
    Mezclar(inicial, std::ref(generador), lugares);
    if (EstaOrdenado(inicial)) {
        // The program would end such a game only at a click that moves nothing.
        std::fprintf(stderr, "la semilla %llu deja el tablero ordenado: elija otra\n", semilla);
        return 1;
    }

    // The clicks, checked on a copy of the start-up board as the program plays them.
    std::vector<int16_t> clics(lugares.rbegin() + 1, lugares.rend());
    Partida p;
    if (!p.EmpiezaCon(inicial.Fichas)) {
        std::fprintf(stderr, "la mezcla no dejó un tablero de 30 piezas\n");
        return 1;
    }
    std::vector<std::string> flechas;
    for (std::size_t k = 0; k < clics.size(); ++k) {
        const Movidas m = p.MovidasDeClic(clics[k]);
        if (m.cantidad == 0) {
            std::fprintf(stderr, "el clic %zu, en la celda %d, no mueve nada\n", k + 1, clics[k]);
            return 1;
        }
        for (const Movida& mv : m) {
            if (!p.Juega(mv)) {
                std::fprintf(stderr, "el juego no admite la movida %d -> %d\n", mv.origen, mv.destino);
                return 1;
            }
            flechas.emplace_back(FlechaDe(mv));
        }
        // A shuffle that came back to the solved board on its way is solved there too: the game ends at
        // that click and the clicks after it would never be played.
        if (p.CompruebaFin()) {
            clics.resize(k + 1);
            break;
        }
    }
    if (!p.Terminado()) {
        std::fprintf(stderr, "los clics no dejan el tablero ordenado\n");
        return 1;
    }

    if (conFlechas)
        for (const std::string& f : flechas) std::printf("%s\n", f.c_str());
    else
        for (int16_t c : clics) std::printf("%d\n", c);
    std::fprintf(stderr, "semilla %llu: %zu clics, %ld movidas\n", semilla, clics.size(), p.Movimientos());
    return 0;
}
