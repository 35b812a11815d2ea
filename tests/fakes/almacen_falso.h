// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// A "registry" held in memory: values by key path and name (any case), every key opened and value read
// remembered, and every key handed out expected back.
#pragma once

#include "info_sistema.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <cstring>

namespace teselario {

// Answers the registry calls from memory: a test fills valores through Pon or PonTexto, and the
// code under test then opens a key, queries it by its handle and closes it. Opening ties a new
// handle to the folded path in enUso, querying follows that handle back to the values, and closing
// drops it. Calls are logged before they are checked, so failed ones are listed too. Once the code
// under test is done, anything left in enUso is a key it didn't close.
struct ValorFalso {
    uint32_t tipo;
    QByteArray bytes;
};

class AlmacenFalso : public AlmacenRegistro {
public:
    void Pon(const QString& clave, const QString& nombre, uint32_t tipo, const QByteArray& bytes) {
        valores[clave.toCaseFolded()].insert(nombre.toCaseFolded(), {tipo, bytes});
    }
    // A text value as the registry stores it, with its terminating zero.
    void PonTexto(const QString& clave, const QString& nombre, const QString& texto) {
        Pon(clave, nombre, TipoTexto, texto.toLocal8Bit() + '\0');
    }

    int32_t RegOpenKeyExA(int32_t raiz, const QByteArray& subclave, uint32_t, uint32_t acceso,
                          ClaveRegistro& clave) override {
        abiertas.push_back(QString::fromLocal8Bit(subclave));
        accesos.push_back(acceso);
        // A failed open leaves 0 in the handle, a number that is not given out because siguiente
        // starts at 100.
        clave = 0;
        const QString plegada = QString::fromLocal8Bit(subclave).toCaseFolded();
        if (raiz != HKEY_LOCAL_MACHINE || !valores.contains(plegada)) return ErrorNoEncontrado;
        clave = siguiente++;
        enUso.insert(clave, plegada);
        return 0;
    }

    // tamano carries the buffer's capacity in and the value's size out.
    int32_t RegQueryValueExA(ClaveRegistro clave, const QByteArray& nombre, uint32_t& tipo, char* datos,
                             uint32_t& tamano) override {
        leidos.push_back(QString::fromLocal8Bit(nombre));
        if (!enUso.contains(clave)) return ErrorAcceso;
        const auto& deClave = valores[enUso[clave]];
        const auto v = deClave.constFind(QString::fromLocal8Bit(nombre).toCaseFolded());
        if (v == deClave.constEnd()) return ErrorNoEncontrado;
        tipo = v->tipo;
        // With room for 4 bytes and a value of 10, tamano becomes 10 and nothing is copied, so the
        // caller can retry with a larger buffer. The type is already set by then.
        if (static_cast<uint32_t>(v->bytes.size()) > tamano) {
            tamano = static_cast<uint32_t>(v->bytes.size());
            return ErrorMasDatos;
        }
        if (!v->bytes.isEmpty())
            std::memcpy(datos, v->bytes.constData(), static_cast<size_t>(v->bytes.size()));
        tamano = static_cast<uint32_t>(v->bytes.size());
        return 0;
    }

    int32_t RegCloseKey(ClaveRegistro clave) override {
        cerradas.push_back(clave);
        // Closing a handle twice, or one never opened, gives ErrorAcceso.
        return enUso.remove(clave) ? 0 : ErrorAcceso;
    }

    QHash<QString, QHash<QString, ValorFalso>> valores;
    QHash<ClaveRegistro, QString> enUso; // keys opened and not yet closed
    QStringList abiertas;
    QList<uint32_t> accesos;
    QStringList leidos;
    QList<ClaveRegistro> cerradas;
    ClaveRegistro siguiente = 100;
};

} // namespace teselario
