// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The objects of the default scene. Every shape gets a dark outline: a cartoon line keeps each piece
// readable when it is only 80 x 72 pixels and sits among 28 others.
#include "paisaje.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace generador {

namespace {

// Contorno builds its pen from this dark brown, so a change here recolours each outline drawn
// through it. Shapes that set a pen of their own, such as the bird, don't follow it.
const QColor Trazo(50, 36, 30);

// Sets the pen and leaves the brush alone. The pen stays on the painter, so it has to be called
// again after a passage that used no pen or a coloured one. Round joins keep the sharp tips of
// roofs and petals from growing long mitred spikes.
void Contorno(QPainter& p, double ancho = 1.0) {
    p.setPen(QPen(Trazo, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// drawPolygon joins the last point to the first by itself, so callers list each corner once.
QPolygonF Poligono(std::initializer_list<QPointF> puntos) {
    return QPolygonF(QList<QPointF>(puntos));
}

} // namespace

// Seven overlapping discs make the cloud. The scale e multiplies both offsets and radii, so the
// shape keeps its proportions; at e = 1 the white part spans x from -30 to 29 and y from -20 to 16
// around c.
void PintaNube(QPainter& p, QPointF c, double e) {
    const QPointF bolas[] = {{-18, 4}, {-8, -5}, {5, -8}, {16, -2}, {22, 6}, {0, 6}, {-24, 8}};
    const double radios[] = {9, 11, 12, 10, 7, 10, 6};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 190, 220));
    // The bluish shadows get a pass of their own before the white discs. In a single loop, the
    // shadow of a later disc would fall on a white one already painted.
    for (int i = 0; i < 7; ++i)
        p.drawEllipse(c + (bolas[i] + QPointF(1.5, 2.5)) * e, radios[i] * e, radios[i] * e);
    for (int i = 0; i < 7; ++i) {
        // The light comes from the upper left, so the gradient starts there instead of at the
        // disc's centre. Past its radius the last colour carries on, which keeps the far rim pale
        // blue.
        QRadialGradient g(c + (bolas[i] + QPointF(-3, -4)) * e, radios[i] * e * 1.4);
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, QColor(222, 232, 246));
        p.setBrush(g);
        p.drawEllipse(c + bolas[i] * e, radios[i] * e, radios[i] * e);
    }
}

void PintaGlobo(QPainter& p, QPointF c, double r) {
    QPainterPath sobre;
    sobre.moveTo(c + QPointF(-r * 0.35, r * 1.15));
    sobre.cubicTo(c + QPointF(-r * 1.4, r * 0.3), c + QPointF(-r * 1.15, -r * 1.1), c + QPointF(0, -r * 1.1));
    sobre.cubicTo(c + QPointF(r * 1.15, -r * 1.1), c + QPointF(r * 1.4, r * 0.3),
                  c + QPointF(r * 0.35, r * 1.15));
    sobre.closeSubpath();
    const QColor franjas[] = {QColor(230, 40, 50),  QColor(255, 210, 40), QColor(40, 120, 230),
                              QColor(255, 210, 40), QColor(230, 40, 50),  QColor(60, 190, 90),
                              QColor(230, 40, 50)};
    // The clip has to end before the ropes and basket, which lie outside the envelope and would
    // vanish; restore() below removes it.
    p.save();
    p.setClipPath(sobre);
    p.setPen(Qt::NoPen);
    // Seven stripes share a width of 2.6 r, from -1.3 r to 1.3 r, a little more than the
    // envelope's widest part. With r = 35 each step is 13.
    const double ancho = 2.6 * r / 7;
    for (int i = 0; i < 7; ++i) {
        p.setBrush(franjas[i]);
        // The extra 0.5 slides under the next stripe and hides the hairline seam that antialiasing
        // could leave between them.
        p.drawRect(QRectF(c.x() - 1.3 * r + i * ancho, c.y() - 1.2 * r, ancho + 0.5, 2.5 * r));
    }
    // This gradient is translucent, so the stripes show through: a white glow at the upper left
    // fades into a dark blue tint at the far side.
    QRadialGradient brillo(c + QPointF(-r * 0.4, -r * 0.5), r * 1.3);
    brillo.setColorAt(0, QColor(255, 255, 255, 110));
    brillo.setColorAt(1, QColor(0, 0, 40, 60));
    p.setBrush(brillo);
    p.drawPath(sobre);
    p.restore();
    // The outline waits until the clip is gone, because a pen is centred on its path and the clip
    // would cut off the outer half of the line.
    Contorno(p);
    p.setBrush(Qt::NoBrush);
    p.drawPath(sobre);
    // The middle of the basket's top edge. The ropes end 0.28 r to either side of it, just inside
    // the basket's half width of 0.3 r.
    const QPointF cesta = c + QPointF(0, r * 1.75);
    p.drawLine(c + QPointF(-r * 0.35, r * 1.15), cesta + QPointF(-r * 0.28, 0));
    p.drawLine(c + QPointF(r * 0.35, r * 1.15), cesta + QPointF(r * 0.28, 0));
    p.setBrush(QColor(160, 100, 40));
    p.drawRect(QRectF(cesta.x() - r * 0.3, cesta.y(), r * 0.6, r * 0.45));
}

// The value a is half the wingspan: the tips are at -a and +a, so a = 8 gives a bird 16 wide. The
// two curves meet at c, the body.
void PintaPajaro(QPainter& p, QPointF c, double a) {
    QPainterPath alas;
    alas.moveTo(c + QPointF(-a, -a * 0.2));
    alas.quadTo(c + QPointF(-a * 0.5, -a * 0.6), c);
    alas.quadTo(c + QPointF(a * 0.5, -a * 0.6), c + QPointF(a, -a * 0.2));
    p.setPen(QPen(QColor(40, 40, 60), 1.6, Qt::SolidLine, Qt::RoundCap));
    // With a brush set, the open path would be filled between its ends.
    p.setBrush(Qt::NoBrush);
    p.drawPath(alas);
}

// The size is fixed. Parts go from back to front: the tail fin before the fuselage, which hides
// its foot, then the wing, cockpit, windows and propeller on top.
void PintaAvion(QPainter& p, QPointF c) {
    // Flying left, with its trail of puffs behind it to the right.
    p.setPen(Qt::NoPen);
    // Puffs grow and fade with distance: the first has radius 2.2 and opacity 220, the ninth 5.8
    // and 76. The last one ends about 114 to the right of c, so the plane needs that much room.
    for (int i = 0; i < 9; ++i) {
        const double r = 2.2 + i * 0.45;
        p.setBrush(QColor(255, 255, 255, 220 - i * 18));
        p.drawEllipse(c + QPointF(24 + i * 10.5, 1 + (i % 2) * 1.5), r, r);
    }
    Contorno(p);
    p.setBrush(QColor(200, 30, 40));
    p.drawPolygon(
        Poligono({c + QPointF(10, -2), c + QPointF(20, -13), c + QPointF(24, -13), c + QPointF(21, 0)}));
    // Gradient points are in the painter's coordinates, not relative to the shape, so c.y() has to
    // be part of them. Equal x values make the shading purely vertical.
    QLinearGradient g(0, c.y() - 6, 0, c.y() + 6);
    g.setColorAt(0, QColor(255, 90, 80));
    g.setColorAt(1, QColor(190, 20, 30));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(c.x() - 20, c.y() - 5, 43, 10), 5, 5);
    p.setBrush(QColor(255, 230, 60));
    p.drawPolygon(
        Poligono({c + QPointF(-6, 1), c + QPointF(6, 1), c + QPointF(10, 11), c + QPointF(-1, 11)}));
    p.setBrush(QColor(150, 215, 255));
    // drawChord counts in sixteenths of a degree, anticlockwise from the right: 0 and 180 * 16
    // give the upper half, closed by a flat edge halfway down the rectangle. Here that edge is at
    // c.y() - 4, one unit inside the fuselage.
    p.drawChord(QRectF(c.x() - 15, c.y() - 9, 12, 10), 0, 180 * 16);
    p.setBrush(Qt::white);
    for (int i = 0; i < 3; ++i) p.drawEllipse(c + QPointF(2 + i * 5.5, -1), 1.4, 1.4);
    p.setBrush(QColor(90, 90, 100));
    p.drawEllipse(c + QPointF(-21, 0), 1.6, 8);
}

// Four triangles meet at medio, where the spars cross. They are filled without a pen and the rim
// and spars are drawn afterwards, so no later fill covers part of a line.
void PintaCometa(QPainter& p, QPointF c) {
    const QPointF arriba = c + QPointF(0, -19), abajo = c + QPointF(0, 21), izq = c + QPointF(-14, -4),
                  der = c + QPointF(14, -4), medio = c + QPointF(0, -4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 50, 60));
    p.drawPolygon(Poligono({arriba, der, medio}));
    p.setBrush(QColor(255, 220, 50));
    p.drawPolygon(Poligono({arriba, izq, medio}));
    p.setBrush(QColor(40, 110, 225));
    p.drawPolygon(Poligono({izq, abajo, medio}));
    p.setBrush(QColor(60, 185, 80));
    p.drawPolygon(Poligono({der, abajo, medio}));
    Contorno(p);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(Poligono({arriba, der, abajo, izq}));
    p.drawLine(arriba, abajo);
    p.drawLine(izq, der);
    // A waving tail with bows.
    QPainterPath cola;
    cola.moveTo(abajo);
    QPointF q = abajo;
    // Each tail section goes 7 right and 8 down. Its control point is the midpoint pushed 6
    // sideways, right for odd i and left for even, which makes the wave: section 1 bends towards
    // (9.5, 4) from abajo. The tail ends at (28, 32).
    for (int i = 1; i <= 4; ++i) {
        const QPointF sig = abajo + QPointF(i * 7.0, i * 8.0);
        cola.quadTo((q + sig) / 2 + QPointF(i % 2 ? 6 : -6, 0), sig);
        q = sig;
    }
    // This relies on the brush still being off from the rim above; otherwise the bends of the tail
    // would be filled.
    p.drawPath(cola);
    const QColor lazos[] = {QColor(255, 120, 0), QColor(200, 40, 200), QColor(0, 190, 200),
                            QColor(240, 40, 60)};
    for (int i = 1; i <= 4; ++i) {
        // The same formula as the tail's section ends, so a change of step has to be made in both
        // loops to keep the bows on the string.
        const QPointF b = abajo + QPointF(i * 7.0, i * 8.0);
        p.setBrush(lazos[i - 1]);
        // The corners are listed in crossing order on purpose: the outline cuts itself at b and
        // leaves two triangles, a bow. In going-round order it would be a plain rectangle.
        p.drawPolygon(
            Poligono({b + QPointF(-4, -2), b + QPointF(4, 2), b + QPointF(4, -2), b + QPointF(-4, 2)}));
    }
}

// The point b is the middle of the tower's foot. The tower narrows from 26 to 16 wide over a
// height of 50, and the sails are painted last because they turn in front of it.
void PintaMolino(QPainter& p, QPointF b) {
    Contorno(p);
    QLinearGradient g(b.x() - 12, 0, b.x() + 12, 0);
    g.setColorAt(0, QColor(255, 244, 220));
    g.setColorAt(1, QColor(215, 190, 150));
    p.setBrush(g);
    p.drawPolygon(
        Poligono({b + QPointF(-13, 0), b + QPointF(13, 0), b + QPointF(8, -50), b + QPointF(-8, -50)}));
    p.setBrush(QColor(190, 60, 40));
    // The flat side of this half disc is at the rectangle's middle, b.y() - 50, exactly on top of
    // the tower.
    p.drawChord(QRectF(b.x() - 10, b.y() - 60, 20, 20), 0, 180 * 16);
    p.setBrush(QColor(110, 60, 30));
    p.drawRect(QRectF(b.x() - 4, b.y() - 12, 8, 12));
    p.setBrush(QColor(120, 200, 255));
    p.drawRect(QRectF(b.x() - 3, b.y() - 34, 6, 7));
    const QPointF eje = b + QPointF(0, -52);
    for (int i = 0; i < 4; ++i) {
        // Each sail is drawn along the x axis in a frame turned around the hub: 22, 112, 202 and
        // 292 degrees. Without the restore the turns would add up, and the brown pens set below
        // would leak into the next sail's outline.
        p.save();
        p.translate(eje);
        p.rotate(22 + 90 * i);
        p.setBrush(QColor(250, 250, 240));
        p.drawRect(QRectF(3, -5, 32, 9));
        p.setPen(QPen(QColor(150, 90, 50), 1));
        // Four slats split the 32 long sail into five parts of 6.4, at 9.4, 15.8, 22.2 and 28.6
        // from the hub.
        for (int k = 1; k < 5; ++k) p.drawLine(QPointF(3 + k * 6.4, -5), QPointF(3 + k * 6.4, 4));
        p.drawLine(QPointF(3, -0.5), QPointF(35, -0.5));
        p.setPen(QPen(QColor(110, 60, 30), 2));
        p.drawLine(QPointF(0, 0), QPointF(36, 0));
        p.restore();
    }
    p.setBrush(QColor(90, 50, 30));
    p.drawEllipse(eje, 3, 3);
}

// Here b is the lower left corner, not the middle as in the mill. Nearly everything follows ancho
// and alto: a house 40 wide and 24 high has its ridge 46 above the ground (24 + 40 * 0.55). The
// eaves' overhang of 3 and the chimney's width of 4 stay fixed.
void PintaCasa(QPainter& p, QPointF b, double ancho, double alto, QColor pared, QColor tejado) {
    Contorno(p);
    p.setBrush(pared);
    p.drawRect(QRectF(b.x(), b.y() - alto, ancho, alto));
    p.setBrush(tejado);
    p.drawPolygon(Poligono({QPointF(b.x() - 3, b.y() - alto), QPointF(b.x() + ancho + 3, b.y() - alto),
                            QPointF(b.x() + ancho / 2, b.y() - alto - ancho * 0.55)}));
    // A chimney on the left slope.
    p.setBrush(QColor(150, 70, 50));
    // The chimney is painted over the roof, so its foot must lie below the slope to leave no gap.
    // For a width of 40 it starts 8 above the walls, where the slope at its left edge is already
    // about 9.8 high.
    p.drawRect(QRectF(b.x() + ancho * 0.18, b.y() - alto - ancho * 0.42, 4, ancho * 0.22));
    p.setBrush(QColor(120, 70, 35));
    p.drawRect(QRectF(b.x() + ancho * 0.6, b.y() - alto * 0.55, ancho * 0.22, alto * 0.55));
    p.setBrush(QColor(150, 215, 255));
    const QRectF ventana(b.x() + ancho * 0.14, b.y() - alto * 0.72, ancho * 0.28, alto * 0.3);
    p.drawRect(ventana);
    p.drawLine(QPointF(ventana.center().x(), ventana.top()), QPointF(ventana.center().x(), ventana.bottom()));
    p.drawLine(QPointF(ventana.left(), ventana.center().y()), QPointF(ventana.right(), ventana.center().y()));
}

// The point b is the nave's lower left corner; the tower stands from x = 40 to 58 and the cross
// tops out at 110. The tower comes after the nave so that it covers the roof's right overhang,
// which reaches 43.
void PintaIglesia(QPainter& p, QPointF b) {
    Contorno(p);
    p.setBrush(QColor(255, 190, 150));
    p.drawRect(QRectF(b.x(), b.y() - 30, 40, 30));
    p.setBrush(QColor(200, 50, 45));
    p.drawPolygon(
        Poligono({b + QPointF(-3, -30), b + QPointF(43, -30), b + QPointF(34, -44), b + QPointF(6, -44)}));
    p.setBrush(QColor(250, 230, 180));
    p.drawRect(QRectF(b.x() + 40, b.y() - 62, 18, 62));
    p.setBrush(QColor(40, 90, 170));
    p.drawPolygon(Poligono({b + QPointF(38, -62), b + QPointF(60, -62), b + QPointF(49, -100)}));
    p.setPen(QPen(QColor(230, 180, 20), 2));
    p.drawLine(b + QPointF(49, -100), b + QPointF(49, -110));
    p.drawLine(b + QPointF(45, -106), b + QPointF(53, -106));
    // Back to the dark outline after the gold pen of the cross.
    Contorno(p);
    // Bell window, rose window and arched door.
    p.setBrush(QColor(60, 50, 70));
    QPainterPath arco;
    arco.moveTo(b + QPointF(45, -42));
    arco.lineTo(b + QPointF(45, -50));
    // arcTo takes whole degrees, unlike drawChord. It starts at the left end and sweeps -180,
    // clockwise over the top. The rectangle's middle is at -50, where the previous line ended, so
    // the side runs into the arch without a step; the two must move together.
    arco.arcTo(QRectF(b.x() + 45, b.y() - 54, 8, 8), 180, -180);
    arco.lineTo(b + QPointF(53, -42));
    arco.closeSubpath();
    p.drawPath(arco);
    QRadialGradient rosa(b + QPointF(20, -18), 6);
    rosa.setColorAt(0, QColor(255, 240, 60));
    rosa.setColorAt(0.5, QColor(240, 60, 140));
    rosa.setColorAt(1, QColor(60, 80, 220));
    p.setBrush(rosa);
    p.drawEllipse(b + QPointF(20, -18), 6, 6);
    p.setBrush(QColor(120, 60, 30));
    QPainterPath puerta;
    puerta.moveTo(b + QPointF(44, 0));
    puerta.lineTo(b + QPointF(44, -10));
    puerta.arcTo(QRectF(b.x() + 44, b.y() - 15, 10, 10), 180, -180);
    puerta.lineTo(b + QPointF(54, 0));
    puerta.closeSubpath();
    p.drawPath(puerta);
}

// Three triangles are stacked from the bottom up, each covering the tip of the one below. Their
// bases are at 0.12, 0.38 and 0.64 of alto and the last tip at 1.06, so a fir with alto = 50 is
// really 53 high.
void PintaAbeto(QPainter& p, QPointF b, double alto, QColor color) {
    Contorno(p);
    p.setBrush(QColor(110, 70, 40));
    // The trunk reaches 0.15 of alto, slightly above the lowest base at 0.12, and the branches
    // hide its top.
    p.drawRect(QRectF(b.x() - 2, b.y() - alto * 0.15, 4, alto * 0.15));
    for (int i = 0; i < 3; ++i) {
        const double y0 = b.y() - alto * 0.12 - i * alto * 0.26;
        const double w = alto * (0.36 - i * 0.08);
        // lighter(100) leaves the colour unchanged; the upper tiers get 112 and 124.
        p.setBrush(color.lighter(100 + i * 12));
        p.drawPolygon(
            Poligono({QPointF(b.x() - w, y0), QPointF(b.x() + w, y0), QPointF(b.x(), y0 - alto * 0.42)}));
    }
}

// The crown's centre is 1.6 r above the ground, and its puffs cover the trunk's top at 1.2 r. The
// fruits take 18 numbers from azar, which is shared by reference, so changing their count, or the
// order in which trees are painted, alters whatever is drawn from it afterwards.
void PintaArbolRedondo(QPainter& p, QPointF b, double r, QColor copa, QColor frutos, Azar& azar) {
    Contorno(p);
    p.setBrush(QColor(120, 75, 40));
    p.drawPolygon(Poligono(
        {b + QPointF(-5, 0), b + QPointF(5, 0), b + QPointF(3, -r * 1.2), b + QPointF(-3, -r * 1.2)}));
    const QPointF c = b + QPointF(0, -r * 1.6);
    const QPointF bultos[] = {{-0.55, 0.2}, {0.55, 0.2}, {0, -0.45}, {-0.35, -0.3}, {0.4, -0.25}, {0, 0.25}};
    for (const QPointF& k : bultos) {
        QRadialGradient g(c + k * r + QPointF(-r * 0.2, -r * 0.25), r * 0.8);
        g.setColorAt(0, copa.lighter(140));
        g.setColorAt(1, copa);
        p.setBrush(g);
        p.drawEllipse(c + k * r, r * 0.6, r * 0.55);
    }
    p.setBrush(frutos);
    for (int i = 0; i < 9; ++i) {
        // The angle is drawn first and the distance second, an order that separate declarators
        // guarantee. As two arguments of one call the order would be up to the compiler, and the
        // picture could differ. With r = 20 a fruit lies 2 to 16 from the centre, squeezed to 0.8
        // vertically.
        const double a = azar.Entre(0, 2 * std::numbers::pi), d = azar.Entre(0.1, 0.8) * r;
        p.drawEllipse(c + QPointF(std::cos(a) * d, std::sin(a) * d * 0.8), 2.6, 2.6);
    }
}

// The point b is the left tower's lower left corner. The wall runs from 8 to 52 and the towers, at
// 0 to 14 and 48 to 62, are painted over its ends, so no joint shows. Poles reach 96 above the
// ground.
void PintaCastillo(QPainter& p, QPointF b) {
    Contorno(p);
    const QColor piedra(196, 186, 168);
    p.setBrush(piedra);
    p.drawRect(QRectF(b.x() + 8, b.y() - 34, 44, 34));
    for (int i = 0; i < 5; ++i) p.drawRect(QRectF(b.x() + 9 + i * 9, b.y() - 39, 5, 5));
    // Two round towers with pointed roofs and flags.
    const double torres[] = {0, 48};
    const QColor tejados[] = {QColor(60, 80, 200), QColor(220, 50, 60)};
    const QColor banderas[] = {QColor(255, 215, 0), QColor(40, 200, 120)};
    for (int i = 0; i < 2; ++i) {
        const double x = b.x() + torres[i];
        p.setBrush(piedra.darker(108));
        p.drawRect(QRectF(x, b.y() - 56, 14, 56));
        p.setBrush(tejados[i]);
        p.drawPolygon(
            Poligono({QPointF(x - 3, b.y() - 56), QPointF(x + 17, b.y() - 56), QPointF(x + 7, b.y() - 84)}));
        p.drawLine(QPointF(x + 7, b.y() - 84), QPointF(x + 7, b.y() - 96));
        p.setBrush(banderas[i]);
        p.drawPolygon(Poligono(
            {QPointF(x + 7, b.y() - 96), QPointF(x + 19, b.y() - 92.5), QPointF(x + 7, b.y() - 89)}));
        p.setBrush(QColor(50, 40, 60));
        p.drawRect(QRectF(x + 5, b.y() - 46, 4, 7));
    }
    p.setBrush(QColor(90, 55, 30));
    QPainterPath puerta;
    puerta.moveTo(b + QPointF(24, 0));
    puerta.lineTo(b + QPointF(24, -12));
    // The rectangle's middle is at -12, level with the end of the left side, as the arch needs to
    // join smoothly.
    puerta.arcTo(QRectF(b.x() + 24, b.y() - 18, 12, 12), 180, -180);
    puerta.lineTo(b + QPointF(36, 0));
    puerta.closeSubpath();
    p.drawPath(puerta);
}

// The sign s mirrors horizontal offsets only, so one set of numbers serves both directions while
// widths stay positive. The legs come first and the wool hides their tops; the feet are 10 below
// c.
void PintaOveja(QPainter& p, QPointF c, bool der) {
    const double s = der ? 1 : -1;
    Contorno(p);
    p.setBrush(QColor(40, 35, 35));
    for (double x : {-6.0, -2.0, 3.0, 7.0}) p.drawRect(QRectF(c.x() + x * s - 1, c.y() + 3, 2.2, 7));
    p.setBrush(QColor(252, 252, 246));
    const QPointF lana[] = {{-6, 0}, {-2, -3}, {3, -3}, {7, 0}, {2, 2}, {-4, 2}};
    // The wool has no outline, so its puffs melt into one fleece. The grey ellipse beneath stands
    // in for a contour: its top is 8 above c and the wool's 7.5, which leaves a thin grey edge.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 150, 140));
    p.drawEllipse(QRectF(c.x() - 11, c.y() - 8, 22, 14));
    p.setBrush(QColor(252, 252, 246));
    for (const QPointF& k : lana) p.drawEllipse(c + QPointF(k.x() * s, k.y()), 5, 4.5);
    Contorno(p);
    p.setBrush(QColor(45, 40, 40));
    p.drawEllipse(c + QPointF(12 * s, -3), 4, 3.2);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c + QPointF(13.5 * s, -4), 1, 1);
}

// The point b is the middle of the foot. The posts stand on the rim at 14 and end at 36, behind
// the roof that starts at 34; the bucket hangs between 24 and 18, clear of the rim.
void PintaPozo(QPainter& p, QPointF b) {
    Contorno(p);
    p.setBrush(QColor(170, 160, 150));
    p.drawRect(QRectF(b.x() - 13, b.y() - 14, 26, 14));
    p.setPen(QPen(QColor(120, 110, 100), 1));
    for (int i = 1; i < 3; ++i)
        p.drawLine(QPointF(b.x() - 13, b.y() - i * 4.7), QPointF(b.x() + 13, b.y() - i * 4.7));
    Contorno(p);
    p.setBrush(QColor(130, 80, 40));
    p.drawRect(QRectF(b.x() - 12, b.y() - 36, 3, 22));
    p.drawRect(QRectF(b.x() + 9, b.y() - 36, 3, 22));
    p.setBrush(QColor(215, 40, 40));
    p.drawPolygon(Poligono({b + QPointF(-17, -34), b + QPointF(17, -34), b + QPointF(0, -46)}));
    p.drawLine(b + QPointF(0, -34), b + QPointF(0, -24));
    p.setBrush(QColor(90, 150, 210));
    p.drawRect(QRectF(b.x() - 3, b.y() - 24, 6, 6));
}

void PintaPajar(QPainter& p, QPointF b) {
    Contorno(p);
    QRadialGradient g(b + QPointF(-6, -22), 28);
    g.setColorAt(0, QColor(255, 230, 120));
    g.setColorAt(1, QColor(210, 150, 30));
    p.setBrush(g);
    // The ellipse is 68 high and centred on b.y(), so its upper half is a dome of 34 with its flat
    // side on the ground.
    p.drawChord(QRectF(b.x() - 18, b.y() - 34, 36, 68), 0, 180 * 16);
    p.setPen(QPen(QColor(170, 110, 20), 1));
    for (int i = -2; i <= 2; ++i) p.drawLine(b + QPointF(i * 5, -4), b + QPointF(i * 4 + 2, -16));
}

void PintaGranero(QPainter& p, QPointF b) {
    Contorno(p);
    // Silo first, behind the barn.
    p.setBrush(QColor(170, 180, 195));
    p.drawRect(QRectF(b.x() + 40, b.y() - 50, 14, 50));
    p.drawChord(QRectF(b.x() + 40, b.y() - 57, 14, 14), 0, 180 * 16);
    p.setBrush(QColor(200, 40, 40));
    p.drawPolygon(Poligono({b + QPointF(0, 0), b + QPointF(0, -26), b + QPointF(9, -40), b + QPointF(31, -40),
                            b + QPointF(40, -26), b + QPointF(40, 0)}));
    // The white pen stays on to the end, so the door, its cross and the loft window get white
    // lines as well as the roof.
    p.setPen(QPen(Qt::white, 1.6));
    p.drawLine(b + QPointF(0, -26), b + QPointF(9, -40));
    p.drawLine(b + QPointF(9, -40), b + QPointF(31, -40));
    p.drawLine(b + QPointF(31, -40), b + QPointF(40, -26));
    const QRectF puerta(b.x() + 11, b.y() - 20, 18, 20);
    p.setBrush(QColor(160, 30, 30));
    p.drawRect(puerta);
    p.drawLine(puerta.topLeft(), puerta.bottomRight());
    p.drawLine(puerta.topRight(), puerta.bottomLeft());
    p.setBrush(QColor(255, 240, 150));
    p.drawRect(QRectF(b.x() + 16, b.y() - 33, 8, 7));
}

// The hull reaches 5 above and below b. It is painted after the mast and sails so that it covers
// the mast's foot, which ends at 4.
void PintaBarca(QPainter& p, QPointF b) {
    Contorno(p);
    p.setBrush(QColor(130, 80, 40));
    p.drawLine(b + QPointF(0, -4), b + QPointF(0, -44));
    QPainterPath vela;
    vela.moveTo(b + QPointF(1.5, -43));
    vela.quadTo(b + QPointF(20, -22), b + QPointF(18, -7));
    vela.lineTo(b + QPointF(1.5, -7));
    vela.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(vela);
    p.save();
    // The stripe is a plain rectangle; the clip trims it to the sail's curved edge, and restore()
    // frees the jib and hull from it.
    p.setClipPath(vela);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 100, 220));
    p.drawRect(QRectF(b.x(), b.y() - 26, 22, 7));
    p.restore();
    Contorno(p);
    QPainterPath foque;
    foque.moveTo(b + QPointF(-1.5, -38));
    foque.lineTo(b + QPointF(-1.5, -8));
    foque.lineTo(b + QPointF(-15, -8));
    foque.closeSubpath();
    p.setBrush(QColor(255, 200, 40));
    p.drawPath(foque);
    QPainterPath casco;
    casco.moveTo(b + QPointF(-22, -5));
    casco.lineTo(b + QPointF(24, -5));
    casco.quadTo(b + QPointF(18, 5), b + QPointF(12, 5));
    casco.lineTo(b + QPointF(-14, 5));
    casco.quadTo(b + QPointF(-19, 3), b + QPointF(-22, -5));
    p.setBrush(QColor(220, 40, 40));
    p.drawPath(casco);
    p.setPen(QPen(Qt::white, 1.5));
    p.drawLine(b + QPointF(-19, -1), b + QPointF(20, -1));
}

// Sizes follow t except the stem's corner rounding. With t = 20 the cap is 24 wide and its flat
// edge is 13 above the ground, one unit below the top of the stem, so the two join without a gap.
void PintaSeta(QPainter& p, QPointF b, double t) {
    Contorno(p);
    p.setBrush(QColor(250, 240, 220));
    p.drawRoundedRect(QRectF(b.x() - t * 0.22, b.y() - t * 0.7, t * 0.44, t * 0.7), 2, 2);
    p.setBrush(QColor(225, 30, 40));
    p.drawChord(QRectF(b.x() - t * 0.6, b.y() - t * 1.1, t * 1.2, t * 0.9), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(b + QPointF(-t * 0.25, -t * 0.85), t * 0.09, t * 0.07);
    p.drawEllipse(b + QPointF(t * 0.2, -t * 0.9), t * 0.1, t * 0.08);
    p.drawEllipse(b + QPointF(0, -t * 1.0), t * 0.07, t * 0.06);
    p.drawEllipse(b + QPointF(t * 0.42, -t * 0.72), t * 0.06, t * 0.05);
}

void PintaValla(QPainter& p, double x0, double x1, double base) {
    Contorno(p);
    p.setBrush(QColor(250, 250, 245));
    p.drawRect(QRectF(x0, base - 18, x1 - x0, 3));
    p.drawRect(QRectF(x0, base - 9, x1 - x0, 3));
    // Pickets are 5 wide and 9 apart, and one may pass x1 by less than 2. From 0 to 30 they start
    // at 0, 9 and 18; with x1 = 31 a fourth at 27 ends at 32. A span of 3 or less gets none.
    for (double x = x0; x < x1 - 3; x += 9) {
        p.drawPolygon(Poligono({QPointF(x, base), QPointF(x, base - 22), QPointF(x + 2.5, base - 25),
                                QPointF(x + 5, base - 22), QPointF(x + 5, base)}));
    }
}

// The value alto measures the stem; the flower rises 9 more. Its polygon is a zigzag with three
// tips and dips 2 below the stem's end to cover it.
void PintaTulipan(QPainter& p, QPointF b, double alto, QColor color) {
    p.setPen(QPen(QColor(30, 120, 40), 1.6));
    p.drawLine(b, b + QPointF(0, -alto));
    p.setBrush(QColor(60, 170, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(b + QPointF(-3, -alto * 0.3), 2.5, 5);
    Contorno(p);
    p.setBrush(color);
    const QPointF c = b + QPointF(0, -alto);
    p.drawPolygon(
        Poligono({c + QPointF(-5, -8), c + QPointF(-2.5, -4), c + QPointF(0, -9), c + QPointF(2.5, -4),
                  c + QPointF(5, -8), c + QPointF(4.5, 0), c + QPointF(0, 2), c + QPointF(-4.5, 0)}));
}

void PintaGirasol(QPainter& p, QPointF b, double alto) {
    p.setPen(QPen(QColor(40, 130, 40), 2.6));
    p.drawLine(b, b + QPointF(0, -alto));
    p.setPen(QPen(QColor(30, 100, 30), 1));
    p.setBrush(QColor(70, 170, 60));
    p.drawEllipse(b + QPointF(6, -alto * 0.45), 6, 3);
    p.drawEllipse(b + QPointF(-6, -alto * 0.3), 6, 3);
    const QPointF c = b + QPointF(0, -alto);
    Contorno(p);
    for (int i = 0; i < 14; ++i) {
        p.save();
        p.translate(c);
        // 360.0 keeps the division in floating point; whole numbers would truncate the angles and
        // space the petals unevenly. An even count lets the two yellows alternate all the way
        // round.
        p.rotate(i * 360.0 / 14);
        p.setBrush(i % 2 ? QColor(255, 200, 0) : QColor(255, 225, 40));
        p.drawEllipse(QPointF(11, 0), 6, 2.8);
        p.restore();
    }
    QRadialGradient g(c, 8);
    g.setColorAt(0, QColor(150, 80, 20));
    g.setColorAt(1, QColor(80, 40, 10));
    p.setBrush(g);
    // The petals start 5 from the centre, so this disc of radius 7 hides their inner ends.
    p.drawEllipse(c, 7, 7);
}

// Drawing around the origin lets giro, in degrees and clockwise when positive, turn the whole
// insect about c. The body follows the wings to cover where they meet.
void PintaMariposa(QPainter& p, QPointF c, QColor ala, double giro) {
    p.save();
    p.translate(c);
    p.rotate(giro);
    Contorno(p);
    p.setBrush(ala);
    p.drawEllipse(QPointF(-5, -4), 5, 4.5);
    p.drawEllipse(QPointF(5, -4), 5, 4.5);
    p.setBrush(ala.darker(130));
    p.drawEllipse(QPointF(-4, 3), 3.5, 3);
    p.drawEllipse(QPointF(4, 3), 3.5, 3);
    p.setBrush(QColor(40, 30, 30));
    p.drawEllipse(QPointF(0, 0), 1.3, 6);
    p.drawLine(QPointF(0, -5), QPointF(-3, -10));
    p.drawLine(QPointF(0, -5), QPointF(3, -10));
    p.restore();
}

void PintaMantel(QPainter& p, QPointF c) {
    p.save();
    p.translate(c);
    // The shear moves x by -0.35 y: the top edge, at y = -15, goes 5.25 right and the bottom edge
    // as far left. It has to follow the translation; before it, the cloth would also shift
    // sideways by 0.35 of c.y().
    p.shear(-0.35, 0);
    const double lado = 6;
    p.setPen(Qt::NoPen);
    for (int f = 0; f < 5; ++f) {
        for (int k = 0; k < 8; ++k) {
            p.setBrush((f + k) % 2 ? QColor(255, 250, 245) : QColor(225, 35, 45));
            p.drawRect(QRectF(-4 * lado + k * lado, -2.5 * lado + f * lado, lado, lado));
        }
    }
    Contorno(p);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(-4 * lado, -2.5 * lado, 8 * lado, 5 * lado));
    // The basket and melon stand upright, so the shear has to be gone before they are drawn.
    p.restore();
    // A basket and a slice of watermelon on the cloth.
    Contorno(p);
    p.setBrush(QColor(190, 130, 60));
    p.drawRect(QRectF(c.x() - 18, c.y() - 12, 16, 11));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - 16, c.y() - 20, 12, 16), 0, 180 * 16);
    p.setBrush(QColor(60, 170, 60));
    // Starting at 180 * 16 gives the lower half instead. Rind and flesh share the flat edge at
    // c.y() - 3, and their radii of 9 and 7 leave a green rim of 2.
    p.drawChord(QRectF(c.x() + 4, c.y() - 12, 18, 18), 180 * 16, 180 * 16);
    p.setBrush(QColor(250, 70, 90));
    p.drawChord(QRectF(c.x() + 6, c.y() - 10, 14, 14), 180 * 16, 180 * 16);
}

// The value r is the distance to the petals' centres, not the outer radius: petals reach 1.75 r,
// so r = 4 gives a flower about 14 across. Neighbouring centres are some 1.18 r apart, less than
// two petal radii, so the petals overlap.
void PintaFlor(QPainter& p, QPointF c, double r, QColor petalo) {
    p.setPen(Qt::NoPen);
    p.setBrush(petalo);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * std::numbers::pi / 5;
        p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * r, r * 0.75, r * 0.75);
    }
    p.setBrush(QColor(255, 230, 80));
    p.drawEllipse(c, r * 0.55, r * 0.55);
}

} // namespace generador
