// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The captions of every window: one way to place a label as it was designed.
#pragma once

#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

namespace teselario {

// How a caption differs from a plain one, said step by step: Etiqueta().Arriba().Negra().
struct Etiqueta {
    QString nombre;
    std::optional<QFont> fuente;
    Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter;
    // Black whatever colour the desktop gives text.
    bool negra = false;
    bool ajusta = false;

    Etiqueta& Nombre(const QString& n) {
        nombre = n;
        return *this;
    }
    Etiqueta& Fuente(const QFont& f) {
        fuente = f;
        return *this;
    }
    Etiqueta& Arriba() {
        alineacion = Qt::AlignLeft | Qt::AlignTop;
        return *this;
    }
    Etiqueta& Negra(bool si = true) {
        negra = si;
        return *this;
    }
    Etiqueta& Ajusta() {
        ajusta = true;
        return *this;
    }
};

QLabel* CreaEtiqueta(QWidget* padre, const QString& texto, const QRect& lugar, const Etiqueta& como = {});

// The captions of the splash and the closing screen: text from the top-left corner.
QLabel* CreaRotulo(QWidget* padre, const QString& texto, const QRect& lugar, bool negra = false,
                   std::optional<QFont> fuente = {});

} // namespace teselario
