// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "ajusta_imagen.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <new>
#include <vector>

namespace teselario {

QSize TableroEnPixeles(qreal escala) {
    // A ratio below 1 or beyond any real screen's (or no number at all) is taken as 1: the board is
    // never cut coarser than its own pixels, nor made absurdly large.
    if (!(escala >= 1 && escala <= 8)) escala = 1;
    return {ColumnasTablero * qRound(AnchoCelda * escala), FilasTablero * qRound(AltoCelda * escala)};
}

QSize TamanoCubierta(QSize tamano, QSize tablero) {
    if (tamano.isEmpty()) return tablero;
    const double f =
        std::max(double(tablero.width()) / tamano.width(), double(tablero.height()) / tamano.height());
    // A picture one pixel wide and millions high would cover the board at billions of pixels: a side is
    // kept within what a size can hold, far past any that is decoded smaller.
    auto lado = [f](int largo, int minimo) { return std::max(minimo, int(std::min(largo * f, 1e9) + 0.5)); };
    return {lado(tamano.width(), tablero.width()), lado(tamano.height(), tablero.height())};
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

namespace {

// For each pixel of the result along one side: the first source pixel it takes, how many, and their
// weights (`ancho` of them kept for every result pixel), which add up to 1.
struct Pesos {
    std::vector<int> primero;
    std::vector<int> cuantos;
    std::vector<float> peso;
    int ancho = 0;
};

Pesos CalculaPesos(int origen, int destino) {
    Pesos p;
    p.primero.resize(size_t(destino));
    p.cuantos.resize(size_t(destino));
    const double escala = double(origen) / destino;
    if (escala >= 1) {
        // Shrinking: every source pixel under the result pixel, by the part of it that lies there.
        p.ancho = int(std::ceil(escala)) + 1;
        p.peso.assign(size_t(destino) * size_t(p.ancho), 0.f);
        for (int i = 0; i < destino; ++i) {
            const double a = i * escala, b = std::min(double(origen), (i + 1) * escala);
            const int j0 = std::min(origen - 1, int(a));
            const int j1 = std::clamp(int(std::ceil(b)), j0 + 1, std::min(origen, j0 + p.ancho));
            p.primero[size_t(i)] = j0;
            p.cuantos[size_t(i)] = j1 - j0;
            for (int j = j0; j < j1; ++j)
                p.peso[size_t(i) * size_t(p.ancho) + size_t(j - j0)] =
                    float(std::max(0.0, std::min(b, j + 1.0) - std::max(a, double(j))) / escala);
        }
    } else {
        // Growing: between the two source pixels whose centres lie either side of the result's centre;
        // past the outer centres, the edge pixel alone.
        p.ancho = 2;
        p.peso.assign(size_t(destino) * 2, 0.f);
        for (int i = 0; i < destino; ++i) {
            const double centro = std::clamp((i + 0.5) * escala - 0.5, 0.0, double(origen - 1));
            const int j0 = std::min(origen - 1, int(centro));
            const double f = centro - j0;
            p.primero[size_t(i)] = j0;
            p.cuantos[size_t(i)] = j0 + 1 < origen && f > 0 ? 2 : 1;
            p.peso[size_t(i) * 2] = float(p.cuantos[size_t(i)] == 2 ? 1 - f : 1);
            p.peso[size_t(i) * 2 + 1] = float(p.cuantos[size_t(i)] == 2 ? f : 0);
        }
    }
    return p;
}

// One row of the cut at a time, as premultiplied 32-bit pixels. A row in another format is converted in
// pieces of at most 32768 pixels: small enough that the toolkit converts it in this thread.
class FilasDelCorte {
public:
    FilasDelCorte(const QImage& imagen, QRect corte) : imagen_(imagen), corte_(corte) {
        directa_ =
            imagen.format() == QImage::Format_RGB32 || imagen.format() == QImage::Format_ARGB32_Premultiplied;
        if (!directa_) fila_.resize(size_t(corte.width()));
    }

    const QRgb* Fila(int y) {
        const uchar* linea = imagen_.constScanLine(corte_.y() + y);
        if (directa_) return reinterpret_cast<const QRgb*>(linea) + corte_.x();
        const int bits = imagen_.depth();
        constexpr int Trozo = 32768;
        // A piece starts on a whole byte: pixels of less than a byte are converted from that byte on.
        const int desde = bits < 8 ? corte_.x() / 8 * 8 : corte_.x();
        for (int x = desde; x < corte_.x() + corte_.width(); x += Trozo) {
            const int n = std::min(Trozo, corte_.x() + corte_.width() - x);
            QImage trozo(linea + qsizetype(x) * bits / 8, n, 1, imagen_.bytesPerLine(), imagen_.format());
            if (imagen_.colorCount() > 0) trozo.setColorTable(imagen_.colorTable());
            const QImage convertido = trozo.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            if (convertido.isNull()) throw std::bad_alloc();
            const auto* px = reinterpret_cast<const QRgb*>(convertido.constScanLine(0));
            for (int k = std::max(0, corte_.x() - x); k < n; ++k) fila_[size_t(x + k - corte_.x())] = px[k];
        }
        return fila_.data();
    }

private:
    const QImage& imagen_;
    QRect corte_;
    bool directa_;
    std::vector<QRgb> fila_;
};

QImage Escala(const QImage& imagen, QRect corte, QSize tamano) {
    if (imagen.isNull() || corte.isEmpty() || tamano.isEmpty()) return {};
    QImage resultado(tamano, QImage::Format_RGB32);
    if (resultado.isNull()) return {};
    const Pesos px = CalculaPesos(corte.width(), tamano.width());
    const Pesos py = CalculaPesos(corte.height(), tamano.height());
    FilasDelCorte filas(imagen, corte);
    const int dw = tamano.width();
    if (corte.size() == tamano && !imagen.hasAlphaChannel()) {
        // Nothing to scale: every pixel is kept as it is.
        for (int y = 0; y < tamano.height(); ++y) {
            const QRgb* p = filas.Fila(y);
            auto* destino = reinterpret_cast<QRgb*>(resultado.scanLine(y));
            for (int x = 0; x < dw; ++x) destino[x] = p[x] | 0xFF000000u;
        }
        return resultado;
    }

    // The rows of the cut already scaled across, four channels a pixel; kept while a result row still
    // needs them (a growing picture shares each row between many).
    std::deque<std::pair<int, std::vector<float>>> hechas;
    auto EscalaFila = [&](int y) {
        std::vector<float> fila(size_t(dw) * 4);
        const QRgb* p = filas.Fila(y);
        for (int x = 0; x < dw; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            const float* w = &px.peso[size_t(x) * size_t(px.ancho)];
            const QRgb* s = p + px.primero[size_t(x)];
            for (int k = 0; k < px.cuantos[size_t(x)]; ++k) {
                a += w[k] * float(qAlpha(s[k]));
                r += w[k] * float(qRed(s[k]));
                g += w[k] * float(qGreen(s[k]));
                b += w[k] * float(qBlue(s[k]));
            }
            float* d = &fila[size_t(x) * 4];
            d[0] = a, d[1] = r, d[2] = g, d[3] = b;
        }
        return fila;
    };

    const float gris[3] = {float(qRed(GrisTablero)), float(qGreen(GrisTablero)), float(qBlue(GrisTablero))};
    std::vector<float> suma(size_t(dw) * 4);
    for (int y = 0; y < tamano.height(); ++y) {
        const int primera = py.primero[size_t(y)];
        const int cuantas = py.cuantos[size_t(y)];
        while (!hechas.empty() && hechas.front().first < primera) hechas.pop_front();
        while (hechas.empty() || hechas.back().first < primera + cuantas - 1) {
            const int siguiente = hechas.empty() ? primera : hechas.back().first + 1;
            hechas.emplace_back(siguiente, EscalaFila(siguiente));
        }
        std::fill(suma.begin(), suma.end(), 0.f);
        for (const auto& [fila, valores] : hechas) {
            if (fila >= primera + cuantas) break;
            const float w = py.peso[size_t(y) * size_t(py.ancho) + size_t(fila - primera)];
            for (size_t i = 0; i < suma.size(); ++i) suma[i] += w * valores[i];
        }
        auto* destino = reinterpret_cast<QRgb*>(resultado.scanLine(y));
        for (int x = 0; x < dw; ++x) {
            const float* s = &suma[size_t(x) * 4];
            // Premultiplied colour over the board's grey: what shows through is the grey's share.
            const float resto = 1.f - s[0] / 255.f;
            auto canal = [&](int c) {
                return std::clamp(int(std::lround(s[c + 1] + gris[c] * resto)), 0, 255);
            };
            destino[x] = qRgb(canal(0), canal(1), canal(2));
        }
    }
    return resultado;
}

} // namespace

QImage EscalaEnEsteHilo(const QImage& imagen, QRect corte, QSize tamano) {
    corte &= imagen.rect();
    try {
        return Escala(imagen, corte, tamano);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

namespace {

// The turn a camera's photo asks for, done on the fitted picture: mirrored or flipped first, then turned a
// quarter clockwise, as the toolkit does it.
QImage Gira(const QImage& guardada, QImageIOHandler::Transformations giro) {
    const bool espejo = giro & QImageIOHandler::TransformationMirror;
    const bool vuelta = giro & QImageIOHandler::TransformationFlip;
    const bool cuarto = giro & QImageIOHandler::TransformationRotate90;
    const int w = guardada.width(), h = guardada.height();
    QImage vista(cuarto ? QSize(h, w) : QSize(w, h), QImage::Format_RGB32);
    if (vista.isNull()) return {};
    for (int y = 0; y < vista.height(); ++y) {
        auto* destino = reinterpret_cast<QRgb*>(vista.scanLine(y));
        for (int x = 0; x < vista.width(); ++x) {
            // Turned a quarter clockwise, the view's (x, y) is the mirrored picture's (y, h - 1 - x).
            int u = cuarto ? y : x, v = cuarto ? h - 1 - x : y;
            if (espejo) u = w - 1 - u;
            if (vuelta) v = h - 1 - v;
            destino[x] = reinterpret_cast<const QRgb*>(guardada.constScanLine(v))[u];
        }
    }
    return vista;
}

} // namespace

QImage AjustaAlTablero(const QImage& imagen, qreal escala, QImageIOHandler::Transformations giro) {
    if (imagen.isNull()) return {};
    const QSize tablero = TableroEnPixeles(escala);
    const bool cuarto = giro & QImageIOHandler::TransformationRotate90;
    // The cut is measured on the picture as it is seen and taken, centred, from the picture as it is
    // stored.
    const QSize guardada = imagen.size();
    const QSize corte = CorteCentrado(cuarto ? guardada.transposed() : guardada).size();
    const QSize corteGuardado = cuarto ? corte.transposed() : corte;
    const QRect donde(QPoint((guardada.width() - corteGuardado.width()) / 2,
                             (guardada.height() - corteGuardado.height()) / 2),
                      corteGuardado);
    QImage ajustada = EscalaEnEsteHilo(imagen, donde, cuarto ? tablero.transposed() : tablero);
    if (!ajustada.isNull() && giro != QImageIOHandler::TransformationNone) ajustada = Gira(ajustada, giro);
    ajustada.setDevicePixelRatio(qreal(tablero.width()) / TamanoTablero.width());
    return ajustada;
}

} // namespace teselario
