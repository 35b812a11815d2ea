// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The player's side of a new record, for any test that solves a game: types a name into the name
// dialog, presses Enter, reads the best-times window that follows and closes it.
#pragma once

#include "comun/modales.h"
#include "frm_ingresa_nombre.h"
#include "frm_mejores.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QTest>

#include <memory>

namespace teselario {

struct RecordVisto {
    bool pidioNombre = false;
    QString tituloNombre;
    bool nombreVacioAlAbrir = false;
    bool focoEnNombre = false;
    bool mostroTabla = false;
    QString tituloTabla;
    QString imagen;
    QStringList lineas;
};

// One key event per character, as a keyboard with an input method sends them; QTest::keyClicks
// only knows ASCII.
inline void Teclea(QWidget* w, const QString& texto) {
    for (int i = 0; i < texto.size(); ++i) {
        const int largo = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QString caracter = texto.mid(i, largo);
        i += largo - 1;
        QKeyEvent presiona(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, caracter);
        QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, caracter);
        QApplication::sendEvent(w, &presiona);
        QApplication::sendEvent(w, &suelta);
    }
}

// Call before the move that solves the game; read the result after the move's handler has returned.
inline std::shared_ptr<RecordVisto> RespondeRecord(const QString& nombre, int plazoMs = 10000) {
    auto visto = std::make_shared<RecordVisto>();
    AlAbrirse<frmIngresaNombre>(
        [visto, nombre, plazoMs](frmIngresaNombre* n) {
            visto->pidioNombre = true;
            visto->tituloNombre = n->windowTitle();
            visto->nombreVacioAlAbrir = n->txtNombre->text().isEmpty();
            visto->focoEnNombre = n->focusWidget() == n->txtNombre;
            AlAbrirse<frmMejores>(
                [visto](frmMejores* w) {
                    visto->mostroTabla = true;
                    visto->tituloTabla = w->windowTitle();
                    visto->imagen = w->lblNombreImagen->text();
                    for (int i = 0; i < w->lstMejores->count(); ++i)
                        visto->lineas << w->lstMejores->item(i)->text();
                    QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Return);
                },
                plazoMs);
            QWidget* texto = n->focusWidget() ? n->focusWidget() : n->txtNombre;
            Teclea(texto, nombre);
            QTest::keyClick(texto, Qt::Key_Return);
        },
        plazoMs);
    return visto;
}

} // namespace teselario
