// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Regenerates every file of assets/, the same bytes on every run. From the repository root:
// clang-format off
// cmake -S . -B build -DTESELARIO_GENERADOR=ON && cmake --build build --target generador_recursos && build/generador_recursos assets/
// clang-format on
#include "recursos.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>

using namespace generador;

namespace {

bool EscribeArchivo(const QString& ruta, const QByteArray& datos) {
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.commit()) {
        std::fprintf(stderr, "No se pudo escribir %s: %s\n", qPrintable(ruta), qPrintable(f.errorString()));
        return false;
    }
    return true;
}

// The format is named outright: default.tlr is a BMP whatever its extension says. A fixed quality keeps
// the bytes the same from one run to the next.
bool EscribeImagen(const QString& ruta, const QImage& img, const char* formato, int calidad = -1) {
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "No se pudo escribir %s: %s\n", qPrintable(ruta), qPrintable(f.errorString()));
        return false;
    }
    QImageWriter w(&f, formato);
    w.setQuality(calidad);
    if (!w.write(img) || !f.commit()) {
        std::fprintf(stderr, "No se pudo escribir %s: %s\n", qPrintable(ruta), qPrintable(w.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Painting needs no screen: the generator must run on a build machine without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Uso: %s <carpeta de salida>\n", argv[0]);
        return 2;
    }
    const QDir salida(QString::fromLocal8Bit(argv[1]));
    if (!salida.exists()) {
        std::fprintf(stderr, "No existe la carpeta %s\n", argv[1]);
        return 2;
    }
    auto ruta = [&](const char* nombre) { return salida.filePath(QString::fromLatin1(nombre)); };

    bool bien = true;
    // Both are read as the game starts, in formats the toolkit decodes itself: a JPEG would load the
    // decoder's plugin and its library before the board's first frame, and decoding it costs more than
    // reading the larger file.
    bien &= EscribeImagen(ruta("default.tlr"), PintaPaisaje(), "bmp");
    bien &= EscribeImagen(ruta("fondo.png"), PintaFondo(), "png");
    bien &= EscribeArchivo(ruta("icono16.png"), EscribePng16(PintaIcono(16)));
    bien &= EscribeArchivo(ruta("icono32.png"), EscribePng16(PintaIcono(32)));
    bien &= EscribeArchivo(ruta("mano.png"), EscribePng16(PintaMano()));
    // The desktop's sizes; at 16 and 32 pixels the window icons serve.
    if (!salida.mkpath(QStringLiteral("iconos"))) {
        std::fprintf(stderr, "No se pudo crear %s\n", qPrintable(ruta("iconos")));
        return 1;
    }
    for (int lado : {22, 24, 48, 64, 128, 256}) {
        const QByteArray nombre = "iconos/teselario-" + QByteArray::number(lado) + ".png";
        bien &= EscribeArchivo(ruta(nombre.constData()), EscribePng16(PintaIconoEscritorio(lado)));
    }
    bien &= EscribeArchivo(ruta("iconos/teselario.svg"), EscribeSvgIcono());
    bien &= EscribeArchivo(ruta("ltor.wav"), GeneraSonido(Sentido::IzqDer));
    bien &= EscribeArchivo(ruta("rtol.wav"), GeneraSonido(Sentido::DerIzq));
    bien &= EscribeArchivo(ruta("utod.wav"), GeneraSonido(Sentido::ArrAba));
    bien &= EscribeArchivo(ruta("dtou.wav"), GeneraSonido(Sentido::AbaArr));
    return bien ? 0 : 1;
}
