// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// How long one best-times file takes to read and write back: CargaTiempos then GuardaTiempos.
// Prints figures, and the storage they were measured on: almost all of the time is the two flushes of a
// write, so the figure is the disk's more than the program's. The goal is a median under 1 ms.
#include "archivo_tiempos.h"
#include "clasificacion.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

using namespace teselario;

namespace {

double Milisegundos(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A mount point as /proc/self/mounts writes it, with "\040" for a space and the like.
std::string SinEscapes(const std::string& texto) {
    std::string claro;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\\' && i + 3 < texto.size()) {
            claro += static_cast<char>(std::stoi(texto.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            claro += texto[i];
        }
    }
    return claro;
}

// The file system a folder lies on and its device ("ext4 en /dev/vda"): the mount whose point is the
// longest start of the folder's real path.
std::string Almacenamiento(const std::string& carpeta) {
    char real[PATH_MAX];
    if (!realpath(carpeta.c_str(), real)) return "desconocido";
    const std::string ruta = real;
    std::ifstream montajes("/proc/self/mounts");
    std::string linea, mejor;
    std::size_t largo = 0;
    while (std::getline(montajes, linea)) {
        std::istringstream campos(linea);
        std::string dispositivo, punto, tipo;
        if (!(campos >> dispositivo >> punto >> tipo)) continue;
        punto = SinEscapes(punto);
        const bool contiene = ruta == punto || punto == "/" ||
                              (ruta.compare(0, punto.size(), punto) == 0 && ruta[punto.size()] == '/');
        if (contiene && punto.size() >= largo) {
            largo = punto.size();
            mejor = tipo + " en " + SinEscapes(dispositivo);
        }
    }
    if (!mejor.empty()) return mejor;
    struct statfs fs;
    if (statfs(carpeta.c_str(), &fs) != 0) return "desconocido";
    char magia[32];
    std::snprintf(magia, sizeof magia, "tipo 0x%lx", static_cast<unsigned long>(fs.f_type));
    return magia;
}

} // namespace

int main(int argc, char** argv) {
    const int vueltas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    // Beside the program by default, so the figure is the disk the game really writes to.
    std::string carpeta = argc > 2 ? argv[2] : ".";
    std::string plantilla = carpeta + "/bench_tiempos-XXXXXX";
    if (!mkdtemp(plantilla.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    carpeta = plantilla;

    TablaMejores mejores;
    // First use: the file is created with ten defaults; then a few records so it is not all defaults.
    if (!CargaTiempos(carpeta, carpeta, "bench", mejores).Correcto()) return 1;
    for (const char* t : {"0:05:00", "0:07:30", "0:09:00"})
        InsertaRegistro(mejores, ArmaRegistro("Ana", t, 214), t);
    if (!GuardaTiempos(carpeta, "bench", mejores).Correcto()) return 1;

    std::vector<double> ida, carga, guarda;
    ida.reserve(vueltas);
    for (int i = 0; i < vueltas; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        const bool bienCargado = CargaTiempos(carpeta, carpeta, "bench", mejores).Correcto();
        const auto t1 = std::chrono::steady_clock::now();
        const bool bienGuardado = GuardaTiempos(carpeta, "bench", mejores).Correcto();
        const auto t2 = std::chrono::steady_clock::now();
        if (!bienCargado || !bienGuardado) {
            std::fprintf(stderr, "la vuelta %d falló\n", i);
            return 1;
        }
        carga.push_back(Milisegundos(t1 - t0));
        guarda.push_back(Milisegundos(t2 - t1));
        ida.push_back(Milisegundos(t2 - t0));
    }

    auto percentil = [](std::vector<double> v, double q) {
        std::sort(v.begin(), v.end());
        return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
    };
    std::printf("bench_tiempos: %d vueltas en %s (%s)\n", vueltas, carpeta.c_str(),
                Almacenamiento(carpeta).c_str());
    std::printf("  CargaTiempos + GuardaTiempos: mediana %.3f ms, p90 %.3f ms, máximo %.3f ms (meta: mediana "
                "< 1 ms)\n",
                percentil(ida, 0.5), percentil(ida, 0.9), percentil(ida, 1.0));
    std::printf("  CargaTiempos sola:            mediana %.3f ms\n", percentil(carga, 0.5));
    std::printf(
        "  GuardaTiempos sola:           mediana %.3f ms, con sus dos volcados al disco (el archivo antes "
        "del cambio de nombre, su carpeta después)\n",
        percentil(guarda, 0.5));

    // A file grown by hand past its ten records: 2 GB of tail, nearly all hole. Saving must keep the tail
    // and its holes, in a time that follows the few bytes it holds.
    const std::string ruta = ArchivoTiempos(carpeta, "bench");
    const off_t dosGB = off_t(2) << 30;
    const int fd = open(ruta.c_str(), O_WRONLY);
    const bool preparado =
        fd >= 0 && pwrite(fd, "cola", 4, 330) == 4 && pwrite(fd, "fin", 3, 330 + dosGB - 3) == 3;
    if (fd >= 0) close(fd);
    if (!preparado) {
        std::perror("cola dispersa");
        return 1;
    }
    std::vector<double> disperso;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!GuardaTiempos(carpeta, "bench", mejores).Correcto()) return 1;
        disperso.push_back(Milisegundos(std::chrono::steady_clock::now() - t0));
    }
    struct stat st;
    stat(ruta.c_str(), &st);
    std::printf("  GuardaTiempos con 2 GB de cola dispersa: mediana %.3f ms, máximo %.3f ms; %lld bytes de "
                "largo, %lld KB en disco\n",
                percentil(disperso, 0.5), percentil(disperso, 1.0), static_cast<long long>(st.st_size),
                static_cast<long long>(st.st_blocks) / 2);

    unlink(ruta.c_str());
    rmdir(carpeta.c_str());
    return 0;
}
