// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// What the About box needs to find and start the system information tool: a store of "registry"
// values, a file look-up and a program launcher, each with the platform's real one beside it.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace teselario {

using ClaveRegistro = uint64_t; // 0: no key
constexpr int32_t HKEY_LOCAL_MACHINE = static_cast<int32_t>(0x80000002u);
constexpr int32_t ErrorNoEncontrado = 2;
constexpr int32_t ErrorAcceso = 5;
constexpr int32_t ErrorDatosInvalidos = 13;
constexpr int32_t ErrorMasDatos = 234;
constexpr uint32_t TipoTexto = 1;
constexpr uint32_t TipoBinario = 3;
constexpr uint32_t TipoNumero = 4;
constexpr uint32_t TipoVariosTextos = 7;

// Keys and values as the registry holds them: keys are paths of names joined by "\", names are compared
// without regard to case, a value is a type and its bytes. Every function returns 0 on success.
class AlmacenRegistro {
public:
    virtual ~AlmacenRegistro() = default;
    virtual int32_t RegOpenKeyExA(int32_t raiz, const QByteArray& subclave, uint32_t opciones,
                                  uint32_t acceso, ClaveRegistro& clave) = 0;
    // `tamano` comes in as the room in `datos` and goes out as the bytes written; a value that does not
    // fit is not read.
    virtual int32_t RegQueryValueExA(ClaveRegistro clave, const QByteArray& nombre, uint32_t& tipo,
                                     char* datos, uint32_t& tamano) = 0;
    virtual int32_t RegCloseKey(ClaveRegistro clave) = 0;
};

// The registry of a system that has none: an INI file whose sections are the key paths under the root's
// name, as a registry export writes them:
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO]
//   PATH=/usr/bin/hardinfo
// A plain value is text; a value holding unquoted commas is a list of texts, so a path with a comma is
// written in quotes. Only reading is offered, whatever access a caller asks for.
class AlmacenRegistroIni : public AlmacenRegistro {
public:
    // The settings file of the program's "registry": $XDG_CONFIG_HOME/teselario/sistema.ini
    // (~/.config/...), then each of $XDG_CONFIG_DIRS/teselario/sistema.ini (/etc/xdg/...). A relative
    // folder in either variable is invalid and is passed over.
    AlmacenRegistroIni();
    explicit AlmacenRegistroIni(const QString& archivo);

    int32_t RegOpenKeyExA(int32_t raiz, const QByteArray& subclave, uint32_t opciones, uint32_t acceso,
                          ClaveRegistro& clave) override;
    int32_t RegQueryValueExA(ClaveRegistro clave, const QByteArray& nombre, uint32_t& tipo, char* datos,
                             uint32_t& tamano) override;
    int32_t RegCloseKey(ClaveRegistro clave) override;

private:
    QString archivo_; // empty: the search above
    // Each open key holds the values it had when opened, by folded name.
    QHash<ClaveRegistro, QHash<QString, QVariant>> abiertas_;
    ClaveRegistro siguiente_ = 1;
};

class BuscadorArchivos {
public:
    virtual ~BuscadorArchivos() = default;
    // The name of a normal file at `ruta`, or empty text when there is none.
    virtual QString BuscaArchivo(const QString& ruta) = 0;
};

// Normal files are regular files (links to them count) that are not hidden.
class BuscadorArchivosReal : public BuscadorArchivos {
public:
    QString BuscaArchivo(const QString& ruta) override;
};

class LanzadorProgramas {
public:
    virtual ~LanzadorProgramas() = default;
    // Starts the program at `programa` without arguments and without waiting; false when it did not start.
    virtual bool Lanza(const QString& programa) = 0;
};

// Never through a shell: the text names the program and nothing in it is read as a command. Only a full
// path is started; a relative one is never looked up in the current folder or along the search path.
class LanzadorProgramasReal : public LanzadorProgramas {
public:
    bool Lanza(const QString& programa) override;
};

} // namespace teselario
