// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Clean-ups that run however a test function ends: a failed check returns at once, and what the test
// changed must not outlive it.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QString>

#include <functional>

namespace teselario {

// A clean-up a test holds, in a scope or as a member of its test class.
using Restauracion = QScopeGuard<std::function<void()>>;

// Puts an environment variable back as it is now, unset if it is unset: a value left behind would reach
// every later test of the program.
[[nodiscard]] inline Restauracion RestauraVariable(const char* nombre) {
    const bool puesta = qEnvironmentVariableIsSet(nombre);
    const QByteArray valor = qgetenv(nombre);
    return Restauracion([=] { puesta ? qputenv(nombre, valor) : qunsetenv(nombre); });
}

// Sets an environment variable for the rest of the scope, then puts it back as it was.
[[nodiscard]] inline Restauracion PonVariable(const char* nombre, const QByteArray& valor) {
    auto restaura = RestauraVariable(nombre);
    qputenv(nombre, valor);
    return restaura;
}

// Works in another folder for the rest of the scope: a test that checks what a relative path reaches
// must not leave the next one there.
[[nodiscard]] inline Restauracion EntraEnCarpeta(const QString& carpeta) {
    Restauracion vuelve([antes = QDir::currentPath()] { QDir::setCurrent(antes); });
    QDir::setCurrent(carpeta);
    return vuelve;
}

// Gives a file or folder back the permissions it has now: a folder left read-only keeps its temporary
// directory from being removed.
[[nodiscard]] inline Restauracion RestauraPermisos(const QString& ruta) {
    const QFile::Permissions antes = QFile::permissions(ruta);
    return Restauracion([=] { QFile::setPermissions(ruta, antes); });
}

} // namespace teselario
