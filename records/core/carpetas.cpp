// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "carpetas.h"

#include "archivo_tiempos.h"

#include <cstdlib>
#include <filesystem>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace teselario {

namespace {

namespace fs = std::filesystem;

// Anything under the name counts, even a file that can't be read: the player is then told about that
// file, rather than silently played another copy.
bool Existe(const std::string& ruta) {
    struct stat st;
    return lstat(ruta.c_str(), &st) == 0;
}

// A home folder is one that is there: a HOME with a stray newline, or one that names nothing, would have
// the game build a home of its own down to the data folder.
bool EsCasa(const char* ruta) {
    struct stat st;
    return ruta && ruta[0] == '/' && stat(ruta, &st) == 0 && S_ISDIR(st.st_mode);
}

std::string CarpetaDeDatos() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and must be ignored: it would follow the working directory.
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (!EsCasa(home)) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!EsCasa(home)) return {};
    return (fs::path(home) / ".local" / "share").string();
}

bool EsDelJugador(const std::string& ruta) {
    struct stat st;
    return stat(ruta.c_str(), &st) == 0 && st.st_uid == geteuid();
}

// The owner of a file, or -1 when there is none.
uid_t Dueno(const std::string& ruta) {
    struct stat st;
    return lstat(ruta.c_str(), &st) == 0 ? st.st_uid : uid_t(-1);
}

} // namespace

std::string RutaCarpetaDelJugador() {
    const std::string datos = CarpetaDeDatos();
    return datos.empty() ? std::string() : (fs::path(datos) / "teselario").string();
}

std::string CarpetaDelJugador() {
    const std::string carpeta = RutaCarpetaDelJugador();
    if (carpeta.empty()) return {};
    std::error_code error;
    fs::create_directories(carpeta, error);
    return carpeta;
}

bool EsCarpetaEscribible(const std::string& ruta) {
    struct stat st;
    return stat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 0222) != 0 &&
           access(ruta.c_str(), W_OK | X_OK) == 0;
}

std::string DirectorioRegistros(const std::string& dirPrograma, bool instalado) {
    // A folder of another user's is no place for the player's tables, however open it stands.
    if (!instalado && !dirPrograma.empty() && EsCarpetaEscribible(dirPrograma) && EsDelJugador(dirPrograma))
        return dirPrograma;
    const std::string jugador = CarpetaDelJugador();
    // Nowhere better to go: the files stay with the program and a write reports why it failed.
    return jugador.empty() ? dirPrograma : jugador;
}

LugarTiempos UbicaTiempos(const std::string& dirPrograma, bool instalado, const std::string& nombreImagen) {
    if (!instalado && !dirPrograma.empty()) {
        // Once a table has gone to the player's folder it stays the table, even when the program's folder
        // can be written again: reading the old copy beside the program would hide every record saved
        // since.
        const std::string jugador = RutaCarpetaDelJugador();
        if (!jugador.empty() && jugador != dirPrograma && Existe(ArchivoTiempos(jugador, nombreImagen)))
            return {jugador, jugador};
    }
    const std::string carpeta = DirectorioRegistros(dirPrograma, instalado);
    LugarTiempos lugar{carpeta, carpeta};
    // The table beside the program is carried over only when it is the program's own, made by whoever owns
    // the program's folder (or by the player): one planted there by a third user is not the program's.
    const std::string junto = ArchivoTiempos(dirPrograma, nombreImagen);
    struct stat sp;
    if (!instalado && !dirPrograma.empty() && carpeta != dirPrograma &&
        !Existe(ArchivoTiempos(carpeta, nombreImagen)) && Existe(junto) &&
        stat(dirPrograma.c_str(), &sp) == 0 && (Dueno(junto) == sp.st_uid || Dueno(junto) == geteuid()))
        lugar.lectura = dirPrograma;
    return lugar;
}

} // namespace teselario
