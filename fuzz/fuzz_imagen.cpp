// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// libFuzzer target: any bytes as a picture file, through the reader the game calls when a picture is
// chosen. Whatever the bytes, the answer is a picture fitted to the board or a reason.
#include "ajusta_imagen.h"
#include "exige.h"
#include "lee_imagen.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

using namespace teselario;

namespace {

// One file, rewritten for each input; in TMPDIR, which the run script puts in memory.
const QString& Ruta() {
    static const QString* ruta = [] {
        auto* r = new QString(QDir::tempPath() + QStringLiteral("/fuzz_imagen-%1.tlr").arg(getpid()));
        std::atexit([] { QFile::remove(Ruta()); });
        return r;
    }();
    return *ruta;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The format plugins (GIF, WebP, TIFF) are found through the application's library paths.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QByteArray ruta = QFile::encodeName(Ruta());
    const int fd = open(ruta.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Exige(fd >= 0, "el archivo de prueba se crea");
    Exige(write(fd, datos, largo) == static_cast<ssize_t>(largo), "se escribe entero");
    close(fd);

    const ImagenLeida r = LeeImagen(Ruta());
    if (r.Valida()) {
        Exige(r.imagen.size() == TamanoTablero, "la imagen tiene el tamaño del tablero");
        Exige(!r.imagen.hasAlphaChannel(), "la imagen es opaca");
    } else {
        Exige(r.imagen.isNull(), "una imagen rechazada no se muestra");
        Exige(!r.motivo.trimmed().isEmpty(), "el rechazo dice por qué");
    }
    return 0;
}
