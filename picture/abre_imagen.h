// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Opening the file a picture is read from, or the reason it can't be: what the path names when it is no
// ordinary file, and names that are not valid UTF-8.
#pragma once

#include <QFile>
#include <QString>

#include <memory>

namespace teselario {

struct ArchivoAbierto {
    std::unique_ptr<QFile> archivo; // open for reading; null when `motivo` says why not
    QString motivo;
};

// A link is followed to what it names. A folder, FIFO, device, socket, broken link or link loop is
// refused with a sentence that says what it is, without being opened (opening a FIFO waits for a writer).
ArchivoAbierto AbreArchivoImagen(const QString& ruta);

// The path's bytes on the disk. A name that is not valid UTF-8 reaches the program with U+FFFD where its
// stray bytes were; such a part is matched against the folder's entries, and taken when one alone fits.
QByteArray RutaNativa(const QString& ruta);

} // namespace teselario
