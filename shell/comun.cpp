/*
 * Small helpers that place a window, widen a label and fetch the icon picture, each working from
 * current Qt state and keeping none of its own.
 */
#include "comun.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace teselario {

void CentraEnPantalla(QWidget& ventana) {
    const QScreen* pantalla = ventana.screen() ? ventana.screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    const QRect area = pantalla->availableGeometry();
    // The frame's size is what gets centred: 400 wide in an area 1920 wide that starts at 0 lands
    // at x 760.
    const QSize tamano = ventana.frameGeometry().size();
    ventana.move(area.x() + (area.width() - tamano.width()) / 2,
                 area.y() + (area.height() - tamano.height()) / 2);
}

void EnsanchaSiHaceFalta(QLabel& etiqueta) {
    const int necesario = etiqueta.sizeHint().width();
    if (necesario > etiqueta.width()) etiqueta.resize(necesario, etiqueta.height());
}

QPixmap IconoPrograma() {
    QPixmap icono(QStringLiteral(":/icono32.png"));
    if (icono.isNull()) icono = QApplication::windowIcon().pixmap(32, 32);
    return icono;
}

} // namespace teselario
