#include "posicion.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace teselario {

void CentraEnPantalla(QWidget& ventana) {
    const QScreen* pantalla = ventana.screen() ? ventana.screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    const QRect area = pantalla->availableGeometry();
    const QSize tamano = ventana.frameGeometry().size();
    ventana.move(area.x() + (area.width() - tamano.width()) / 2,
                 area.y() + (area.height() - tamano.height()) / 2);
}

} // namespace teselario
