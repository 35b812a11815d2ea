// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "teclado.h"

#include "flechas.h"
#include "teclas.h"

#include <QKeyEvent>

#include <utility>

namespace teselario {

Teclado::Teclado(const Rompecabezas& r, Acciones acciones) : r_(r), acciones_(std::move(acciones)) {}

void Teclado::Form_KeyDown(int16_t& KeyCode) {
    Flecha flecha;
    switch (KeyCode) {
    case TeclaIzquierda:
        flecha = Flecha::Izquierda;
        break;
    case TeclaArriba:
        flecha = Flecha::Arriba;
        break;
    case TeclaDerecha:
        flecha = Flecha::Derecha;
        break;
    case TeclaAbajo:
        flecha = Flecha::Abajo;
        break;
    default:
        return;
    }
    // While the whole picture lies over the board it takes the keys as it takes the clicks: the player
    // can't see the tiles it would move.
    if (acciones_.quitaSuperpuesta && acciones_.quitaSuperpuesta()) return;
    const int16_t celda = CalculaCeldaDeFlecha(r_, flecha);
    if (celda >= 0 && acciones_.pulsaCelda) acciones_.pulsaCelda(celda);
}

void Teclado::VigilaMenu(QObject& ventana, QObject& barra) {
    // Installed after the menu bar's own watch on the window, so it sees the window's events first.
    ventana_ = &ventana;
    ventana.installEventFilter(this);
    barra.installEventFilter(this);
}

bool Teclado::eventFilter(QObject* objeto, QEvent* e) {
    // With a screen reader listening, the accessibility bridge holds each key from the window system,
    // asks the reader whether it takes it, and sends it again if not. The menu bar, which arms on Alt and
    // switches its keyboard mode on Alt's release, sees Alt both times: the second switches the mode off
    // again, and the Down meant to open "Juego" slides a tile instead. Keys from the window system come
    // spontaneous; the copy sent again does not, and here it is kept from arming the menu bar. A key that
    // climbs to the window from the menu bar, which kept the focus after a command chosen from the keys,
    // has lost that mark on the way: it is judged by what it was when the menu bar got it, or the menus
    // would open from the keys only once.
    if (e->type() != QEvent::ShortcutOverride) return false;
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla != Qt::Key_Alt && tecla != Qt::Key_Meta) return false;
    if (objeto != ventana_) {
        desdeLaBarra_ = e;
        reenviadaALaBarra_ = !e->spontaneous();
        return false;
    }
    const bool reenviada = e == desdeLaBarra_ ? reenviadaALaBarra_ : !e->spontaneous();
    desdeLaBarra_ = nullptr;
    if (!reenviada) return false;
    e->accept();
    return true;
}

} // namespace teselario
