// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "companero.h"

#include "escritorio.h"
#include "gestor_ventanas.h"
#include "teclas.h"
#include "ventana.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QWindow>

namespace teselario {

namespace {

// A plain widget reads as a "filler" to assistive technology; a companion is a window of its own.
QAccessibleInterface* CreaAccesible(const QString&, QObject* objeto) {
    auto* c = qobject_cast<VentanaCompanera*>(objeto);
    return c && c->isWindow() ? new QAccessibleWidget(c, QAccessible::Window) : nullptr;
}

} // namespace

VentanaCompanera::VentanaCompanera(QWidget* padre)
    : QWidget(padre, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    static const bool fabricaInstalada = [] {
        QAccessible::installFactory(CreaAccesible);
        return true;
    }();
    (void)fabricaInstalada;
}

void VentanaCompanera::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F10 && e->modifiers() == Qt::NoModifier && alAbrirMenu) {
        alAbrirMenu();
        return;
    }
    int16_t flecha = CodigoFlecha(e);
    if (flecha != 0 && alBajarTecla) alBajarTecla(flecha);
    int16_t tecla = CodigoTecla(e);
    if (tecla != 0 && alPresionarTecla) alPresionarTecla(tecla);
}

void VentanaCompanera::closeEvent(QCloseEvent* e) {
    descargada_ = true;
    if (alDescargar) alDescargar();
    e->accept();
}

void VentanaCompanera::showEvent(QShowEvent* e) {
    // A companion is part of the game, which the task bar already lists by its board.
    if (!e->spontaneous()) {
        QuitaMinimizarYMaximizar(*this);
        FueraDeLaBarraDeTareas(*this);
        // A Wayland compositor places every window, and one with a parent over its parent: the board.
        // With none, it places the companion where it would any new window, which may be beside it.
        if (EnWayland() && windowHandle()) windowHandle()->setTransientParent(nullptr);
    }
    QWidget::showEvent(e);
}

} // namespace teselario
