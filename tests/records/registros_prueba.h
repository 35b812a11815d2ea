// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Small fixtures for the best-times tests: records as the file holds them, written and read whole.
#pragma once

#include "archivo_tiempos.h"
#include "reg_tiempo.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <string>

namespace teselario {

// The table of one folder, read and completed there.
inline ResultadoTiempos CargaTiempos(const std::string& carpeta, const std::string& nombreImagen,
                                     TablaMejores& mejores) {
    return CargaTiempos(carpeta, carpeta, nombreImagen, mejores);
}

// One 33-byte record: name and time left-justified, moves right-justified, spaces around.
inline QByteArray Registro(const QByteArray& nombre, const QByteArray& tiempo, const QByteArray& movim) {
    return nombre.leftJustified(20, ' ', true) + tiempo.leftJustified(8, ' ', true) +
           movim.rightJustified(5, ' ', true);
}

inline QByteArray RegistroDefecto() {
    return Registro("Desconocido", "9:59:59", "");
}

// The given records, then defaults up to ten.
inline QByteArray TablaCon(const QList<QByteArray>& registros) {
    QByteArray b;
    for (const QByteArray& r : registros) b += r;
    while (b.size() < 330) b += RegistroDefecto();
    return b;
}

// The names of the ten slots, "-" for a default one.
inline QStringList Nombres(const TablaMejores& t) {
    QStringList n;
    for (const RegTiempo& r : t)
        n << (EsRegistroPorDefecto(r) ? QStringLiteral("-")
                                      : QString::fromLatin1(r.Nombre.data(), 20).trimmed());
    return n;
}

inline QByteArray BytesDe(const RegTiempo& r) {
    return QByteArray(r.Nombre.data(), 20) + QByteArray(r.Tiempo.data(), 8) + QByteArray(r.Movim.data(), 5);
}

inline bool EscribeArchivo(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray LeeArchivo(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline std::string Ruta(const QString& s) {
    return s.toStdString();
}

// Everything in a folder, hidden entries too: a temporary file left behind would show here.
inline QStringList Contenido(const QString& carpeta) {
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name);
}

} // namespace teselario
