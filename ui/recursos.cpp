#include "recursos.h"

#include <QApplication>

namespace teselario {

QIcon IconoAplicacion() {
    QIcon icono;
    icono.addFile(QStringLiteral(":/icono16.png"));
    icono.addFile(QStringLiteral(":/icono32.png"));
    return icono;
}

QPixmap IconoPrograma() {
    QPixmap icono(QStringLiteral(":/icono32.png"));
    if (icono.isNull()) icono = QApplication::windowIcon().pixmap(32, 32);
    return icono;
}

QCursor CursorMano() {
    const QPixmap mano(QStringLiteral(":/mano.png"));
    if (mano.isNull()) return QCursor(Qt::PointingHandCursor);
    return QCursor(mano, 13, 9);
}

} // namespace teselario
