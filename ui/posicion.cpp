// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "posicion.h"

#include "companero.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <optional>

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

QPoint LugarDelDialogo(QSize dialogo, const QRect& ventana, const QRect& juego, const QRect& area) {
    const QPoint centrado = ventana.center() - QPoint(dialogo.width() / 2, dialogo.height() / 2);
    if (area.isEmpty() || area.contains(QRect(centrado, dialogo))) return centrado;
    // Beside the game on each side, level with the window's centre as far as the area lets it be.
    const QPoint lados[] = {
        {juego.right() + 1, centrado.y()},
        {juego.left() - dialogo.width(), centrado.y()},
        {centrado.x(), juego.bottom() + 1},
        {centrado.x(), juego.top() - dialogo.height()},
    };
    std::optional<QPoint> mejor;
    for (int i = 0; i < 4; ++i) {
        QPoint p = DentroDelArea(QRect(lados[i], dialogo), area);
        // Kept on the screen only along the side it stands on: pushed off it, it would cover the game.
        if (i < 2)
            p.setX(lados[i].x());
        else
            p.setY(lados[i].y());
        const QRect marco(p, dialogo);
        if (!area.contains(marco) || marco.intersects(juego)) continue;
        const int distancia = (marco.center() - ventana.center()).manhattanLength();
        if (!mejor || distancia < (QRect(*mejor, dialogo).center() - ventana.center()).manhattanLength())
            mejor = p;
    }
    if (mejor) return *mejor;
    return {area.x() + (area.width() - dialogo.width()) / 2,
            area.y() + (area.height() - dialogo.height()) / 2};
}

void ColocaJuntoAlJuego(QWidget& dialogo, const QWidget& ventana) {
    const QWidget& principal = *ventana.window();
    const QMargins margenes = MargenesDeMarco(principal);
    const QRect sobre = MarcoPrevisto(principal, margenes);
    QRect juego = sobre;
    if (const auto* conCompaneros = dynamic_cast<const ConCompaneros*>(&principal))
        for (const QWidget* c : conCompaneros->CompanerosALaVista()) juego |= c->frameGeometry();
    // The dialog is not framed yet: it is reckoned with the frame its owner has.
    const QMargins propios = MargenesDeMarco(dialogo).isNull() ? margenes : MargenesDeMarco(dialogo);
    const QSize tamano = dialogo.size().grownBy(propios);
    ColocaMarco(dialogo, LugarDelDialogo(tamano, sobre, juego, AreaLibre(principal, sobre.center())),
                propios);
}

} // namespace teselario
