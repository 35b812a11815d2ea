// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Another copy of the game, for the tests that need two at once: it stores records through the records
// core as the game does, or holds a table the way a copy in the middle of a record does, until killed.
//   copia_del_juego graba CARPETA ETIQUETA RONDAS POR_RONDA [ESPERA_MS [DESCARGA_MS]]
//   copia_del_juego retiene ARCHIVO
// ESPERA_MS is how long it waits for a copy that holds a table; DESCARGA_MS makes its disk slow, each
// flush taking that long.
#include "nuevo_record.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace teselario;

namespace {

int descargaMs = 0;

} // namespace

// Slow storage: the program's own fsync stands before the C library's, so the records core flushes
// through this one.
extern "C" int fsync(int fd) {
    if (descargaMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(descargaMs));
    return int(syscall(SYS_fsync, fd));
}

int main(int argc, char** argv) {
    const std::string modo = argc > 1 ? argv[1] : "";
    if (modo == "retiene" && argc == 3) {
        const int fd = open(argv[2], O_RDONLY);
        if (fd < 0 || flock(fd, LOCK_EX) != 0) return 2;
        std::puts("listo");
        std::fflush(stdout);
        while (true) pause();
    }
    if (modo != "graba" || argc < 6 || argc > 8) {
        std::fprintf(stderr,
                     "uso: %s graba CARPETA ETIQUETA RONDAS POR_RONDA [ESPERA_MS [DESCARGA_MS]] | retiene "
                     "ARCHIVO\n",
                     argv[0]);
        return 2;
    }
    const std::string carpeta = argv[2], etiqueta = argv[3];
    const int rondas = std::atoi(argv[4]), porRonda = std::atoi(argv[5]);
    const auto espera = argc > 6 ? std::chrono::milliseconds(std::atoi(argv[6])) : EsperaArchivoOcupado;
    descargaMs = argc > 7 ? std::atoi(argv[7]) : 0;
    for (int ronda = 0; ronda < rondas; ++ronda) {
        const TablaDeImagen tabla{carpeta, false, "ronda" + std::to_string(ronda)};
        for (int k = 0; k < porRonda; ++k) {
            TablaMejores mejores;
            const std::string nombre = etiqueta + std::to_string(k);
            const ResultadoRecord r = RegistraRecord(
                tabla, "0:01:00", k, mejores,
                [&] {
                    // The player takes a moment over the name: the other copy may store its record
                    // meanwhile.
                    std::this_thread::sleep_for(std::chrono::microseconds((ronda * 7 + k * 13) % 500));
                    return nombre;
                },
                espera);
            if (r.fin != FinRecord::Guardado) {
                std::fprintf(stderr, "%s en la ronda %d: %s\n", nombre.c_str(), ronda,
                             r.fin == FinRecord::Fallo ? DescribeMotivo(r.archivo).c_str() : "no entró");
                return 1;
            }
        }
    }
    return 0;
}
