// What the two companion windows share: their keys go to the board window first, and their close box
// unloads them.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

namespace teselario {

class Companero : public QWidget {
    Q_OBJECT
public:
    explicit Companero(QWidget* padre);

    std::function<void(int16_t&)> alPresionarTecla; // the main window's key handlers
    std::function<void(int16_t&)> alBajarTecla;
    std::function<void()> alDescargar;
    // F10: the board's first menu, which the keys reach from every window of the game.
    std::function<void()> alAbrirMenu;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

} // namespace teselario
