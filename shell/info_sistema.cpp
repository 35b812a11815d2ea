// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "info_sistema.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStringList>

#include <cstring>

namespace teselario {

namespace {

const QString NombreRaiz = QStringLiteral("HKEY_LOCAL_MACHINE");

// An XDG folder is only valid as an absolute path: a relative one would let the working directory choose
// the file, and with it the program that is started.
bool EsAbsoluta(const QString& ruta) {
    return ruta.startsWith(QLatin1Char('/'));
}

// The settings files of the program's "registry", the player's first, then the system's.
QStringList ArchivosDeConfiguracion() {
    const QString relativo = QStringLiteral("/teselario/sistema.ini");
    QStringList archivos;
    const QString casa = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (EsAbsoluta(casa))
        archivos << casa + relativo;
    else if (EsAbsoluta(QDir::homePath()))
        archivos << QDir::homePath() + QStringLiteral("/.config") + relativo;
    QStringList sistema;
    for (const QString& carpeta : qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':')))
        if (EsAbsoluta(carpeta)) sistema << carpeta;
    if (sistema.isEmpty()) sistema << QStringLiteral("/etc/xdg");
    for (const QString& carpeta : sistema) archivos << carpeta + relativo;
    return archivos;
}

// The type and bytes of a value as the registry would hold it.
std::pair<uint32_t, QByteArray> BytesDe(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::QString:
        return {TipoTexto, valor.toString().toLocal8Bit()};
    case QMetaType::QStringList: {
        QByteArray bytes;
        for (const QString& s : valor.toStringList()) bytes += s.toLocal8Bit() + '\0';
        return {TipoVariosTextos, bytes + '\0'};
    }
    case QMetaType::Int:
    case QMetaType::UInt: {
        const auto n = static_cast<uint32_t>(valor.toUInt());
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((n >> (8 * i)) & 0xFFu);
        return {TipoNumero, bytes};
    }
    default:
        return {TipoBinario, valor.toByteArray()};
    }
}

} // namespace

AlmacenRegistroIni::AlmacenRegistroIni() = default;
AlmacenRegistroIni::AlmacenRegistroIni(const QString& archivo) : archivo_(archivo) {}

int32_t AlmacenRegistroIni::RegOpenKeyExA(int32_t raiz, const QByteArray& subclave, uint32_t, uint32_t,
                                          ClaveRegistro& clave) {
    clave = 0;
    if (raiz != HKEY_LOCAL_MACHINE) return ErrorNoEncontrado;
    const QString ruta = QString::fromLocal8Bit(subclave);
    // "/" separates groups in the settings file but is an ordinary character in a key's name.
    if (ruta.contains(QLatin1Char('/'))) return ErrorNoEncontrado;

    QStringList partes{NombreRaiz};
    partes += ruta.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    const QString grupo = (partes.join(QLatin1Char('/')) + QLatin1Char('/')).toCaseFolded();

    // Read afresh at each opening: the player may have written the file while the program runs. A value
    // the player's file holds hides the system's.
    bool existe = false;
    QHash<QString, QVariant> valores;
    for (const QString& archivo : archivo_.isEmpty() ? ArchivosDeConfiguracion() : QStringList{archivo_}) {
        const QSettings config(archivo, QSettings::IniFormat);
        if (config.status() != QSettings::NoError)
            return config.status() == QSettings::AccessError ? ErrorAcceso : ErrorDatosInvalidos;
        for (const QString& k : config.allKeys()) {
            const QString plegada = k.toCaseFolded();
            if (!plegada.startsWith(grupo)) continue;
            existe = true;
            const QString nombre = plegada.mid(grupo.size());
            if (!nombre.contains(QLatin1Char('/')) && !valores.contains(nombre))
                valores.insert(nombre, config.value(k));
        }
    }
    if (!existe) return ErrorNoEncontrado;
    clave = siguiente_++;
    abiertas_.insert(clave, valores);
    return 0;
}

int32_t AlmacenRegistroIni::RegQueryValueExA(ClaveRegistro clave, const QByteArray& nombre, uint32_t& tipo,
                                             char* datos, uint32_t& tamano) {
    const auto abierta = abiertas_.constFind(clave);
    if (abierta == abiertas_.constEnd()) return ErrorAcceso;
    const auto valor = abierta->constFind(QString::fromLocal8Bit(nombre).toCaseFolded());
    if (valor == abierta->constEnd()) return ErrorNoEncontrado;
    const auto [t, bytes] = BytesDe(*valor);
    tipo = t;
    if (static_cast<uint64_t>(bytes.size()) > tamano) {
        tamano = static_cast<uint32_t>(bytes.size());
        return ErrorMasDatos;
    }
    if (!bytes.isEmpty()) std::memcpy(datos, bytes.constData(), static_cast<size_t>(bytes.size()));
    tamano = static_cast<uint32_t>(bytes.size());
    return 0;
}

int32_t AlmacenRegistroIni::RegCloseKey(ClaveRegistro clave) {
    return abiertas_.remove(clave) ? 0 : ErrorAcceso;
}

QString BuscadorArchivosReal::BuscaArchivo(const QString& ruta) {
    if (ruta.isEmpty()) return {};
    const QFileInfo archivo(ruta);
    if (!archivo.isFile() || archivo.isHidden()) return {};
    return archivo.fileName();
}

bool LanzadorProgramasReal::Lanza(const QString& programa) {
    // A zero inside the text would cut the path short and start a program other than the one read.
    if (programa.isEmpty() || programa.contains(QChar(0))) return false;
    // Given a bare or relative name, the launch would look for it in the current folder or along the
    // search path.
    if (!QDir::isAbsolutePath(programa)) return false;
    return QProcess::startDetached(programa, {});
}

} // namespace teselario
