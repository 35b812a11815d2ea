// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "prop_bag.h"

#include "twips.h"

#include <QCursor>
#include <QFile>
#include <QFont>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>

#include <cstdint>

namespace teselario {

QVariant PropBag::LeePropiedad(const QString& clave, const QVariant& predeterminado) const {
    return valores_.value(clave.toCaseFolded(), predeterminado);
}

// The key is folded here just as LeePropiedad folds it, so both reach the same entry. A value
// equal to its default removes the entry instead of only skipping the write; otherwise an earlier
// value under that key would still be read back.
void PropBag::EscribePropiedad(const QString& clave, const QVariant& valor, const QVariant& predeterminado) {
    if (valor == predeterminado)
        valores_.remove(clave.toCaseFolded());
    else
        valores_.insert(clave.toCaseFolded(), valor);
}

namespace {

QFont LeeFuente(const QJsonObject& o) {
    const QString nombre = o.value(QStringLiteral("nombre")).toString();
    QFont f;
    if (nombre.compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        f = FuenteDialogo();
    else if (nombre.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0)
        f = FuenteArial(8.25);
    else
        f = QFont(nombre);
    // A missing size gives 8.25 points. One outside the open range 0 to 1000 is ignored, and the
    // font keeps the size it was made with.
    const double puntos = o.value(QStringLiteral("puntos")).toDouble(8.25);
    if (puntos > 0 && puntos < 1000) f.setPointSizeF(puntos);
    const int peso = o.value(QStringLiteral("peso")).toInt(400);
    f.setWeight(static_cast<QFont::Weight>(qBound(1, peso, 1000)));
    f.setItalic(o.value(QStringLiteral("cursiva")).toBool());
    f.setUnderline(o.value(QStringLiteral("subrayada")).toBool());
    f.setStrikeOut(o.value(QStringLiteral("tachada")).toBool());
    return f;
}

QCursor LeePuntero(const QJsonObject& o) {
    const QPixmap imagen(o.value(QStringLiteral("imagen")).toString());
    // The only stored pointer is the pointing hand; the desktop's own hand stands in when its picture is
    // not in the program.
    if (imagen.isNull()) return QCursor(Qt::PointingHandCursor);
    // The hot spot is held inside the picture: for a width of 32, x ends between 0 and 31. The
    // null check above ensures a width and height of at least 1, which keeps the bounds in order.
    const int x = qBound(0, o.value(QStringLiteral("x")).toInt(), imagen.width() - 1);
    const int y = qBound(0, o.value(QStringLiteral("y")).toInt(), imagen.height() - 1);
    return QCursor(imagen, x, y);
}

QVariant LeeValor(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    // Colours above &H7FFFFFFF (the system colours) are stored as written and kept as their 32-bit pattern.
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Checked before the casts, because converting a double that the integer type can't hold
        // is undefined.
        if (!(d >= -2147483648.0 && d <= 4294967295.0)) return {};
        // Going through int64_t lets negative numbers wrap instead of being cast straight to
        // unsigned. 2147483653 (&H80000005) becomes -2147483643, while -1 and 4294967295 both
        // become -1.
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(d)));
    }
    if (v.isBool()) return v.toBool();
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        if (o.contains(QStringLiteral("nombre"))) return LeeFuente(o);
        if (o.contains(QStringLiteral("imagen"))) return LeePuntero(o);
    }
    // Null, arrays and objects with neither key give an invalid QVariant, which
    // LeePropiedadesGuardadas skips.
    return {};
}

} // namespace

PropBag LeePropiedadesGuardadas(const QString& archivo, const QString& instancia, const QString& clase) {
    PropBag bolsa;
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return bolsa;
    // Damaged JSON gives a null document, whose object is empty, so the look-ups below find
    // nothing.
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    const QJsonObject datos = doc.object().value(instancia).toObject();
    if (datos.value(QStringLiteral("clase")).toString() != clase) return bolsa;
    const QJsonObject propiedades = datos.value(QStringLiteral("propiedades")).toObject();
    for (auto it = propiedades.begin(); it != propiedades.end(); ++it) {
        const QVariant valor = LeeValor(it.value());
        // No valid value equals the invalid default, so even 0, false and empty text are stored.
        // Of keys differing only in case, the last one visited wins.
        if (valor.isValid()) bolsa.EscribePropiedad(it.key(), valor, QVariant());
    }
    return bolsa;
}

} // namespace teselario
