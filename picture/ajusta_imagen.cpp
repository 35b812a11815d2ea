#include "ajusta_imagen.h"

#include <QPainter>

#include <algorithm>

namespace teselario {

QSize TableroEnPixeles(qreal escala) {
    // A ratio below 1 or beyond any real screen's (or no number at all) is taken as 1: the board is
    // never cut coarser than its own pixels, nor made absurdly large.
    if (!(escala >= 1 && escala <= 8)) escala = 1;
    return {ColumnasTablero * qRound(AnchoCelda * escala), FilasTablero * qRound(AltoCelda * escala)};
}

QSize TamanoCubierta(QSize tamano, QSize tablero) {
    const double f =
        std::max(double(tablero.width()) / tamano.width(), double(tablero.height()) / tamano.height());
    return {std::max(tablero.width(), qRound(tamano.width() * f)),
            std::max(tablero.height(), qRound(tamano.height() * f))};
}

QRect CorteCentrado(QSize tamano) {
    const int w = tamano.width();
    const int h = tamano.height();
    const int bw = TamanoTablero.width();
    const int bh = TamanoTablero.height();
    // Widths and heights are compared as products, so a picture of the board's exact proportions is never
    // cut by a rounding error.
    QSize corte = qint64(w) * bh > qint64(h) * bw
                      ? QSize(std::min(w, int(std::llround(double(h) * bw / bh))), h)
                      : QSize(w, std::min(h, int(std::llround(double(w) * bh / bw))));
    corte = corte.expandedTo(QSize(1, 1));
    return {QPoint((w - corte.width()) / 2, (h - corte.height()) / 2), corte};
}

QImage AjustaAlTablero(const QImage& imagen, qreal escala) {
    if (imagen.isNull()) return {};
    const QSize tablero = TableroEnPixeles(escala);
    const bool alfa = imagen.hasAlphaChannel();
    QImage fuente = imagen.convertToFormat(alfa ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (fuente.size() != tablero) {
        const QRect c = CorteCentrado(fuente.size());
        // A view into the picture, not a copy: a large picture is not held twice while it is scaled.
        const QImage vista(fuente.constScanLine(c.y()) + c.x() * 4, c.width(), c.height(),
                           fuente.bytesPerLine(), fuente.format());
        fuente = vista.size() == tablero
                     ? vista.copy()
                     : vista.scaled(tablero, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    fuente.setDevicePixelRatio(qreal(tablero.width()) / TamanoTablero.width());
    if (!alfa) return fuente;
    // Laid over the board's grey once here, so the cells, the reference window and the overlay all show
    // what the board showed under a transparent picture.
    QImage opaca(tablero, QImage::Format_RGB32);
    opaca.setDevicePixelRatio(fuente.devicePixelRatio());
    opaca.fill(GrisTablero);
    QPainter p(&opaca);
    p.drawImage(0, 0, fuente);
    p.end();
    return opaca;
}

} // namespace teselario
