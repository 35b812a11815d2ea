// The clicks that solve the board the program shows at start with TESELARIO_SEMILLA=n, for the checks that
// finish a game in the real program.
//   guia_solucion [--flechas] SEMILLA
// Prints one cell index per line, in the order to click, or with --flechas the arrow key of each single
// move (xdotool's names: Left, Right, Up, Down); on stderr a summary with the number of single moves the
// clicks make. Exit status 1 when the clicks would not solve the board, 2 on bad arguments.
#include "jugadas.h"
#include "mezcla.h"
#include "rompecabezas.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace teselario;

namespace {

// The start-up board as the program's load step makes it: solved, then shuffled with the seeded generator.
// Every draw is kept, since the shuffle tells nobody which of them it took.
Rompecabezas MezclaComoAlArrancar(uint64_t semilla, std::vector<float>& sorteos) {
    Rompecabezas r;
    r.Filas = 5;
    r.Columnas = 6;
    PonOrdenado(r);
    GeneradorUniforme generador(semilla);
    Mezclar(r, [&] {
        const float v = generador();
        sorteos.push_back(v);
        return v;
    });
    return r;
}

// Replays the draws the way the shuffle reads them and returns every place the blank stood, from the
// corner of the solved board to the corner it walks home to. Undoing each step is a click on the place
// the blank stood before it.
std::vector<int16_t> LugaresDelLibre(const std::vector<float>& sorteos, Rompecabezas& r) {
    PonOrdenado(r);
    int16_t libre = Libre(r);
    std::vector<int16_t> lugares{libre};
    int aceptadas = 0;
    for (float v : sorteos) {
        if (aceptadas == MovidasDeMezcla) {
            std::fprintf(stderr, "la mezcla sacó más números de los que usó\n");
            std::exit(1);
        }
        const auto pick = static_cast<int16_t>(static_cast<double>(v) * 30.0);
        const Movidas movidas = CalculaMovidas(r, pick, libre);
        if (movidas.cantidad == 0) continue;
        for (const Movida& m : movidas) MueveFichaMezclando(r, m.origen, m.destino);
        libre = pick;
        lugares.push_back(libre);
        ++aceptadas;
    }
    if (aceptadas != MovidasDeMezcla) {
        std::fprintf(stderr, "la mezcla repetida aceptó %d movidas, no %d\n", aceptadas, MovidasDeMezcla);
        std::exit(1);
    }
    // The walk home: to the end of the row, then down the last column; each leg is one line.
    const int16_t finFila = static_cast<int16_t>(libre + (r.Columnas - 1) - (libre % r.Columnas));
    const int16_t rincon = static_cast<int16_t>(r.Filas * r.Columnas - 1);
    LlevaLibreAlRincon(r, libre);
    if (finFila != libre) lugares.push_back(finFila);
    if (rincon != finFila) lugares.push_back(rincon);
    return lugares;
}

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

    std::vector<float> sorteos;
    const Rompecabezas inicial = MezclaComoAlArrancar(semilla, sorteos);
    Rompecabezas repetido;
    const std::vector<int16_t> lugares = LugaresDelLibre(sorteos, repetido);
    if (repetido.Fichas != inicial.Fichas) {
        std::fprintf(stderr, "la mezcla repetida no da el tablero del programa\n");
        return 1;
    }
    if (EstaOrdenado(inicial)) {
        // The program would end such a game only at a click that moves nothing.
        std::fprintf(stderr, "la semilla %llu deja el tablero ordenado: elija otra\n", semilla);
        return 1;
    }

    // The clicks, checked on a copy of the start-up board as the program plays them.
    std::vector<int16_t> clics(lugares.rbegin() + 1, lugares.rend());
    Rompecabezas r = inicial;
    long movidas = 0;
    std::vector<std::string> flechas;
    for (std::size_t k = 0; k < clics.size(); ++k) {
        const Movidas m = CalculaMovidas(r, clics[k], Libre(r));
        if (m.cantidad == 0) {
            std::fprintf(stderr, "el clic %zu, en la celda %d, no mueve nada\n", k + 1, clics[k]);
            return 1;
        }
        for (const Movida& mv : m) {
            MueveFichaMezclando(r, mv.origen, mv.destino);
            flechas.emplace_back(FlechaDe(mv));
        }
        movidas += m.cantidad;
        // A shuffle that came back to the solved board on its way is solved there too: the game ends at
        // that click and the clicks after it would never be played.
        if (EstaOrdenado(r)) {
            clics.resize(k + 1);
            break;
        }
    }
    if (!EstaOrdenado(r)) {
        std::fprintf(stderr, "los clics no dejan el tablero ordenado\n");
        return 1;
    }

    if (conFlechas)
        for (const std::string& f : flechas) std::printf("%s\n", f.c_str());
    else
        for (int16_t c : clics) std::printf("%d\n", c);
    std::fprintf(stderr, "semilla %llu: %zu clics, %ld movidas\n", semilla, clics.size(), movidas);
    return 0;
}
