#include "carpetas.h"

#include "archivo_tiempos.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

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

bool TieneDatos(const std::string& carpeta) {
    return Existe((fs::path(carpeta) / "default.tlr").string());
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

std::string CarpetaDeDatos() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and must be ignored: it would follow the working directory.
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || home[0] != '/') return {};
    return (fs::path(home) / ".local" / "share").string();
}

} // namespace

CarpetasPrograma UbicaPrograma(const std::string& dirEjecutable, const RutasInstaladas& rutas) {
    CarpetasPrograma c;
    const std::string propia = Normal(dirEjecutable);
    if (TieneDatos(propia)) {
        c.datos = propia;
        c.modulos = propia;
        return c;
    }
    c.instalado = true;
    c.modulos = Relativa(propia, rutas.modulos);
    c.datos = Relativa(propia, rutas.datos);
    if (TieneDatos(c.datos)) return c;
    for (const std::string& carpeta : CarpetasDeDatosDelSistema()) {
        if (TieneDatos(carpeta)) {
            c.datos = carpeta;
            return c;
        }
    }
    return c;
}

std::string CarpetaDelJugador() {
    const std::string datos = CarpetaDeDatos();
    if (datos.empty()) return {};
    const std::string carpeta = (fs::path(datos) / "teselario").string();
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
    if (!instalado && !dirPrograma.empty() && EsCarpetaEscribible(dirPrograma)) return dirPrograma;
    const std::string jugador = CarpetaDelJugador();
    // Nowhere better to go: the files stay with the program and a write reports why it failed.
    return jugador.empty() ? dirPrograma : jugador;
}

LugarTiempos UbicaTiempos(const std::string& dirPrograma, bool instalado, const std::string& nombreImagen) {
    const std::string carpeta = DirectorioRegistros(dirPrograma, instalado);
    LugarTiempos lugar{carpeta, carpeta};
    if (!instalado && !dirPrograma.empty() && carpeta != dirPrograma &&
        !Existe(ArchivoTiempos(carpeta, nombreImagen)) && Existe(ArchivoTiempos(dirPrograma, nombreImagen)))
        lugar.lectura = dirPrograma;
    return lugar;
}

} // namespace teselario
