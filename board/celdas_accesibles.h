// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The board for assistive technology: each cell a button named after what it holds, and a voice that
// tells each move and the end of the game.
#pragma once

#include "imagen_clicable.h"
#include "rompecabezas.h"

#include <QLabel>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace teselario {

// "Pieza 7, fila 2, columna 2" (pieces counted from 1, as the solved board lies) or "Hueco, fila 5,
// columna 6"; the row and column are the cell's.
QString NombreCelda(const Rompecabezas& r, int16_t celda);
// "Pieza 7 a fila 2, columna 3": the piece that has just moved into cell destino.
QString TextoMovida(const Rompecabezas& r, int16_t destino);

// One cell of the board. Assistive technology sees a button; its press action stands for a click.
class CeldaTablero : public ImagenClicable {
    Q_OBJECT
public:
    // ocupado says whether a tile is sliding: a press waits for the slide's end.
    CeldaTablero(QWidget* padre, int16_t celda, std::function<bool()> ocupado);
    // Named from the board the game holds, which takes a move once its tile is home.
    void Nombra(const Rompecabezas& r);
    // The press action of assistive technology, taken from the accessibility bus.
    void Pulsa();
signals:
    // A press that has waited for the slide under way, if any: then a click like any other.
    void pulsada();

private:
    int16_t celda_;
    std::function<bool()> ocupado_;
};

// Notifications no one sees: screen readers speak a notification as it shows, and each message shows one.
// A reader that falls behind (a slide's moves come in a burst) reads a notification's text as it is by
// then, and passes over a notification that showed again since: so the messages take turns among a few
// notifications, enough for a slide of five and the end of the game.
class Anunciador : public QWidget {
    Q_OBJECT
public:
    explicit Anunciador(QWidget* padre);
    void Anuncia(const QString& texto);
    // The notification that told the last message.
    QLabel* Ultima() const { return voces_[ultima_]; }
signals:
    void anunciado(const QString& texto);

private:
    std::array<QLabel*, 8> voces_{};
    std::size_t ultima_ = voces_.size() - 1;
};

} // namespace teselario
