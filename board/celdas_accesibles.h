// The board for assistive technology: each cell a button named after what it holds, and a voice that
// tells each move and the end of the game.
#pragma once

#include "frm_imagen.h"
#include "rompecabezas.h"

#include <QLabel>
#include <QString>

#include <cstdint>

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
    explicit CeldaTablero(QWidget* padre);
signals:
    // The press action of assistive technology. It arrives from the accessibility bus, which is served
    // even while a tile slides.
    void pulsada();
};

// An alert no one sees: screen readers speak an alert as it shows, and this one shows again with each
// message.
class Anunciador : public QLabel {
    Q_OBJECT
public:
    explicit Anunciador(QWidget* padre);
    void Anuncia(const QString& texto);
signals:
    void anunciado(const QString& texto);
};

} // namespace teselario
