// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "ubica_programa.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include <sys/stat.h>

namespace teselario {

namespace {

namespace fs = std::filesystem;

// Anything under the name counts, even a file that can't be read: the player is then told about that
// file, rather than silently played another copy.
bool TieneDatos(const std::string& carpeta) {
    struct stat st;
    return lstat((fs::path(carpeta) / "default.tlr").c_str(), &st) == 0;
}

// "a/b/../c/" becomes "a/c": the program's directory is shown in messages and has no trailing separator.
std::string Normal(const fs::path& ruta) {
    std::string s = ruta.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string Relativa(const std::string& desde, const std::string& ruta) {
    return Normal(fs::path(desde) / ruta);
}

// $XDG_DATA_DIRS, or its default; a relative entry is invalid and would follow the working directory.
std::vector<std::string> CarpetasDeDatosDelSistema() {
    const char* valor = std::getenv("XDG_DATA_DIRS");
    const std::string lista = valor && valor[0] ? valor : "/usr/local/share/:/usr/share/";
    std::vector<std::string> carpetas;
    std::size_t desde = 0;
    while (desde <= lista.size()) {
        const std::size_t hasta = std::min(lista.find(':', desde), lista.size());
        const std::string una = lista.substr(desde, hasta - desde);
        if (!una.empty() && una[0] == '/') carpetas.push_back(Normal(fs::path(una) / "teselario"));
        desde = hasta + 1;
    }
    return carpetas;
}

} // namespace

CarpetasPrograma UbicaPrograma(const std::string& dirEjecutable, const std::string& datosInstalados) {
    CarpetasPrograma c;
    const std::string propia = Normal(dirEjecutable);
    if (TieneDatos(propia)) {
        c.datos = propia;
        return c;
    }
    c.instalado = true;
    c.datos = Relativa(propia, datosInstalados);
    if (TieneDatos(c.datos)) return c;
    for (const std::string& carpeta : CarpetasDeDatosDelSistema()) {
        if (TieneDatos(carpeta)) {
            c.datos = carpeta;
            return c;
        }
    }
    return c;
}

} // namespace teselario
