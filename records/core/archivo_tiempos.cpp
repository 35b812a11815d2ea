#include "archivo_tiempos.h"

#include "carpetas.h"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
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

// What stands under the file's name when it is not a plain file. A link is refused, not followed: it
// could lead the table's bytes out of any file on the system, or a write over whatever it names.
Motivo MotivoDeTipo(mode_t modo) {
    if (S_ISREG(modo)) return Motivo::Ninguno;
    if (S_ISDIR(modo)) return Motivo::EsCarpeta;
    if (S_ISLNK(modo)) return Motivo::EsEnlace;
    if (S_ISFIFO(modo)) return Motivo::EsTuberia;
    if (S_ISCHR(modo) || S_ISBLK(modo)) return Motivo::EsDispositivo;
    return Motivo::NoEsArchivo;
}

bool MismoArchivo(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens the plain file that lstat found as `visto`, never following a link; -1 with errno, or with
// *motivo set when something else took its place meanwhile.
int AbreComun(const std::string& ruta, const struct stat& visto, Motivo* motivo) {
    // Non-blocking, so that a pipe put under the name in the meantime can't hold the game waiting.
    const int fd = open(ruta.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP) *motivo = Motivo::EsEnlace;
        return -1;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !MismoArchivo(st, visto)) {
        // Swapped for something else between the look and the open: named for what it is now, if it can be.
        const Motivo m = MotivoDeTipo(st.st_mode);
        *motivo = m != Motivo::Ninguno ? m : Motivo::ErrorLectura;
        close(fd);
        return -1;
    }
    return fd;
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
        return "es una carpeta, no un archivo común";
    case Motivo::EsEnlace:
        return "es un enlace simbólico, no un archivo común";
    case Motivo::EsTuberia:
        return "es una tubería (FIFO), no un archivo común";
    case Motivo::EsDispositivo:
        return "es un dispositivo, no un archivo común";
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
    return CargaTiempos(carpeta, carpeta, nombreImagen, mejores);
}

ResultadoTiempos CargaTiempos(const std::string& carpeta, const std::string& carpetaEscritura,
                              const std::string& nombreImagen, TablaMejores& mejores) {
    ResultadoTiempos r;
    r.operacion = Operacion::Lectura;
    r.archivo = ArchivoTiempos(carpeta, nombreImagen);

    std::string bytes;
    // The name is looked at before anything is opened: opening a device can already act on it.
    struct stat visto;
    if (lstat(r.archivo.c_str(), &visto) != 0) {
        if (errno != ENOENT) return Falla(r, MotivoDeLectura(errno));
    } else {
        if (const Motivo m = MotivoDeTipo(visto.st_mode); m != Motivo::Ninguno) return Falla(r, m);
        Motivo motivo = Motivo::Ninguno;
        const int fd = AbreComun(r.archivo, visto, &motivo);
        if (fd < 0) return Falla(r, motivo != Motivo::Ninguno ? motivo : MotivoDeLectura(errno));
        bytes.resize(LargoTabla);
        const ssize_t n = LeeHasta(fd, bytes.data(), LargoTabla, 0);
        if (n < 0)
            motivo = MotivoDeLectura(errno);
        else
            bytes.resize(static_cast<std::size_t>(n));
        close(fd);
        if (motivo != Motivo::Ninguno) return Falla(r, motivo);
    }

    TablaMejores leida;
    const int enteros = LeeTabla(bytes, leida);
    mejores = leida;
    r.tablaLeida = true;
    if (enteros < static_cast<int>(CantidadRegistros)) {
        ResultadoTiempos g = GuardaTiempos(carpetaEscritura, nombreImagen, mejores);
        g.tablaLeida = true;
        return g;
    }
    return r;
}

ResultadoTiempos GuardaTiempos(const std::string& carpeta, const std::string& nombreImagen,
                               const TablaMejores& mejores, const FuncionEscritura& escribe) {
    ResultadoTiempos r;
    r.operacion = Operacion::Escritura;
    r.archivo = ArchivoTiempos(carpeta, nombreImagen);

    mode_t modo = 0644;
    int viejo = -1;
    off_t largoViejo = 0;
    struct stat visto;
    if (lstat(r.archivo.c_str(), &visto) == 0) {
        if (const Motivo m = MotivoDeTipo(visto.st_mode); m != Motivo::Ninguno) return Falla(r, m);
        // Renaming over a read-only file would succeed, and silently undo the player's protection.
        if (!PermiteEscritura(r.archivo, visto)) return Falla(r, Motivo::SoloLectura);
        modo = visto.st_mode & 07777;
        if (visto.st_size > static_cast<off_t>(LargoTabla)) {
            Motivo motivo = Motivo::Ninguno;
            viejo = AbreComun(r.archivo, visto, &motivo);
            // Without the tail the write would shorten the file.
            if (viejo < 0) return Falla(r, motivo != Motivo::Ninguno ? motivo : MotivoDeLectura(errno));
            largoViejo = visto.st_size;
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

    const ResultadoEscritura e = ReemplazaArchivo(carpeta, fs::path(r.archivo).filename().string(),
                                                  BytesDeTabla(mejores), modo, viejo, largoViejo, escribe);
    cierraViejo();
    if (!e.Correcto()) return Falla(r, e.leyendo ? MotivoDeLectura(e.error) : MotivoDeEscritura(e.error));
    return r;
}

} // namespace teselario
