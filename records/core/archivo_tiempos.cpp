#include "archivo_tiempos.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace teselario {

namespace {

namespace fs = std::filesystem;

// Writing bits are checked as well as access(): a file or folder the player marked read-only stays
// untouched even for a program run with privileges that would ignore the mark.
bool PermiteEscritura(const std::string& ruta, const struct stat& st) {
    return (st.st_mode & 0222) != 0 && access(ruta.c_str(), W_OK) == 0;
}

bool EsCarpetaEscribible(const std::string& ruta) {
    struct stat st;
    return stat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && PermiteEscritura(ruta, st) &&
           access(ruta.c_str(), X_OK) == 0;
}

Motivo MotivoDeLectura(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return Motivo::SinPermisoLectura;
    case EISDIR:
        return Motivo::EsCarpeta;
    case ENOTDIR:
        return Motivo::CarpetaInexistente;
    case ENAMETOOLONG:
        return Motivo::NombreLargo;
    default:
        return Motivo::ErrorLectura;
    }
}

Motivo MotivoDeEscritura(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return Motivo::SinPermisoEscritura;
    case ENOSPC:
    case EDQUOT:
        return Motivo::SinEspacio;
    case ENOENT:
    case ENOTDIR:
        return Motivo::CarpetaInexistente;
    case ENAMETOOLONG:
        return Motivo::NombreLargo;
    case EISDIR:
        return Motivo::EsCarpeta;
    default:
        return Motivo::ErrorEscritura;
    }
}

// Returns the bytes read, fewer only at the end of the file, or -1.
ssize_t LeeHasta(int fd, char* destino, std::size_t cuantos, off_t desde) {
    std::size_t leidos = 0;
    while (leidos < cuantos) {
        const ssize_t n = pread(fd, destino + leidos, cuantos - leidos, desde + static_cast<off_t>(leidos));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        leidos += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(leidos);
}

bool EscribeTodo(int fd, const char* origen, std::size_t cuantos) {
    while (cuantos > 0) {
        const ssize_t n = write(fd, origen, cuantos);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        origen += n;
        cuantos -= static_cast<std::size_t>(n);
    }
    return true;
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

ResultadoTiempos Falla(ResultadoTiempos r, Motivo motivo) {
    r.motivo = motivo;
    return r;
}

} // namespace

const char* DescribeMotivo(Motivo motivo) {
    switch (motivo) {
    case Motivo::Ninguno:
        return "no hubo ningún problema";
    case Motivo::SinPermisoLectura:
        return "no hay permiso para leerlo";
    case Motivo::EsCarpeta:
        return "en su lugar hay una carpeta con ese nombre";
    case Motivo::NoEsArchivo:
        return "no es un archivo común";
    case Motivo::ErrorLectura:
        return "falló la lectura del disco";
    case Motivo::SoloLectura:
        return "el archivo es de solo lectura";
    case Motivo::SinPermisoEscritura:
        return "no hay permiso para escribir en su carpeta";
    case Motivo::SinEspacio:
        return "no queda espacio en el disco";
    case Motivo::CarpetaInexistente:
        return "su carpeta no existe y no se pudo crear";
    case Motivo::NombreLargo:
        return "el nombre del archivo es demasiado largo";
    case Motivo::ErrorEscritura:
        return "falló la escritura en el disco";
    }
    return "falló el acceso al disco";
}

std::string DirectorioRegistros(const std::string& dirPrograma) {
    if (!dirPrograma.empty() && EsCarpetaEscribible(dirPrograma)) return dirPrograma;
    const std::string datos = CarpetaDeDatos();
    // Nowhere better to go: the files stay with the program and a write reports why it failed.
    if (datos.empty()) return dirPrograma;
    const std::string carpeta = (fs::path(datos) / "teselario").string();
    std::error_code error;
    fs::create_directories(carpeta, error);
    return carpeta;
}

std::string ArchivoTiempos(const std::string& carpeta, const std::string& nombreImagen) {
    // With its separators gone the name is one entry of the folder, and ".tlh" keeps it from being "." or
    // "..".
    std::string nombre = nombreImagen;
    for (char& c : nombre)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    return (fs::path(carpeta) / (nombre + ".tlh")).string();
}

int LeeTabla(std::string_view bytes, TablaMejores& mejores) {
    const std::size_t enteros = std::min(bytes.size() / LargoRegistro, CantidadRegistros);
    for (std::size_t i = 0; i < CantidadRegistros; ++i)
        mejores[i] = i < enteros ? LeeRegistro(bytes.data() + i * LargoRegistro) : RegistroPorDefecto();
    return static_cast<int>(enteros);
}

std::string BytesDeTabla(const TablaMejores& mejores) {
    std::string bytes(LargoTabla, ' ');
    for (std::size_t i = 0; i < CantidadRegistros; ++i)
        EscribeRegistro(mejores[i], bytes.data() + i * LargoRegistro);
    return bytes;
}

ResultadoTiempos CargaTiempos(const std::string& carpeta, const std::string& nombreImagen,
                              TablaMejores& mejores) {
    ResultadoTiempos r;
    r.operacion = Operacion::Lectura;
    r.archivo = ArchivoTiempos(carpeta, nombreImagen);

    std::string bytes;
    // Non-blocking, so that a pipe standing under the file's name can't hold the game waiting.
    const int fd = open(r.archivo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) return Falla(r, MotivoDeLectura(errno));
    } else {
        struct stat st;
        Motivo motivo = Motivo::Ninguno;
        if (fstat(fd, &st) != 0)
            motivo = Motivo::ErrorLectura;
        else if (S_ISDIR(st.st_mode))
            motivo = Motivo::EsCarpeta;
        else if (!S_ISREG(st.st_mode))
            motivo = Motivo::NoEsArchivo;
        if (motivo == Motivo::Ninguno) {
            bytes.resize(LargoTabla);
            const ssize_t n = LeeHasta(fd, bytes.data(), LargoTabla, 0);
            if (n < 0)
                motivo = MotivoDeLectura(errno);
            else
                bytes.resize(static_cast<std::size_t>(n));
        }
        close(fd);
        if (motivo != Motivo::Ninguno) return Falla(r, motivo);
    }

    TablaMejores leida;
    const int enteros = LeeTabla(bytes, leida);
    mejores = leida;
    r.tablaLeida = true;
    if (enteros < static_cast<int>(CantidadRegistros)) {
        ResultadoTiempos g = GuardaTiempos(carpeta, nombreImagen, mejores);
        g.tablaLeida = true;
        return g;
    }
    return r;
}

ResultadoTiempos GuardaTiempos(const std::string& carpeta, const std::string& nombreImagen,
                               const TablaMejores& mejores) {
    ResultadoTiempos r;
    r.operacion = Operacion::Escritura;
    r.archivo = ArchivoTiempos(carpeta, nombreImagen);

    mode_t modo = 0644;
    int viejo = -1;
    struct stat st;
    if (stat(r.archivo.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return Falla(r, Motivo::EsCarpeta);
        if (!S_ISREG(st.st_mode)) return Falla(r, Motivo::NoEsArchivo);
        // Renaming over a read-only file would succeed, and silently undo the player's protection.
        if (!PermiteEscritura(r.archivo, st)) return Falla(r, Motivo::SoloLectura);
        modo = st.st_mode & 07777;
        if (st.st_size > static_cast<off_t>(LargoTabla)) {
            viejo = open(r.archivo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            // Without the tail the write would shorten the file.
            if (viejo < 0) return Falla(r, MotivoDeLectura(errno));
        }
    } else if (errno != ENOENT) {
        return Falla(r, MotivoDeEscritura(errno));
    }

    auto cierraViejo = [&] {
        if (viejo >= 0) close(viejo);
    };
    struct stat sc;
    if (stat(carpeta.c_str(), &sc) != 0 || !S_ISDIR(sc.st_mode)) {
        cierraViejo();
        return Falla(r, Motivo::CarpetaInexistente);
    }
    if (!EsCarpetaEscribible(carpeta)) {
        cierraViejo();
        return Falla(r, Motivo::SinPermisoEscritura);
    }

    // The temporary file sits in the same folder, so the rename replaces the old file in one step and a
    // reader finds either the old ten records or the new ones, never a torn file.
    std::string temporal = (fs::path(carpeta) / ".teselario-XXXXXX").string();
    const int fd = mkostemp(temporal.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        cierraViejo();
        return Falla(r, MotivoDeEscritura(error));
    }
    auto abandona = [&](Motivo motivo) {
        close(fd);
        unlink(temporal.c_str());
        cierraViejo();
        return Falla(r, motivo);
    };

    const std::string bytes = BytesDeTabla(mejores);
    if (!EscribeTodo(fd, bytes.data(), bytes.size())) return abandona(MotivoDeEscritura(errno));
    if (viejo >= 0) {
        char trozo[64 * 1024];
        for (off_t desde = static_cast<off_t>(LargoTabla);;) {
            const ssize_t n = LeeHasta(viejo, trozo, sizeof trozo, desde);
            if (n < 0) return abandona(Motivo::ErrorLectura);
            if (n == 0) break;
            if (!EscribeTodo(fd, trozo, static_cast<std::size_t>(n)))
                return abandona(MotivoDeEscritura(errno));
            desde += n;
        }
    }
    fchmod(fd, modo);
    // Flushed before the rename: after a power cut the name must not point at a file whose data never
    // arrived.
    if (fsync(fd) != 0) return abandona(MotivoDeEscritura(errno));
    const int alCerrar = close(fd);
    const int errorAlCerrar = errno;
    cierraViejo();
    if (alCerrar != 0 || rename(temporal.c_str(), r.archivo.c_str()) != 0) {
        const int error = alCerrar != 0 ? errorAlCerrar : errno;
        unlink(temporal.c_str());
        return Falla(r, MotivoDeEscritura(error));
    }
    return r;
}

} // namespace teselario
