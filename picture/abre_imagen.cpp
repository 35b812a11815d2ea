// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "abre_imagen.h"

#include "tipo_archivo.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace teselario {

namespace {

constexpr QChar Reemplazo(0xFFFD);

// The entry of folder `carpeta` (bytes) whose decoded name is `nombre`, when exactly one is.
QByteArray BuscaEntrada(const QByteArray& carpeta, const QString& nombre) {
    DIR* dir = ::opendir(carpeta.isEmpty() ? "." : carpeta.constData());
    if (!dir) return {};
    QByteArray hallada;
    int halladas = 0;
    while (const dirent* e = ::readdir(dir)) {
        if (QFile::decodeName(e->d_name) == nombre) {
            hallada = e->d_name;
            ++halladas;
        }
    }
    ::closedir(dir);
    // Different stray bytes all decode to U+FFFD, so "a\xE1" and "a\xE9" look alike here; with two
    // matches no choice is made, rather than open the wrong picture.
    return halladas == 1 ? hallada : QByteArray();
}

// The shared words follow a file's name; here they stand alone, as a sentence.
QString MotivoDeTipo(mode_t modo) {
    // The type must not be a regular file's: that gives null, and the sentence would be a lone
    // full stop.
    const QString motivo = QString::fromUtf8(DescribeTipoArchivo(modo));
    return motivo.left(1).toUpper() + motivo.mid(1) + QLatin1Char('.');
}

QString MotivoDeError(int error, const QByteArray& nativa) {
    struct stat enlace;
    switch (error) {
    case ELOOP:
        return QStringLiteral("Es un enlace simbólico que forma un bucle: no lleva a ningún archivo.");
    case EACCES:
    case EPERM:
        return QStringLiteral("No se puede leer el archivo: no tiene permiso.");
    case ENOENT:
    case ENOTDIR:
        // stat follows links and lstat does not, so a path that fails the first and passes the
        // second as a link has lost its target.
        if (::lstat(nativa.constData(), &enlace) == 0 && S_ISLNK(enlace.st_mode))
            return QStringLiteral("Es un enlace simbólico a un archivo que no existe.");
        return QStringLiteral("El archivo no existe.");
    case ENAMETOOLONG:
        return QStringLiteral("El nombre del archivo es demasiado largo.");
    default:
        return QStringLiteral("No se puede leer el archivo.");
    }
}

} // namespace

QByteArray RutaNativa(const QString& ruta) {
    const QByteArray directa = QFile::encodeName(ruta);
    struct stat st;
    // A name that really contains U+FFFD exists as encoded and needs no search; lstat finds it
    // even when it is a broken link.
    if (!ruta.contains(Reemplazo) || ::lstat(directa.constData(), &st) == 0) return directa;
    // Part by part from the start: the parts before the first stray one are taken as they are written.
    const QStringList partes = ruta.split(QLatin1Char('/'));
    QByteArray hecha;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const QString& parte = partes[i];
        QByteArray nativa = QFile::encodeName(parte);
        if (parte.contains(Reemplazo)) {
            // In "/x" the part before the slash is empty, so at i = 1 an empty `hecha` means the
            // root; at i = 0 it means the current folder.
            const QByteArray hallada =
                BuscaEntrada(i > 0 && hecha.isEmpty() ? QByteArray("/") : hecha, parte);
            if (!hallada.isEmpty()) nativa = hallada;
        }
        hecha += (i > 0 ? QByteArray("/") : QByteArray()) + nativa;
    }
    return hecha;
}

ArchivoAbierto AbreArchivoImagen(const QString& ruta) {
    ArchivoAbierto r;
    if (ruta.isEmpty()) {
        r.motivo = QStringLiteral("El archivo no existe.");
        return r;
    }
    const QByteArray nativa = RutaNativa(ruta);
    struct stat st;
    // Links are followed, so a link to a folder is described as a folder.
    if (::stat(nativa.constData(), &st) != 0) {
        r.motivo = MotivoDeError(errno, nativa);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.motivo = MotivoDeTipo(st.st_mode);
        return r;
    }
    // Not blocking, and checked again once open: the path may have been replaced by a FIFO meanwhile.
    const int fd = ::open(nativa.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        r.motivo = MotivoDeError(errno, nativa);
        return r;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.motivo =
            ::fstat(fd, &st) == 0 ? MotivoDeTipo(st.st_mode) : QStringLiteral("No se puede leer el archivo.");
        ::close(fd);
        return r;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto archivo = std::make_unique<QFile>();
    // Once this succeeds the QFile owns the descriptor and closes it; on failure it is still ours
    // to close.
    if (!archivo->open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        r.motivo = QStringLiteral("No se puede leer el archivo.");
        return r;
    }
    r.archivo = std::move(archivo);
    return r;
}

} // namespace teselario
