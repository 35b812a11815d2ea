// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The persisted property set of one control instance, and the stored sets the program ships.
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace teselario {

// Keys are compared without regard to case: stored data may hold "forecolor" where the control reads
// "ForeColor".
class PropBag {
public:
    QVariant LeePropiedad(const QString& clave, const QVariant& predeterminado) const;
    // A value equal to its default is left out, so the set holds only what differs from a fresh instance.
    void EscribePropiedad(const QString& clave, const QVariant& valor, const QVariant& predeterminado);

    bool Contiene(const QString& clave) const { return valores_.contains(clave.toCaseFolded()); }
    bool EstaVacia() const { return valores_.isEmpty(); }

private:
    QHash<QString, QVariant> valores_;
};

// The property set kept for `instancia` in a stored-data file (JSON: instance name, then "clase" and
// "propiedades"). Numbers become 32-bit integers, texts stay texts, {"nombre", "puntos", ...} becomes a
// font and {"imagen", "x", "y"} a pointer. A missing file, a damaged one, an unknown instance or one of
// another class gives an empty set, so the instance shows its defaults.
PropBag LeePropiedadesGuardadas(const QString& archivo, const QString& instancia, const QString& clase);

} // namespace teselario
