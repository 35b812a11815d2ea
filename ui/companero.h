// What the two companion windows share: their keys go to the board window first, and their close box
// unloads them.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

class QKeyEvent;

namespace teselario {

// The character code of a key press, or 0 for keys that produce none (Shift, the arrows).
int16_t CodigoTecla(const QKeyEvent* e);
// The key code of an arrow key (37 left, 38 up, 39 right, 40 down), or 0 for every other key.
int16_t CodigoFlecha(const QKeyEvent* e);

class Companero : public QWidget {
    Q_OBJECT
public:
    explicit Companero(QWidget* padre);

    std::function<void(int16_t&)> alPresionarTecla; // the main window's key handlers
    std::function<void(int16_t&)> alBajarTecla;
    std::function<void()> alDescargar;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

} // namespace teselario
