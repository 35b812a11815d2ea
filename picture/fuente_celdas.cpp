#include "fuente_celdas.h"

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
        const QRect corte(t.width() * (n % Cols()), t.height() * (n / Cols()),
                          std::min(t.width(), visible_.width()), std::min(t.height(), visible_.height()));
        celda = QPixmap::fromImage(picture_.copy(corte));
    }
    return celda;
}

} // namespace teselario
