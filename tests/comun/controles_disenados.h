// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// A window's controls as they were designed: each in its place and size, in the dialog font unless it
// has one of its own, and with its text shown whole.
#pragma once

#include "twips.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace teselario {

struct ControlDisenado {
    const char* nombre;
    QWidget* control;
    QRect lugar; // in twips
    bool fuentePropia = false;
};

// What differs from the design, one entry a control; empty when every control stands as designed.
inline QString RevisaControles(const QList<ControlDisenado>& controles) {
    QStringList fallos;
    for (const ControlDisenado& c : controles) {
        const QString nombre = QString::fromLatin1(c.nombre);
        const QRect disenado = RectTwips(c.lugar.x(), c.lugar.y(), c.lugar.width(), c.lugar.height());
        if (c.control->geometry() != disenado)
            fallos << QStringLiteral("%1 en %2,%3 %4×%5 y no en %6,%7 %8×%9")
                          .arg(nombre)
                          .arg(c.control->x())
                          .arg(c.control->y())
                          .arg(c.control->width())
                          .arg(c.control->height())
                          .arg(disenado.x())
                          .arg(disenado.y())
                          .arg(disenado.width())
                          .arg(disenado.height());
        const QFont fuente = c.control->font();
        if (!c.fuentePropia &&
            (QFontInfo(fuente).family() != QStringLiteral("Liberation Sans") || fuente.pointSizeF() != 8.25))
            fallos << QStringLiteral("%1 en %2 %3")
                          .arg(nombre, QFontInfo(fuente).family())
                          .arg(fuente.pointSizeF());
        if (auto* l = qobject_cast<QLabel*>(c.control); l && !l->text().isEmpty()) {
            const bool cabe = l->wordWrap() ? l->heightForWidth(l->width()) <= l->height()
                                            : l->sizeHint().width() <= l->width() &&
                                                  l->fontMetrics().height() <= l->height();
            if (!cabe) fallos << QStringLiteral("%1 no muestra entero \"%2\"").arg(nombre, l->text());
        }
        if (auto* b = qobject_cast<QAbstractButton*>(c.control)) {
            const QString texto = QString(b->text()).remove(QLatin1Char('&'));
            if (b->fontMetrics().horizontalAdvance(texto) > b->width() - 6)
                fallos << QStringLiteral("%1 no muestra entero \"%2\"").arg(nombre, texto);
        }
    }
    return fallos.join(QStringLiteral("; "));
}

} // namespace teselario
