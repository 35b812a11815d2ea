// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "recursos.h"

#include <QApplication>
#include <QImageReader>

namespace teselario {

QPixmap LeeRecurso(const QString& ruta, const char* formato) {
    // Told the format, the reader goes straight to its decoder. Left to guess, it first asks every
    // picture plugin whether it reads the file, and loading them all (TIFF, WebP, MNG and their libraries)
    // costs a start-up more than the whole splash does.
    QImageReader lector(ruta, formato);
    lector.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(lector.read());
}

QIcon IconoAplicacion() {
    QIcon icono;
    icono.addPixmap(LeeRecurso(QStringLiteral(":/icono16.png"), "png"));
    icono.addPixmap(LeeRecurso(QStringLiteral(":/icono32.png"), "png"));
    return icono;
}

QPixmap IconoPrograma() {
    QPixmap icono = LeeRecurso(QStringLiteral(":/icono32.png"), "png");
    if (icono.isNull()) icono = QApplication::windowIcon().pixmap(32, 32);
    return icono;
}

QCursor CursorMano() {
    const QPixmap mano = LeeRecurso(QStringLiteral(":/mano.png"), "png");
    if (mano.isNull()) return QCursor(Qt::PointingHandCursor);
    return QCursor(mano, 13, 9);
}

} // namespace teselario
