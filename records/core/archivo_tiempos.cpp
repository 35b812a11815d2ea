// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "archivo_tiempos.h"

#include "carpetas.h"
#include "tipo_archivo.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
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

ResultadoTiempos Falla(ResultadoTiempos r, Motivo motivo, mode_t tipo = 0) {
    r.motivo = motivo;
    r.tipo = tipo;
    return r;
}

ResultadoTiempos FallaDueno(ResultadoTiempos r, Motivo motivo, uid_t dueno) {
    r = Falla(r, motivo);
    r.dueno = dueno;
    return r;
}

// Ownership, not the permission bits, tells whose a file is: a file another user made writable for all
// is still theirs, and a program run by root could write any file.
bool EsDelJugador(const struct stat& st) {
    return st.st_uid == geteuid();
}

// A folder of another user's holds no table of the player's, even when a link of the player's own
// leads there: the link may have been planted, and whatever stands in the folder was put there by its
// owner. A missing folder says nothing yet.
bool CarpetaAjena(const std::string& carpeta, ResultadoTiempos& r) {
    struct stat st;
    if (stat(carpeta.c_str(), &st) != 0 || EsDelJugador(st)) return false;
    r = FallaDueno(r, Motivo::CarpetaDeOtroUsuario, st.st_uid);
    return true;
}

ResultadoTiempos FallaLectura(ResultadoTiempos r, int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return Falla(r, Motivo::SinPermisoLectura);
    case EISDIR:
        return Falla(r, Motivo::NoEsArchivo, S_IFDIR);
    case ENOTDIR:
        return Falla(r, Motivo::CarpetaInexistente);
    case ENAMETOOLONG:
        return Falla(r, Motivo::NombreLargo);
    default:
        return Falla(r, Motivo::ErrorLectura);
    }
}

ResultadoTiempos FallaEscritura(ResultadoTiempos r, int error) {
    r.operacion = Operacion::Escritura;
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return Falla(r, Motivo::SinPermisoEscritura);
    case ENOSPC:
    case EDQUOT:
        return Falla(r, Motivo::SinEspacio);
    case ENOENT:
    case ENOTDIR:
        return Falla(r, Motivo::CarpetaInexistente);
    case ENAMETOOLONG:
        return Falla(r, Motivo::NombreLargo);
    case EISDIR:
        return Falla(r, Motivo::NoEsArchivo, S_IFDIR);
    default:
        return Falla(r, Motivo::ErrorEscritura);
    }
}

// Only a plain file is a table. A link is refused, not followed: it could lead the table's bytes out of
// any file on the system, or a write over whatever it names.
bool EsComun(const struct stat& st) {
    return S_ISREG(st.st_mode);
}

bool MismoArchivo(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

enum class Apertura { Abierto, Falta, Fallo };

// Opens the plain file under r.archivo, never following a link; Falta when nothing is there. The name is
// looked at before anything is opened, since opening a device can already act on it; if it is swapped
// for something else before the open, the reason names what stands there then. Another plain file in
// its place is simply the file: another copy of the game has just written it. With exigePropio a file
// of another user's is refused.
Apertura AbreComun(ResultadoTiempos& r, int& fd, struct stat& st, bool exigePropio) {
    fd = -1;
    for (int intento = 0; intento < 100; ++intento) {
        if (lstat(r.archivo.c_str(), &st) != 0) {
            if (errno == ENOENT) return Apertura::Falta;
            r = FallaLectura(r, errno);
            return Apertura::Fallo;
        }
        if (!EsComun(st)) {
            r = Falla(r, Motivo::NoEsArchivo, st.st_mode);
            return Apertura::Fallo;
        }
        // Non-blocking, so that a pipe put under the name in the meantime can't hold the game waiting.
        fd = open(r.archivo.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            // Gone between the look and the open: looked at afresh.
            if (error == ENOENT) continue;
            struct stat ahora;
            const bool mirado = lstat(r.archivo.c_str(), &ahora) == 0;
            if (mirado && !EsComun(ahora)) {
                r = Falla(r, Motivo::NoEsArchivo, ahora.st_mode);
            } else if (mirado && !MismoArchivo(ahora, st)) {
                // What the open met (a socket says ENXIO) is gone again, and another plain file stands
                // there: looked at afresh.
                continue;
            } else if (error == ELOOP) {
                r = Falla(r, Motivo::NoEsArchivo, S_IFLNK);
            } else {
                r = FallaLectura(r, error);
            }
            return Apertura::Fallo;
        }
        if (fstat(fd, &st) != 0) {
            r = FallaLectura(r, errno);
        } else if (!EsComun(st)) {
            r = Falla(r, Motivo::NoEsArchivo, st.st_mode);
        } else if (exigePropio && !EsDelJugador(st)) {
            r = FallaDueno(r, Motivo::DeOtroUsuario, st.st_uid);
        } else {
            return Apertura::Abierto;
        }
        close(fd);
        fd = -1;
        return Apertura::Fallo;
    }
    r = Falla(r, Motivo::ErrorLectura);
    return Apertura::Fallo;
}

// The same, locked for this copy of the game alone. The lock is the system's advisory one, so it goes with
// the process: a game that was killed never keeps the next one waiting. A write replaces the file by a
// rename and keeps the old file locked until its folder is flushed, so a copy waiting on the old file
// lets it go as soon as the name leads elsewhere and waits on the new one, which is free at once. Each
// such replacement is another copy's record stored, and starts the wait afresh: only a copy that holds
// the file and stores nothing for `espera` makes this one give up.
Apertura AbreBloqueado(ResultadoTiempos& r, int& fd, struct stat& st, std::chrono::milliseconds espera) {
    using Reloj = std::chrono::steady_clock;
    // Even a queue that moves ends somewhere: a name replaced over and over for this long is as busy as a
    // held one.
    const auto tope = Reloj::now() + espera * 12;
    auto plazo = Reloj::now() + espera;
    const auto ocupado = [&] {
        if (fd >= 0) close(fd);
        fd = -1;
        r = Falla(r, Motivo::Ocupado);
        r.operacion = Operacion::Escritura;
        return Apertura::Fallo;
    };
    while (true) {
        const Apertura a = AbreComun(r, fd, st, true);
        if (a != Apertura::Abierto) return a;
        bool bloqueado = false;
        bool reemplazado = false;
        while (true) {
            if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
                bloqueado = true;
                break;
            }
            if (errno == EINTR) continue;
            // A file system that keeps no locks: the table is still read and written, unguarded, rather
            // than leave the player without records.
            if (errno != EWOULDBLOCK) break;
            struct stat nombrado;
            if (lstat(r.archivo.c_str(), &nombrado) != 0 || !MismoArchivo(nombrado, st)) {
                reemplazado = true;
                break;
            }
            if (Reloj::now() >= plazo) return ocupado();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!reemplazado) {
            struct stat nombrado;
            if (!bloqueado || (lstat(r.archivo.c_str(), &nombrado) == 0 && MismoArchivo(nombrado, st)))
                return Apertura::Abierto;
        }
        close(fd);
        fd = -1;
        if (Reloj::now() >= tope) return ocupado();
        plazo = Reloj::now() + espera;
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

// The first ten records' bytes of an open file, or false with the reason in r.
bool LeeTablaDe(int fd, std::string& bytes, ResultadoTiempos& r) {
    bytes.resize(LargoTabla);
    const ssize_t n = LeeHasta(fd, bytes.data(), LargoTabla, 0);
    if (n < 0) {
        r = FallaLectura(r, errno);
        return false;
    }
    bytes.resize(static_cast<std::size_t>(n));
    return true;
}

// The bytes of the file under r.archivo, unlocked (empty when there is none): a reader needs no lock, since
// a writer only ever puts a whole new file under the name.
bool LeeArchivo(ResultadoTiempos& r, std::string& bytes, bool exigePropio) {
    int fd;
    struct stat st;
    const Apertura a = AbreComun(r, fd, st, exigePropio);
    bytes.clear();
    if (a == Apertura::Falta) return true;
    if (a == Apertura::Fallo) return false;
    const bool leido = LeeTablaDe(fd, bytes, r);
    close(fd);
    return leido;
}

// Writes the table over the file open as `viejo` (found as `visto`), or, with viejo -1, creates the file
// only if nothing holds its name yet; nombreTomado tells that something did.
ResultadoTiempos Escribe(ResultadoTiempos r, const std::string& carpeta, const TablaMejores& mejores,
                         int viejo, const struct stat& visto, const FuncionEscritura& escribe,
                         bool& nombreTomado) {
    r.operacion = Operacion::Escritura;
    // A new file gets the mode of any file the player makes; an old one, always the player's own, keeps
    // only its read and write bits: a set-id or execute bit planted on a table would hand its planter the
    // player's identity once the player's own program rewrote it.
    mode_t modo = ModoDelJugador();
    off_t largoViejo = 0;
    if (viejo >= 0) {
        // Renaming over a read-only file would succeed, and silently undo the player's protection.
        if (!PermiteEscritura(r.archivo, visto)) return Falla(r, Motivo::SoloLectura);
        modo = visto.st_mode & 0666;
        // Without the tail the write would shorten the file.
        if (visto.st_size > static_cast<off_t>(LargoTabla)) largoViejo = visto.st_size;
    }
    struct stat sc;
    if (stat(carpeta.c_str(), &sc) != 0) {
        if (errno == ENAMETOOLONG) return Falla(r, Motivo::NombreLargo);
        return Falla(r, Motivo::CarpetaInexistente);
    }
    if (!S_ISDIR(sc.st_mode)) return Falla(r, Motivo::CarpetaInexistente);
    if (!EsDelJugador(sc)) return FallaDueno(r, Motivo::CarpetaDeOtroUsuario, sc.st_uid);
    if (!EsCarpetaEscribible(carpeta)) return Falla(r, Motivo::SinPermisoEscritura);

    const ResultadoEscritura e =
        ReemplazaArchivo(carpeta, fs::path(r.archivo).filename().string(), BytesDeTabla(mejores), modo, viejo,
                         largoViejo, viejo < 0, escribe);
    if (e.Correcto()) return r;
    nombreTomado = viejo < 0 && e.error == EEXIST;
    if (e.leyendo) return FallaLectura(r, e.error);
    return FallaEscritura(r, e.error);
}

// The user's login name, or their number where the system knows no name for it.
std::string NombreDeUsuario(uid_t uid) {
    passwd pw;
    passwd* hallado = nullptr;
    char espacio[4096];
    if (getpwuid_r(uid, &pw, espacio, sizeof espacio, &hallado) == 0 && hallado && pw.pw_name &&
        pw.pw_name[0])
        return pw.pw_name;
    return "número " + std::to_string(uid);
}

} // namespace

mode_t ModoDelJugador() {
    // Read where the system shows it: setting the mask to learn it would change it for a moment for every
    // thread of the program.
    std::ifstream estado("/proc/self/status");
    std::string linea;
    while (std::getline(estado, linea)) {
        if (linea.rfind("Umask:", 0) != 0) continue;
        char* fin = nullptr;
        const unsigned long mascara = std::strtoul(linea.c_str() + 6, &fin, 8);
        if (fin != linea.c_str() + 6) return mode_t(0666 & ~mascara);
    }
    return 0644;
}

ResultadoTiempos CompruebaEscritura(const std::string& carpeta, const std::string& nombreImagen) {
    ResultadoTiempos r;
    r.archivo = ArchivoTiempos(carpeta, nombreImagen);
    r.operacion = Operacion::Escritura;
    struct stat sc;
    if (stat(carpeta.c_str(), &sc) != 0) return FallaEscritura(r, errno);
    if (!S_ISDIR(sc.st_mode)) return Falla(r, Motivo::CarpetaInexistente);
    if (!EsDelJugador(sc)) return FallaDueno(r, Motivo::CarpetaDeOtroUsuario, sc.st_uid);
    if (!EsCarpetaEscribible(carpeta)) return Falla(r, Motivo::SinPermisoEscritura);
    struct stat st;
    if (lstat(r.archivo.c_str(), &st) != 0) {
        if (errno == ENOENT) return r;
        return FallaEscritura(r, errno);
    }
    if (!EsComun(st)) return Falla(r, Motivo::NoEsArchivo, st.st_mode);
    if (!EsDelJugador(st)) return FallaDueno(r, Motivo::DeOtroUsuario, st.st_uid);
    if (!PermiteEscritura(r.archivo, st)) return Falla(r, Motivo::SoloLectura);
    return r;
}

std::string DescribeMotivo(const ResultadoTiempos& r) {
    switch (r.motivo) {
    case Motivo::Ninguno:
        return "no hubo ningún problema";
    case Motivo::NoEsArchivo:
        if (const char* tipo = DescribeTipoArchivo(r.tipo)) return tipo;
        return "no es un archivo común";
    case Motivo::SinPermisoLectura:
        return "no hay permiso para leerlo";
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
    case Motivo::Ocupado:
        return "otra copia del juego lo está usando y no lo ha soltado";
    case Motivo::DeOtroUsuario:
        return "el archivo es del usuario «" + NombreDeUsuario(r.dueno) +
               "», no suyo: el juego no usa una tabla ajena";
    case Motivo::CarpetaDeOtroUsuario:
        return "su carpeta es del usuario «" + NombreDeUsuario(r.dueno) +
               "», no suya: el juego no guarda tablas en una carpeta ajena";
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

ResultadoTiempos CargaTiempos(const std::string& carpeta, const std::string& carpetaEscritura,
                              const std::string& nombreImagen, TablaMejores& mejores) {
    ResultadoTiempos r;
    r.archivo = ArchivoTiempos(carpeta, nombreImagen);
    const bool propia = carpeta == carpetaEscritura;
    if (propia && CarpetaAjena(carpeta, r)) return r;
    std::string bytes;
    if (!LeeArchivo(r, bytes, propia)) return r;

    TablaMejores leida;
    const int enteros = LeeTabla(bytes, leida);
    mejores = leida;
    r.tablaLeida = true;
    if (enteros >= static_cast<int>(CantidadRegistros)) return r;
    // Completed as one step, read again under the lock: another copy of the game may be storing a record
    // in this very file, and a table completed from what was read before would undo it.
    ResultadoTiempos g =
        ActualizaTiempos(carpeta, carpetaEscritura, nombreImagen, mejores, [](TablaMejores&, int registros) {
            return registros < static_cast<int>(CantidadRegistros);
        });
    g.tablaLeida = true;
    return g;
}

ResultadoTiempos GuardaTiempos(const std::string& carpeta, const std::string& nombreImagen,
                               const TablaMejores& mejores, const FuncionEscritura& escribe) {
    TablaMejores tabla = mejores;
    ResultadoTiempos r = ActualizaTiempos(
        carpeta, carpeta, nombreImagen, tabla,
        [&mejores](TablaMejores& t, int) {
            t = mejores;
            return true;
        },
        EsperaArchivoOcupado, escribe);
    r.operacion = Operacion::Escritura;
    return r;
}

ResultadoTiempos ActualizaTiempos(const std::string& carpeta, const std::string& carpetaEscritura,
                                  const std::string& nombreImagen, TablaMejores& mejores,
                                  const CambioTabla& cambia, std::chrono::milliseconds espera,
                                  const FuncionEscritura& escribe) {
    // Each new round means another copy created the file in the instant between the look and the write.
    for (int intento = 0;; ++intento) {
        ResultadoTiempos r;
        r.archivo = ArchivoTiempos(carpetaEscritura, nombreImagen);
        if (CarpetaAjena(carpetaEscritura, r)) return r;
        int fd = -1;
        struct stat visto = {};
        const Apertura a = AbreBloqueado(r, fd, visto, espera);
        if (a == Apertura::Fallo) return r;
        std::string bytes;
        bool leido = true;
        if (a == Apertura::Abierto) {
            leido = LeeTablaDe(fd, bytes, r);
        } else if (carpeta != carpetaEscritura) {
            ResultadoTiempos l;
            l.archivo = ArchivoTiempos(carpeta, nombreImagen);
            leido = LeeArchivo(l, bytes, false);
            if (!leido) r = l;
        }
        if (!leido) {
            if (fd >= 0) close(fd);
            return r;
        }

        TablaMejores tabla;
        const int enteros = LeeTabla(bytes, tabla);
        const bool escribir = cambia(tabla, enteros);
        mejores = tabla;
        r.tablaLeida = true;
        bool nombreTomado = false;
        if (escribir) r = Escribe(r, carpetaEscritura, tabla, fd, visto, escribe, nombreTomado);
        if (fd >= 0) close(fd);
        if (nombreTomado && intento < 10) continue;
        return r;
    }
}

} // namespace teselario
