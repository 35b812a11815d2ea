// The clock window: the play time and the move count of the current game.
#pragma once

#include "records/core/definiciones.h"

#include <QLabel>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace teselario {

class frmTiempo : public QWidget {
    Q_OBJECT
public:
    // The labels show the shared state, so a window that comes back shows the current time and count.
    frmTiempo(const Definiciones& d, QWidget* padre);

    void Actualiza();

    QLabel* lblTiempo;
    QLabel* lblTextoMovim;
    QLabel* lblMovimientos;

    std::function<void(int16_t&)> alPresionarTecla; // the main window's key handler
    std::function<void()> alDescargar;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    const Definiciones& d_;
};

// The character code of a key press, or 0 for keys that produce none (Shift, the arrows).
int16_t CodigoTecla(const QKeyEvent* e);

} // namespace teselario
