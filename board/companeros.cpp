#include "companeros.h"

namespace teselario {

namespace {

void MuestraCompanero(QWidget& ventana) {
    // A window manager may have minimised the companion itself; shown again, it comes back whole.
    ventana.setWindowState(ventana.windowState() & ~Qt::WindowMinimized);
    ventana.show();
}

} // namespace

void AcompanaAlTablero(QWidget& tablero, std::initializer_list<CompaneroDelTablero> companeros) {
    if (tablero.isMinimized()) {
        for (const CompaneroDelTablero& c : companeros) c.obtiene()->hide();
        return;
    }
    if (!tablero.isVisible()) return;
    for (const CompaneroDelTablero& c : companeros)
        if (c.marca->isChecked()) MuestraCompanero(*c.obtiene());
    tablero.activateWindow();
    tablero.raise();
}

void SigueSuMarca(const CompaneroDelTablero& companero) {
    if (companero.marca->isChecked())
        MuestraCompanero(*companero.obtiene());
    else
        companero.obtiene()->hide();
}

} // namespace teselario
