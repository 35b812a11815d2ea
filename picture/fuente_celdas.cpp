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
        QImage parte = picture_.copy(corte);
        parte.setDevicePixelRatio(escala);
        celda = QPixmap::fromImage(std::move(parte));
    }
    return celda;
}

} // namespace teselario
