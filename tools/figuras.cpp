// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The small pictures: the blank cell, the program's icon and the hand pointer.
#include "recursos.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QVector>

#include <algorithm>
#include <array>
#include <vector>

namespace generador {

namespace {

// The sixteen colours every display of the game's day could show, in their usual order.
const std::array<QRgb, 16> Clasicos = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

enum Clasico {
    Negro,
    Granate,
    Verde,
    Oliva,
    Marino,
    Purpura,
    Turquesa,
    Plata,
    Gris,
    Rojo,
    Lima,
    Amarillo,
    Azul,
    Fucsia,
    Aguamarina,
    Blanco
};

constexpr int Transparente = -1;

// An indexed picture whose table holds only the colours it uses (transparent first), so the file stays
// within sixteen entries and no colour outside the classic set can slip in.
QImage IndexaClasicos(const std::vector<int>& pixeles, int ancho, int alto) {
    std::vector<int> usados;
    bool conTransparente = false;
    for (int p : pixeles) {
        if (p == Transparente)
            conTransparente = true;
        else if (std::find(usados.begin(), usados.end(), p) == usados.end())
            usados.push_back(p);
    }
    std::sort(usados.begin(), usados.end());
    QVector<QRgb> tabla;
    if (conTransparente) tabla.append(qRgba(0, 0, 0, 0));
    for (int c : usados) tabla.append(Clasicos[c]);

    QImage img(ancho, alto, QImage::Format_Indexed8);
    img.setColorTable(tabla);
    for (int y = 0; y < alto; ++y) {
        for (int x = 0; x < ancho; ++x) {
            const int p = pixeles[y * ancho + x];
            const int indice =
                p == Transparente
                    ? 0
                    : static_cast<int>(std::find(usados.begin(), usados.end(), p) - usados.begin()) +
                          (conTransparente ? 1 : 0);
            img.setPixel(x, y, static_cast<uint>(indice));
        }
    }
    return img;
}

// A rainbow running down the diagonals, so neighbouring tiles never share a colour.
Clasico ColorFicha(int columna, int fila) {
    static const std::array<Clasico, 6> ciclo = {Rojo, Amarillo, Lima, Aguamarina, Azul, Fucsia};
    return ciclo[(columna + fila) % 6];
}

Clasico Oscuro(Clasico c) {
    switch (c) {
    case Rojo:
        return Granate;
    case Amarillo:
        return Oliva;
    case Lima:
        return Verde;
    case Aguamarina:
        return Turquesa;
    case Azul:
        return Marino;
    case Fucsia:
        return Purpura;
    default:
        return Gris;
    }
}

// The icon's design as shapes on a 32 x 32 grid, painted in order, later over earlier: a black frame, then
// 6 x 5 tiles of 5 x 6 cells, each raised by a white top and left edge and a dark bottom and right one
// (the dark edge wins the corners it shares with the white one); the bottom-right tile is the plain grey
// blank. At 32 pixels it is the window icon, pixel for pixel.
struct Forma {
    int x, y, ancho, alto;
    Clasico color;
};

std::vector<Forma> DisenoIcono() {
    std::vector<Forma> formas{{0, 0, 32, 32, Negro}};
    for (int fila = 0; fila < 5; ++fila) {
        for (int col = 0; col < 6; ++col) {
            const int x0 = 1 + col * 5, y0 = 1 + fila * 6;
            if (fila == 4 && col == 5) {
                formas.push_back({x0, y0, 5, 6, Gris});
                continue;
            }
            const Clasico c = ColorFicha(col, fila);
            formas.push_back({x0, y0, 5, 6, c});
            formas.push_back({x0, y0, 5, 1, Blanco});
            formas.push_back({x0, y0, 1, 6, Blanco});
            formas.push_back({x0, y0 + 5, 5, 1, Oscuro(c)});
            formas.push_back({x0 + 4, y0, 1, 6, Oscuro(c)});
        }
    }
    return formas;
}

} // namespace

QImage PintaIconoEscritorio(int lado) {
    std::vector<int> px(static_cast<size_t>(lado * lado), Transparente);
    // Each edge lands on a whole pixel, so every size stays as crisp as the 32-pixel original.
    auto borde = [&](int unidades) { return (unidades * lado + 16) / 32; };
    for (const Forma& f : DisenoIcono()) {
        for (int y = borde(f.y); y < borde(f.y + f.alto); ++y)
            for (int x = borde(f.x); x < borde(f.x + f.ancho); ++x)
                px[static_cast<size_t>(y * lado + x)] = f.color;
    }
    return IndexaClasicos(px, lado, lado);
}

QByteArray EscribeSvgIcono() {
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                     "viewBox=\"0 0 32 32\" shape-rendering=\"crispEdges\">\n"
                     "<title>Teselario</title>\n";
    for (const Forma& f : DisenoIcono()) {
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                   .arg(f.x)
                   .arg(f.y)
                   .arg(f.ancho)
                   .arg(f.alto)
                   .arg(QColor(Clasicos[f.color]).name())
                   .toLatin1();
    }
    return svg + "</svg>\n";
}

QImage PintaFondo() {
    QImage img(80, 72, QImage::Format_RGB32);
    img.fill(QColor(0xC0, 0xC0, 0xC0));

    QFont letra("Liberation Sans");
    letra.setBold(true);
    // The largest size whose word still leaves a margin inside the cell.
    int tamano = 20;
    for (; tamano > 8; --tamano) {
        letra.setPixelSize(tamano);
        if (QFontMetrics(letra).horizontalAdvance("Teselario") <= 74) break;
    }
    letra.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetrics medidas(letra);
    const int x = (80 - medidas.horizontalAdvance("Teselario")) / 2;
    const int y = (72 + medidas.ascent() - medidas.descent()) / 2;

    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(letra);
    // Light from the top-left: the lit edge above and left, the shadow below and right.
    p.setPen(QColor(0xFF, 0xFF, 0xFF));
    p.drawText(x - 1, y - 1, "Teselario");
    p.setPen(QColor(0x50, 0x50, 0x50));
    p.drawText(x + 1, y + 1, "Teselario");
    p.setPen(QColor(0xC4, 0xC4, 0xC4));
    p.drawText(x, y, "Teselario");
    return img;
}

QImage PintaIcono(int lado) {
    std::vector<int> px(static_cast<size_t>(lado * lado), Transparente);
    auto pon = [&](int x, int y, int c) { px[static_cast<size_t>(y * lado + x)] = c; };

    if (lado >= 32) {
        // 6 x 5 tiles of 5 x 6 pixels inside a black frame, each tile raised by a white and a dark edge.
        for (int i = 0; i < lado; ++i) {
            pon(i, 0, Negro);
            pon(i, lado - 1, Negro);
            pon(0, i, Negro);
            pon(lado - 1, i, Negro);
        }
        for (int fila = 0; fila < 5; ++fila) {
            for (int col = 0; col < 6; ++col) {
                const bool hueco = fila == 4 && col == 5;
                const Clasico c = hueco ? Gris : ColorFicha(col, fila);
                const int x0 = 1 + col * 5, y0 = 1 + fila * 6;
                for (int y = 0; y < 6; ++y) {
                    for (int x = 0; x < 5; ++x) {
                        int color = c;
                        if (!hueco && (x == 0 || y == 0)) color = Blanco;
                        if (!hueco && (x == 4 || y == 5)) color = Oscuro(c);
                        pon(x0 + x, y0 + y, color);
                    }
                }
            }
        }
    } else {
        // Too small for edges: 2 x 2 tiles inside a black frame, centred with a clear margin.
        const int ancho = 6 * 2 + 2, alto = 5 * 2 + 2;
        const int ox = (lado - ancho) / 2, oy = (lado - alto) / 2;
        for (int y = 0; y < alto; ++y) {
            for (int x = 0; x < ancho; ++x) {
                int color = Negro;
                if (x > 0 && y > 0 && x < ancho - 1 && y < alto - 1) {
                    const int col = (x - 1) / 2, fila = (y - 1) / 2;
                    color = (fila == 4 && col == 5) ? Gris : ColorFicha(col, fila);
                }
                pon(ox + x, oy + y, color);
            }
        }
    }
    return IndexaClasicos(px, lado, lado);
}

QImage PintaMano() {
    // The fingertip, column 13 of row 9, is the pointer's hot spot.
    static const char* const dibujo[32] = {
        "................................", "................................",
        "................................", "................................",
        "................................", "................................",
        "................................", "................................",
        "................................", "............XXX.................",
        "...........XoooX................", "...........XoooX................",
        "...........XoooX................", "...........XoooX................",
        "...........XoooX................", "...........XoooXXXX.............",
        "...........XoooXoooXXXX.........", ".......XX..XoooXoooXoooXXX......",
        "......XooX.XoooXoooXoooXooX.....", "......XoooXXoooooooXoooXooX.....",
        "......XooooXoooooooooooXooX.....", "......XoooooooooooooooooooX.....",
        ".......XooooooooooooooooooX.....", "........XoooooooooooooooooX.....",
        ".........XooooooooooooooooX.....", ".........XoooooooooooooooX......",
        ".........XoooooooooooooooX......", "..........XXXXXXXXXXXXXXX.......",
        "..........XXXXXXXXXXXXXXX.......", "..........XoooooooooooooX.......",
        "..........XoooooooooooooX.......", "..........XXXXXXXXXXXXXXX.......",
    };
    std::vector<int> px;
    for (const char* fila : dibujo) {
        for (int x = 0; x < 32; ++x) {
            px.push_back(fila[x] == 'X' ? Negro : fila[x] == 'o' ? Blanco : Transparente);
        }
    }
    return IndexaClasicos(px, 32, 32);
}

} // namespace generador
