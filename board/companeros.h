// The companion windows beside the board: shown while their Opciones items are checked, hidden while the
// board is minimised, and placed against the board's frame.
#pragma once

#include <QAction>
#include <QWidget>

#include <functional>
#include <initializer_list>

namespace teselario {

struct CompaneroDelTablero {
    // Reaches the window through its holder, which creates it when it isn't there: a companion that
    // isn't needed is left unmade.
    std::function<QWidget*()> obtiene;
    // The window if it is there, without making it.
    std::function<QWidget*()> existente;
    const QAction* marca;
    // Its place in the column down the board's right edge: 0 level with the board's top, 1 below it.
    int piso;
};

// The board was minimised, restored or shown: the companions go with it, and the board stays in front.
// Minimised is the game's own word for it, not the platform's.
void AcompanaAlTablero(QWidget& tablero, bool minimizado,
                       std::initializer_list<CompaneroDelTablero> companeros);
// A companion's item was chosen; its mark is already the new one.
void SigueSuMarca(QWidget& tablero, const CompaneroDelTablero& companero,
                  std::initializer_list<CompaneroDelTablero> todos);

} // namespace teselario
