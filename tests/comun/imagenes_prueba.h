// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Pictures the picture tests make for themselves: four quadrants of their own colours and a red mark on
// the centre, in the sizes, shapes and forms a player's photos come in.
#pragma once

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QtEndian>

namespace prueba {

// The quadrants' colours, top-left, top-right, bottom-left, bottom-right. None has red in it: the mark
// alone does.
inline const QRgb Cuadrantes[4] = {qRgb(0, 0, 200), qRgb(0, 200, 0), qRgb(0, 200, 200), qRgb(0, 90, 90)};

// With `sinArribaIzquierda` the top-left quadrant is fully transparent.
inline QImage ImagenMarcada(int w, int h, bool sinArribaIzquierda = false) {
    QImage img(w, h, sinArribaIzquierda ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int q = (y >= h / 2 ? 2 : 0) + (x >= w / 2 ? 1 : 0);
            img.setPixel(x, y, q == 0 && sinArribaIzquierda ? qRgba(0, 0, 0, 0) : Cuadrantes[q]);
        }
    // A square of the sides' parity, so its centre is the picture's centre exactly.
    int lado = std::min(w, h) / 8;
    if (w % 2 == 0) lado &= ~1;
    lado = std::max(lado, 1);
    QPainter p(&img);
    p.fillRect((w - lado) / 2, (h - lado) / 2, lado, lado, QColor(255, 0, 0));
    return img;
}

inline QByteArray Codifica(const QImage& img, const char* formato, int calidad = 90) {
    QByteArray datos;
    QBuffer b(&datos);
    b.open(QIODevice::WriteOnly);
    img.save(&b, formato, calidad);
    return datos;
}

// The JPEG with an EXIF orientation (6: shown turned a quarter clockwise) in an APP1 segment after its
// start marker.
inline QByteArray ConOrientacion(const QByteArray& jpeg, quint16 orientacion) {
    QByteArray app1("Exif\0\0MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 24);
    char valor[4] = {};
    qToBigEndian<quint16>(orientacion, valor);
    app1 += QByteArray(valor, 4) + QByteArray(4, '\0');
    char largo[2];
    qToBigEndian<quint16>(quint16(app1.size() + 2), largo);
    return jpeg.left(2) + QByteArray("\xFF\xE1", 2) + QByteArray(largo, 2) + app1 + jpeg.mid(2);
}

// The table of pictures: the file's bytes, the top-left colour the board must show, and whether the
// picture is the board's size already (then kept pixel for pixel).
inline void CasosDeImagen() {
    QTest::addColumn<QByteArray>("datos");
    QTest::addColumn<QRgb>("arribaIzquierda");
    QTest::addColumn<bool>("yaDelTablero");
    QTest::newRow("480 x 360") << Codifica(ImagenMarcada(480, 360), "PNG") << Cuadrantes[0] << true;
    QTest::newRow("960 x 720") << Codifica(ImagenMarcada(960, 720), "PNG") << Cuadrantes[0] << false;
    QTest::newRow("2000 x 1000 JPEG")
        << Codifica(ImagenMarcada(2000, 1000), "JPEG") << Cuadrantes[0] << false;
    QTest::newRow("1000 x 2000 JPEG")
        << Codifica(ImagenMarcada(1000, 2000), "JPEG") << Cuadrantes[0] << false;
    QTest::newRow("240 x 180") << Codifica(ImagenMarcada(240, 180), "PNG") << Cuadrantes[0] << false;
    QTest::newRow("7 x 5") << Codifica(ImagenMarcada(7, 5), "PNG") << Cuadrantes[0] << false;
    QTest::newRow("alpha") << Codifica(ImagenMarcada(960, 720, true), "PNG") << QRgb(0xFFC0C0C0) << false;
    // Stored a quarter turn anticlockwise, shown turned back by its orientation.
    const QImage guardada = ImagenMarcada(640, 480).transformed(QTransform().rotate(-90));
    QTest::newRow("EXIF-rotated JPEG")
        << ConOrientacion(Codifica(guardada, "JPEG"), 6) << Cuadrantes[0] << false;
}

// Where the red mark's centre lies in a picture, in pixel indices.
inline QPointF CentroDeLaMarca(const QImage& img) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (const QRgb p = img.pixel(x, y); qRed(p) > 128 && qGreen(p) < 100 && qBlue(p) < 100) {
                sx += x;
                sy += y;
                ++n;
            }
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

inline bool Parecido(QRgb a, QRgb b, int margen = 32) {
    return std::abs(qRed(a) - qRed(b)) <= margen && std::abs(qGreen(a) - qGreen(b)) <= margen &&
           std::abs(qBlue(a) - qBlue(b)) <= margen;
}

} // namespace prueba
