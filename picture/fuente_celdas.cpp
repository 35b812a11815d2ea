// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "fuente_celdas.h"

#include <utility>

namespace teselario {

void FuenteCeldas::setPicture(const QImage& picture) {
    picture_ = picture;
    celdas_.fill(QPixmap());
}

QPixmap FuenteCeldas::GraphicCell(int16_t n) {
    if (n < 0 || n >= CantidadCeldas) return {};
    QPixmap& celda = celdas_[n];
    if (celda.isNull()) {
        const QSize t = TamanoCelda();
        if (t.isEmpty()) return {};
        const qreal escala = picture_.devicePixelRatio();
        const QSize visible = (QSizeF(visible_) * escala).toSize();
        const QRect corte(t.width() * (n % Cols()), t.height() * (n / Cols()),
                          std::min(t.width(), visible.width()), std::min(t.height(), visible.height()));
        // A view into the picture, not a copy: the 29 cells and the moving tile share the picture's pixels
        // (a pixmap made from a picture of its own format keeps them). The view holds a reference to the
        // picture, so a cell still on the screen when another picture comes keeps what it shows.
        QImage parte;
        if (picture_.depth() % 8 == 0) {
            auto* dueno = new QImage(picture_);
            parte = QImage(
                dueno->constBits() + corte.y() * dueno->bytesPerLine() + corte.x() * (dueno->depth() / 8),
                corte.width(), corte.height(), dueno->bytesPerLine(), dueno->format(),
                [](void* d) { delete static_cast<QImage*>(d); }, dueno);
            parte.setColorTable(dueno->colorTable());
        } else {
            parte = picture_.copy(corte);
        }
        parte.setDevicePixelRatio(escala);
        celda = QPixmap::fromImage(std::move(parte));
    }
    return celda;
}

} // namespace teselario
