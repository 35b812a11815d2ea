#include "posicion.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace teselario {

QRect AreaLibre(const QWidget& ventana, QPoint cerca) {
    const QScreen* pantalla = QGuiApplication::screenAt(cerca);
    if (!pantalla) pantalla = ventana.screen() ? ventana.screen() : QGuiApplication::primaryScreen();
    return pantalla ? pantalla->availableGeometry() : QRect();
}

void CentraEnPantalla(QWidget& ventana) {
    const QScreen* pantalla = ventana.screen() ? ventana.screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    const QRect area = pantalla->availableGeometry();
    const QSize tamano = ventana.frameGeometry().size();
    ventana.move(area.x() + (area.width() - tamano.width()) / 2,
                 area.y() + (area.height() - tamano.height()) / 2);
}

QMargins MargenesDeMarco(const QWidget& ventana) {
    const QRect marco = ventana.frameGeometry();
    const QRect cliente = ventana.geometry();
    return {cliente.left() - marco.left(), cliente.top() - marco.top(), marco.right() - cliente.right(),
            marco.bottom() - cliente.bottom()};
}

QRect MarcoPrevisto(const QWidget& ventana, const QMargins& margenes) {
    if (!MargenesDeMarco(ventana).isNull()) return ventana.frameGeometry();
    return ventana.geometry().marginsAdded(margenes);
}

QPoint DentroDelArea(const QRect& marco, const QRect& area) {
    if (area.isEmpty()) return marco.topLeft();
    QPoint p = marco.topLeft();
    p.setX(std::min(p.x(), area.right() + 1 - marco.width()));
    p.setY(std::min(p.y(), area.bottom() + 1 - marco.height()));
    // Last, so that a frame larger than the area keeps its title bar and its left edge on the screen.
    p.setX(std::max(p.x(), area.left()));
    p.setY(std::max(p.y(), area.top()));
    return p;
}

QPoint ColocaMarco(QWidget& ventana, QPoint esquina, const QMargins& margenes) {
    const QRect marco(esquina, ventana.size().grownBy(margenes));
    const QPoint lugar = DentroDelArea(marco, AreaLibre(ventana, esquina));
    if (ventana.testAttribute(Qt::WA_WState_Created) && MargenesDeMarco(ventana).isNull() &&
        !margenes.isNull()) {
        // Made but not framed yet, the toolkit would take the corner for the client area's: the client area
        // is placed instead, inside the frame it will get.
        ventana.setGeometry(QRect(lugar + QPoint(margenes.left(), margenes.top()), ventana.size()));
        return lugar;
    }
    // A top-level window's position is its frame's.
    ventana.move(lugar);
    return lugar;
}

void CentraSobre(QWidget& dialogo, const QWidget* ventana) {
    if (!ventana) {
        CentraEnPantalla(dialogo);
        return;
    }
    const QWidget& principal = *ventana->window();
    const QMargins margenes = MargenesDeMarco(principal);
    const QRect sobre = MarcoPrevisto(principal, margenes);
    // The dialog is not framed yet: it is reckoned with the frame its owner has.
    const QSize tamano = MarcoPrevisto(dialogo, margenes).size();
    const QPoint esquina = sobre.center() - QPoint(tamano.width() / 2, tamano.height() / 2);
    ColocaMarco(dialogo, esquina, MargenesDeMarco(dialogo).isNull() ? margenes : MargenesDeMarco(dialogo));
}

} // namespace teselario
