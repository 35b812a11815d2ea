// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "linea_ordenes.h"

#include "ruta_local.h"
#include "version.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

namespace teselario {

namespace {

// Turns the program's arguments into one LineaOrdenes: a picture to open, or a text with an exit
// status that ends the program. LeeLineaOrdenes sorts the arguments in one pass, then judges those
// kept as names. Refusals go through Error, which sets status 2; help and version give 0. Printing
// is left to the caller.
const QString Ayuda =
    QStringLiteral("Uso: teselario [IMAGEN]\n"
                   "\n"
                   "Rompecabezas de imágenes deslizantes. Sin IMAGEN el juego empieza con su imagen\n"
                   "propia; con IMAGEN (la ruta de un archivo JPEG, PNG, BMP, GIF, TIFF o WebP, o su URI\n"
                   "file://) empieza con esa imagen, como si se la hubiera elegido con «Elegir imagen».\n"
                   "\n"
                   "  -h, --help     muestra esta ayuda y termina.\n"
                   "      --version  muestra la versión y termina.\n"
                   "  --             lo que sigue es el nombre de la imagen, aunque empiece con «-».\n");

LineaOrdenes Error(const QString& texto) {
    return {.imagen = {},
            .salida = 2,
            .texto = QStringLiteral("teselario: ") + texto +
                     QStringLiteral("\nPruebe «teselario --help» para ver cómo se usa.\n")};
}

// A URI rather than a path: "file:" or a scheme and "://" ("http://…"). A file's name may hold a colon.
bool EsUri(const QString& texto) {
    // Two slashes are required after a scheme other than "file:", so "foto:1.png" stays a path. A
    // file really called "file:x" has to be given as "./file:x".
    static const QRegularExpression esquema(QStringLiteral("^(file:|[A-Za-z][A-Za-z0-9+.-]*://)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return esquema.match(texto).hasMatch();
}

} // namespace

LineaOrdenes LeeLineaOrdenes(const QStringList& argumentos, const QString& carpetaActual) {
    QStringList archivos;
    bool opciones = true;
    for (const QString& a : argumentos) {
        if (opciones && a == QLatin1String("--")) {
            // Only the first "--" is dropped; a second one is kept as a name.
            opciones = false;
        } else if (opciones && (a == QLatin1String("--help") || a == QLatin1String("-h"))) {
            // Returns at once, so "a.png b.png --help" shows the help and the count of names is
            // never checked. An unknown option placed earlier wins instead.
            return {.imagen = {}, .salida = 0, .texto = Ayuda};
        } else if (opciones && a == QLatin1String("--version")) {
            return {.imagen = {}, .salida = 0, .texto = TextoVersion(QStringLiteral("Teselario ")) + '\n'};
        } else if (opciones && a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            // A lone "-" is one character long and falls through to the names.
            return Error(QStringLiteral("opción desconocida «%1».").arg(a));
        } else {
            archivos << a;
        }
    }
    // The count is filled in before the names, so a "%1" inside a file's name is not taken for a
    // placeholder.
    if (archivos.size() > 1)
        return Error(QStringLiteral("se nombraron %1 imágenes («%2»); el juego abre una sola.")
                         .arg(archivos.size())
                         .arg(archivos.join(QStringLiteral("», «"))));
    if (archivos.isEmpty()) return {};
    const QString& nombre = archivos.constFirst();
    // Caught here because an empty imagen would tell the caller that none was named.
    if (nombre.isEmpty()) return Error(QStringLiteral("el nombre de la imagen está vacío."));
    if (EsUri(nombre)) {
        const std::optional<QString> ruta = RutaLocal(QUrl(nombre));
        if (!ruta)
            return Error(QStringLiteral("«%1» no es un archivo de esta computadora: el juego abre imágenes "
                                        "de sus carpetas, no de la red.")
                             .arg(nombre));
        return {.imagen = *ruta, .salida = std::nullopt, .texto = {}};
    }
    // An absolute name comes back unchanged; "a/b.png" from "/home/x" gives "/home/x/a/b.png".
    // Whether the file exists is not checked.
    return {.imagen = QDir(carpetaActual).absoluteFilePath(nombre), .salida = std::nullopt, .texto = {}};
}

} // namespace teselario
