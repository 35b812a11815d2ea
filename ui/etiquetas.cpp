// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "etiquetas.h"

#include <QPalette>
#include <QWidget>

namespace teselario {

QLabel* CreaEtiqueta(QWidget* padre, const QString& texto, const QRect& lugar, const Etiqueta& como) {
    auto* l = new QLabel(texto, padre);
    if (!como.nombre.isEmpty()) l->setObjectName(como.nombre);
    l->setGeometry(lugar);
    if (como.fuente) l->setFont(*como.fuente);
    l->setAlignment(como.alineacion);
    l->setWordWrap(como.ajusta);
    if (como.negra) {
        // Changing a copy keeps the other roles; setColor without a group blackens disabled text
        // too.
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
    }
    return l;
}

QLabel* CreaRotulo(QWidget* padre, const QString& texto, const QRect& lugar, bool negra,
                   std::optional<QFont> fuente) {
    Etiqueta como = Etiqueta().Arriba().Negra(negra);
    if (fuente) como.Fuente(*fuente);
    return CreaEtiqueta(padre, texto, lugar, como);
}

} // namespace teselario
