// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "escritura_segura.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace teselario {

namespace {

constexpr std::string_view Prefijo = ".teselario.";
// A temporary file named by this prefix and six random characters alone is a write's leftover too.
constexpr std::string_view PrefijoAntiguo = ".teselario-";
constexpr std::size_t Aleatorios = 6; // mkostemp's XXXXXX

int EscribeEn(const FuncionEscritura& escribe, int fd, const char* origen, std::size_t cuantos, off_t en) {
    while (cuantos > 0) {
        const ssize_t n = escribe ? escribe(fd, origen, cuantos, en) : pwrite(fd, origen, cuantos, en);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        origen += n;
        en += n;
        cuantos -= static_cast<std::size_t>(n);
    }
    return 0;
}

bool SonCeros(const char* bytes, std::size_t cuantos) {
    return std::all_of(bytes, bytes + cuantos, [](char c) { return c == 0; });
}

// Copies [desde, hasta) of origen to the same offsets of destino. Zeros are not written: where the file
// system can't say where its holes are, they still stay holes.
ResultadoEscritura CopiaTramo(const FuncionEscritura& escribe, int origen, int destino, off_t desde,
                              off_t hasta) {
    char trozo[64 * 1024];
    while (desde < hasta) {
        const std::size_t cuantos = std::min(static_cast<std::size_t>(hasta - desde), sizeof trozo);
        const ssize_t n = pread(origen, trozo, cuantos, desde);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {errno, true};
        if (n == 0) return {}; // the old file was shortened meanwhile: what it still holds is copied
        const std::size_t leidos = static_cast<std::size_t>(n);
        if (!SonCeros(trozo, leidos))
            if (const int error = EscribeEn(escribe, destino, trozo, leidos, desde)) return {error};
        desde += n;
    }
    return {};
}

// Only the stretches that hold data are read; the holes between them, and after the last, stay holes.
ResultadoEscritura CopiaCola(const FuncionEscritura& escribe, int origen, int destino, off_t desde,
                             off_t largo) {
    while (desde < largo) {
        off_t datos = lseek(origen, desde, SEEK_DATA);
        off_t hueco = largo;
        if (datos < 0) {
            if (errno == ENXIO) break; // nothing but a hole up to the end
            if (errno != EINVAL && errno != EOPNOTSUPP) return {errno, true};
            datos = desde; // no notion of holes here: all of it is read
        } else {
            hueco = lseek(origen, datos, SEEK_HOLE);
            if (hueco < 0) hueco = largo;
        }
        if (datos >= largo) break;
        hueco = std::min(hueco, largo);
        const ResultadoEscritura r = CopiaTramo(escribe, origen, destino, datos, hueco);
        if (!r.Correcto()) return r;
        desde = hueco;
    }
    // The length the old file had, its trailing hole included.
    if (ftruncate(destino, largo) != 0) return {errno};
    return {};
}

bool EsTemporalDe(std::string_view entrada, const std::string& prefijo) {
    const auto de = [&](std::string_view p) {
        return entrada.size() == p.size() + Aleatorios && entrada.substr(0, p.size()) == p;
    };
    return de(prefijo) || de(PrefijoAntiguo);
}

// Gives the temporary file its final name only if nothing holds that name: a table another copy of the
// game has just created must not be replaced by one made without it.
int PonSinReemplazar(const std::string& temporal, const std::string& destino) {
    if (renameat2(AT_FDCWD, temporal.c_str(), AT_FDCWD, destino.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system that can't rename so: a second link is refused as well when the name is taken.
    if (link(temporal.c_str(), destino.c_str()) == 0) {
        unlink(temporal.c_str());
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return errno;
    // Nor links (FAT): only a look just before the rename is left.
    struct stat st;
    if (lstat(destino.c_str(), &st) == 0) return EEXIST;
    return rename(temporal.c_str(), destino.c_str()) == 0 ? 0 : errno;
}

} // namespace

std::string PrefijoTemporal(const std::string& nombre) {
    const std::size_t cabe = NAME_MAX - Prefijo.size() - 1 - Aleatorios;
    return std::string(Prefijo) + nombre.substr(0, cabe) + '.';
}

void BorraTemporalesAbandonados(int carpeta, const std::string& nombre) {
    const int copia = dup(carpeta);
    if (copia < 0) return;
    DIR* dir = fdopendir(copia);
    if (!dir) {
        close(copia);
        return;
    }
    const std::string prefijo = PrefijoTemporal(nombre);
    while (const dirent* e = readdir(dir)) {
        if (!EsTemporalDe(e->d_name, prefijo)) continue;
        const int fd = openat(carpeta, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st, nombrado;
        // A write in progress holds its file locked until the rename; one that was killed holds nothing.
        // The name is checked again once locked: a write that has just renamed its file away no longer
        // owns the name.
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(carpeta, e->d_name, &nombrado, AT_SYMLINK_NOFOLLOW) == 0 &&
            nombrado.st_ino == st.st_ino && nombrado.st_dev == st.st_dev)
            unlinkat(carpeta, e->d_name, 0);
        close(fd);
    }
    closedir(dir);
}

ResultadoEscritura ReemplazaArchivo(const std::string& carpeta, const std::string& nombre,
                                    std::string_view cabeza, mode_t modo, int viejo, off_t largoViejo,
                                    bool soloSiFalta, const FuncionEscritura& escribe) {
    namespace fs = std::filesystem;
    const int dir = open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return {errno};
    BorraTemporalesAbandonados(dir, nombre);

    const std::string destino = (fs::path(carpeta) / nombre).string();
    std::string temporal;
    int fd = -1;
    // Another copy of the program may clear our file away in the instant before it is locked: then the
    // name no longer leads to it, and a fresh one is made.
    for (int intento = 0; intento < 5 && fd < 0; ++intento) {
        temporal = (fs::path(carpeta) / (PrefijoTemporal(nombre) + std::string(Aleatorios, 'X'))).string();
        fd = mkostemp(temporal.data(), O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            close(dir);
            return {error};
        }
        struct stat propio, nombrado;
        if (flock(fd, LOCK_EX) != 0 || fstat(fd, &propio) != 0 || stat(temporal.c_str(), &nombrado) != 0 ||
            propio.st_ino != nombrado.st_ino || propio.st_dev != nombrado.st_dev) {
            close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        close(dir);
        return {EAGAIN};
    }
    auto abandona = [&](ResultadoEscritura r) {
        unlink(temporal.c_str());
        close(fd);
        close(dir);
        return r;
    };

    if (const int error = EscribeEn(escribe, fd, cabeza.data(), cabeza.size(), 0)) return abandona({error});
    if (viejo >= 0 && largoViejo > static_cast<off_t>(cabeza.size())) {
        const ResultadoEscritura r =
            CopiaCola(escribe, viejo, fd, static_cast<off_t>(cabeza.size()), largoViejo);
        if (!r.Correcto()) return abandona(r);
    }
    if (fchmod(fd, modo) != 0) return abandona({errno});
    // Flushed before the rename: after a power cut the name must not lead to a file whose data never
    // arrived. A full disk can also first show here, on file systems that allocate late.
    if (fsync(fd) != 0) return abandona({errno});
    // Renamed while still locked, so no cleaner takes it for abandoned.
    if (const int error = soloSiFalta ? PonSinReemplazar(temporal, destino)
                          : rename(temporal.c_str(), destino.c_str()) == 0 ? 0
                                                                           : errno)
        return abandona({error});
    close(fd);
    // The rename lives in the folder: until the folder reaches the disk a power cut can bring the old
    // table back. The new file is in place whatever this returns, so a failure here is not reported as a
    // failed write.
    fsync(dir);
    close(dir);
    return {};
}

} // namespace teselario
