// Layouts are designed in twips: 15 of them make one device-independent pixel.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace teselario {

constexpr int Twips(int twips) {
    return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15);
}
inline QRect RectTwips(int x, int y, int w, int h) {
    return {Twips(x), Twips(y), Twips(w), Twips(h)};
}

// "MS Sans Serif" 8.25 stands for the platform's default sans serif at that size.
QFont FuenteDialogo(bool negrita = false);
// "Arial" and "Courier New" come from their metric-compatible Liberation fonts.
QFont FuenteArial(double puntos, bool negrita = false, bool cursiva = false);
QFont FuenteCourier(double puntos);

} // namespace teselario
