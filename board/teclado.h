// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The board played from the keyboard: an arrow slides the tile next to the blank into it.
#pragma once

#include "rompecabezas.h"

#include <QObject>

#include <cstdint>
#include <functional>

namespace teselario {

class Teclado : public QObject {
    Q_OBJECT
public:
    struct Acciones {
        // A click on a cell: a key move is a click's move in every way (slide, sound, count, clock, the
        // end of the game and its record).
        std::function<void(int16_t)> pulsaCelda;
        // Takes the whole picture away from over the board, if it lies there; says whether it did.
        std::function<bool()> quitaSuperpuesta;
    };

    Teclado(const Rompecabezas& r, Acciones acciones);

    // The arrows' key codes (TeclaIzquierda to TeclaAbajo); every other code does nothing.
    void Form_KeyDown(int16_t& KeyCode);
    // The board window's menu bar takes Alt as a player presses it once, never twice, whether the board or
    // the menu bar holds the focus.
    void VigilaMenu(QObject& ventana, QObject& barra);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    const Rompecabezas& r_;
    Acciones acciones_;
    const QObject* ventana_ = nullptr;
    // A key the menu bar holds the focus for reaches the window from it, no longer spontaneous: what it was
    // when it came is what the menu bar saw first.
    const QEvent* desdeLaBarra_ = nullptr;
    bool reenviadaALaBarra_ = false;
};

} // namespace teselario
