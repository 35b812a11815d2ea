// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The default picture: a sunny valley laid out so that each of the 30 cells holds its own landmark.
#include "paisaje.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace generador {

namespace {

constexpr double Pi = std::numbers::pi;

// The gradient stops at y 200 and its last colour carries on to 220. That lies below the far
// hill's crest, which runs from 180 to 196, so the sky's lower edge stays hidden.
void PintaCielo(QPainter& p) {
    QLinearGradient g(0, 0, 0, 200);
    g.setColorAt(0, QColor(30, 100, 215));
    g.setColorAt(0.55, QColor(110, 190, 245));
    g.setColorAt(1, QColor(215, 240, 255));
    p.fillRect(QRectF(0, 0, 480, 220), g);
}

// The sixteen rays stand 22.5 degrees apart, even ones longer. Each spans Pi / 22 to either side
// of its axis, about 16.4 degrees in all, which leaves gaps of some 6 degrees. The bases sit at
// radius 28, so the disc of radius 29 has to come afterwards to cover them.
void PintaSol(QPainter& p, QPointF c) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 16; ++i) {
        const double a = i * 2 * Pi / 16, d = Pi / 22;
        const double largo = i % 2 ? 46 : 58;
        p.setBrush(i % 2 ? QColor(255, 150, 30) : QColor(255, 215, 60));
        p.drawPolygon(QPolygonF({c + QPointF(std::cos(a - d), std::sin(a - d)) * 28,
                                 c + QPointF(std::cos(a), std::sin(a)) * largo,
                                 c + QPointF(std::cos(a + d), std::sin(a + d)) * 28}));
    }
    // Shifting the gradient's centre up and left lights that side. The opposite rim lies beyond
    // radius 34 and keeps the darkest orange.
    QRadialGradient g(c + QPointF(-8, -8), 34);
    g.setColorAt(0, QColor(255, 255, 200));
    g.setColorAt(0.6, QColor(255, 215, 40));
    g.setColorAt(1, QColor(255, 150, 20));
    p.setBrush(g);
    p.setPen(QPen(QColor(230, 120, 20), 1.5));
    p.drawEllipse(c, 29, 29);
}

// Peaks are painted in array order, later over earlier. Their feet rest at y 205, under the crest
// of the far hill, which PintaPaisaje paints afterwards and so hides the straight base line.
void PintaMontanas(QPainter& p) {
    struct Pico {
        double x, y, izq, der;
        QColor color;
    };
    const Pico picos[] = {
        {40, 104, 70, 60, QColor(120, 110, 190)},  {140, 90, 75, 70, QColor(90, 125, 200)},
        {225, 122, 55, 60, QColor(150, 120, 185)}, {330, 78, 95, 80, QColor(100, 95, 175)},
        {440, 100, 70, 80, QColor(80, 135, 185)},  {270, 140, 40, 50, QColor(140, 150, 200)},
    };
    const double pie = 205;
    for (const Pico& m : picos) {
        QLinearGradient g(0, m.y, 0, pie);
        g.setColorAt(0, m.color.lighter(125));
        g.setColorAt(1, m.color.darker(115));
        p.setBrush(g);
        p.setPen(QPen(m.color.darker(160), 1));
        const QPointF cima(m.x, m.y);
        p.drawPolygon(QPolygonF({QPointF(m.x - m.izq * 1.4, pie), cima, QPointF(m.x + m.der * 1.4, pie)}));
        // Snow down to a ragged line, about a quarter of the way.
        const double h = (pie - m.y) * 0.28;
        // Similar triangles give the slope's half-widths at depth h, so both ends of the snow line
        // land on the mountain's outline. For the first peak h is 101 * 0.28 = 28.28, wi is 98 *
        // 0.28 = 27.44 and wd is 84 * 0.28 = 23.52.
        const double wi = m.izq * 1.4 * h / (pie - m.y), wd = m.der * 1.4 * h / (pie - m.y);
        p.setBrush(QColor(250, 252, 255));
        p.setPen(QPen(QColor(170, 180, 210), 1));
        p.drawPolygon(
            QPolygonF({cima, QPointF(m.x + wd, m.y + h), QPointF(m.x + wd * 0.45, m.y + h * 0.7),
                       QPointF(m.x + wd * 0.1, m.y + h * 1.05), QPointF(m.x - wi * 0.3, m.y + h * 0.75),
                       QPointF(m.x - wi * 0.65, m.y + h * 1.1), QPointF(m.x - wi, m.y + h)}));
        // The shaded flank.
        p.setPen(Qt::NoPen);
        // Nearly transparent, and painted after the snow, so one triangle darkens rock and snow
        // alike.
        p.setBrush(QColor(20, 20, 60, 45));
        p.drawPolygon(QPolygonF({cima, QPointF(m.x + m.der * 1.4, pie), QPointF(m.x + m.der * 0.25, pie)}));
    }
}

void PintaArcoIris(QPainter& p) {
    const QColor bandas[] = {QColor(230, 40, 40), QColor(250, 140, 20), QColor(250, 220, 30),
                             QColor(60, 180, 60), QColor(30, 130, 230), QColor(70, 60, 190),
                             QColor(150, 50, 180)};
    // The centre lies below both hill crests, so the feet of the bow at y 228 vanish once the land
    // is painted over them.
    const QPointF c(160, 228);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 7; ++i) {
        QColor k = bandas[i];
        k.setAlpha(215);
        // The pen is slightly wider than the 7 units between radii, so neighbouring bands overlap
        // by 0.2 and no sky shows through. Radii run from 186 for red down to 144 for violet.
        p.setPen(QPen(k, 7.2, Qt::SolidLine, Qt::FlatCap));
        const double r = 186 - i * 7;
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so
        // this is the upper half circle.
        p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 0, 180 * 16);
    }
}

// Each curve puts its control points halfway along in x, one at the old height and one at the new.
// The slope is therefore level at every crest and the pieces join without a kink. Crests must come
// from left to right and end at x 485, or the right side would slant.
QPainterPath CaminoColina(double y0, const std::vector<QPointF>& crestas, double fondo) {
    QPainterPath c;
    c.moveTo(-5, y0);
    QPointF previo(-5, y0);
    for (const QPointF& q : crestas) {
        c.cubicTo(QPointF((previo.x() + q.x()) / 2, previo.y()), QPointF((previo.x() + q.x()) / 2, q.y()), q);
        previo = q;
    }
    // The sides at -5 and 485 fall outside the 480-wide picture, which keeps their outline out of
    // sight.
    c.lineTo(485, fondo);
    c.lineTo(-5, fondo);
    c.closeSubpath();
    return c;
}

// The river runs from behind the hills to the bottom edge, widening as it nears the viewer.
QPainterPath CaminoRio() {
    const QPointF eje[] = {{266, 214}, {250, 238}, {214, 262}, {196, 292}, {212, 326}, {196, 366}};
    const double medio[] = {3, 7, 13, 19, 27, 36};
    std::vector<QPointF> izq, der;
    for (int i = 0; i < 6; ++i) {
        // The direction at a point runs from its previous to its next neighbour; the two ends use
        // themselves for the missing one. Those two points must differ, or l is zero and the
        // division below fails.
        const QPointF a = eje[i > 0 ? i - 1 : 0], b = eje[i < 5 ? i + 1 : 5];
        QPointF t = b - a;
        const double l = std::hypot(t.x(), t.y());
        // The normal points to the left bank when the river runs down the picture. At i = 0, t is
        // (-16, 24) and n about (-0.83, -0.55), so a half-width of 3 puts the left bank near
        // (263.5, 212.3).
        const QPointF n(-t.y() / l, t.x() / l);
        izq.push_back(eje[i] + n * medio[i]);
        der.push_back(eje[i] - n * medio[i]);
    }
    // The hill curve with its axes swapped: banks run vertically through each point. The path must
    // already stand at pts[0], since the loop starts with the second point.
    auto suave = [](QPainterPath& c, const std::vector<QPointF>& pts) {
        for (size_t i = 1; i < pts.size(); ++i) {
            const QPointF a = pts[i - 1], b = pts[i];
            c.cubicTo(QPointF(a.x(), (a.y() + b.y()) / 2), QPointF(b.x(), (a.y() + b.y()) / 2), b);
        }
    };
    QPainterPath c;
    c.moveTo(izq[0]);
    suave(c, izq);
    c.lineTo(der.back());
    // The right bank is walked backwards so that the outline is a single loop: down the left,
    // across, and up the right.
    std::vector<QPointF> vuelta(der.rbegin(), der.rend());
    suave(c, vuelta);
    c.closeSubpath();
    return c;
}

void PintaRio(QPainter& p, const QPainterPath& rio, Azar& azar) {
    QLinearGradient g(0, 214, 0, 360);
    g.setColorAt(0, QColor(120, 200, 240));
    g.setColorAt(1, QColor(20, 100, 200));
    p.setBrush(g);
    p.setPen(QPen(QColor(225, 205, 140), 2.2)); // sandy banks
    p.drawPath(rio);
    p.setPen(QPen(QColor(255, 255, 255, 190), 1.2, Qt::SolidLine, Qt::RoundCap));
    // Sixty attempts, not sixty ripples: one is kept when both its ends are inside the river.
    // Half-lengths grow from about 2.3 at y 220 to 8.6 at y 360, in step with the perspective.
    for (int i = 0; i < 60; ++i) {
        const QPointF q(azar.Entre(170, 270), azar.Entre(220, 360));
        const double l = 2 + (q.y() - 214) / 22;
        if (rio.contains(q + QPointF(-l, 0)) && rio.contains(q + QPointF(l, 0))) {
            p.drawLine(q + QPointF(-l, 0), q + QPointF(l, 0));
        }
    }
}

void PintaPuente(QPainter& p) {
    const QColor ladrillo(205, 110, 70);
    QPainterPath puente;
    puente.moveTo(180, 258);
    puente.lineTo(252, 258);
    puente.lineTo(252, 276);
    puente.lineTo(238, 276);
    puente.arcTo(QRectF(194, 254, 44, 44), 0, 180);
    puente.lineTo(180, 276);
    puente.closeSubpath();
    p.setBrush(ladrillo);
    p.setPen(QPen(QColor(60, 35, 25), 1));
    p.drawPath(puente);
    p.setPen(QPen(ladrillo.darker(135), 0.8));
    for (double x = 184; x < 252; x += 8) p.drawLine(QPointF(x, 258), QPointF(x, 263));
    p.drawLine(QPointF(180, 263), QPointF(252, 263));
    p.setPen(QPen(QColor(60, 35, 25), 1.2));
    p.drawLine(QPointF(178, 251), QPointF(254, 251));
    // Steps of 6 are exact in a double, so the last post does land on 252, the end of the deck.
    for (double x = 180; x <= 252; x += 6) p.drawLine(QPointF(x, 251), QPointF(x, 258));
}

void PintaCampos(QPainter& p) {
    // Wheat on the left, lavender on the right, in rows that narrow towards the hills.
    for (int f = 0; f < 9; ++f) {
        // Each row's y1 is the next row's y0, so the rows meet without gaps. Row 0 runs from 222
        // to 224.25 and row 8 from 282 to 296.25.
        const double y0 = 222 + f * f * 0.75 + f * 1.5, y1 = 222 + (f + 1) * (f + 1) * 0.75 + (f + 1) * 1.5;
        p.setPen(Qt::NoPen);
        p.setBrush(f % 2 ? QColor(240, 200, 50) : QColor(215, 160, 30));
        p.drawRect(QRectF(318, y0, 86, y1 - y0));
        p.setBrush(f % 2 ? QColor(170, 120, 215) : QColor(120, 80, 180));
        p.drawRect(QRectF(404, y0, 80, y1 - y0));
    }
    p.setPen(QPen(QColor(30, 110, 40), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(404, 222), QPointF(404, 300));
    p.drawLine(QPointF(318, 221), QPointF(484, 221));
    p.drawLine(QPointF(318, 221), QPointF(318, 300));
    p.drawLine(QPointF(318, 300), QPointF(484, 300));
}

} // namespace

// Paints from back to front, so the order of calls decides what covers what. Coordinates also fix
// the cell of each landmark: cells are 80 by 72, so the sun at (428, 44) falls in column 5 of row
// 0.
QImage PintaPaisaje() {
    QImage img(480, 360, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A fixed seed repeats the same scatter on each run. Tufts, flowers, ripples and the two round
    // trees draw from this one sequence in turn, so an extra or missing draw shifts whatever
    // follows it.
    Azar azar(20240607u);

    PintaCielo(p);
    PintaSol(p, QPointF(428, 44));
    PintaMontanas(p);
    PintaArcoIris(p);
    PintaNube(p, QPointF(42, 30), 1.0);
    PintaNube(p, QPointF(296, 122), 0.62);
    PintaAvion(p, QPointF(276, 30));
    PintaNube(p, QPointF(356, 62), 0.45);
    PintaGlobo(p, QPointF(122, 46), 17);
    PintaPajaro(p, QPointF(190, 28), 6);
    PintaPajaro(p, QPointF(206, 18), 5);
    PintaPajaro(p, QPointF(214, 36), 4.5);
    PintaPajaro(p, QPointF(180, 98), 4);
    PintaPajaro(p, QPointF(194, 106), 3.5);
    PintaCometa(p, QPointF(372, 104));
    p.setPen(QPen(QColor(60, 60, 60), 0.8));
    // The string's lower end lies below the far hill's crest, and the hill painted next hides it.
    p.drawLine(QPointF(372, 125), QPointF(330, 200));

    // Far hill with the village on its crest.
    QPainterPath lejana = CaminoColina(196, {{70, 182}, {170, 196}, {270, 186}, {380, 196}, {485, 180}}, 240);
    QLinearGradient gl(0, 178, 0, 240);
    gl.setColorAt(0, QColor(150, 215, 100));
    gl.setColorAt(1, QColor(90, 170, 60));
    p.setBrush(gl);
    p.setPen(QPen(QColor(70, 140, 50), 1));
    p.drawPath(lejana);

    // The village, firs and castle are anchored at y 210 to 214, close to the meadow's crest, and
    // the meadow is painted over them afterwards.
    PintaMolino(p, QPointF(42, 210));
    PintaCasa(p, QPointF(86, 212), 30, 24, QColor(255, 220, 60), QColor(210, 50, 40));
    PintaCasa(p, QPointF(124, 214), 26, 30, QColor(90, 160, 240), QColor(140, 80, 40));
    PintaIglesia(p, QPointF(176, 214));
    PintaCasa(p, QPointF(244, 212), 28, 26, QColor(255, 150, 60), QColor(40, 60, 150));
    PintaCasa(p, QPointF(276, 214), 22, 20, QColor(250, 250, 245), QColor(220, 40, 70));
    PintaCasa(p, QPointF(300, 212), 16, 28, QColor(120, 210, 120), QColor(120, 50, 120));
    const double abetos[][2] = {{334, 44}, {350, 54}, {364, 40}, {378, 58}, {392, 46}};
    const QColor verdes[] = {QColor(30, 120, 60), QColor(20, 100, 50), QColor(40, 140, 70),
                             QColor(25, 110, 45), QColor(35, 130, 55)};
    for (int i = 0; i < 5; ++i) PintaAbeto(p, QPointF(abetos[i][0], 214), abetos[i][1], verdes[i]);
    PintaCastillo(p, QPointF(412, 212));

    QPainterPath pradera = CaminoColina(214, {{90, 210}, {200, 218}, {320, 212}, {485, 216}}, 365);
    QLinearGradient gp(0, 210, 0, 360);
    gp.setColorAt(0, QColor(120, 205, 70));
    gp.setColorAt(1, QColor(50, 150, 40));
    p.setBrush(gp);
    p.setPen(QPen(QColor(60, 130, 40), 1));
    p.drawPath(pradera);
    PintaCampos(p);

    // Built here but painted after the tufts and flowers, so that the water covers those that fell
    // in its course.
    const QPainterPath rio = CaminoRio();
    const QColor petalos[] = {QColor(255, 80, 120), QColor(255, 255, 255), QColor(180, 90, 255),
                              QColor(255, 140, 0),  QColor(80, 170, 255),  QColor(255, 60, 60)};
    // Tufts and small flowers keep the meadow from being a plain area anywhere.
    p.setPen(QPen(QColor(40, 120, 35), 1, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 420; ++i) {
        const QPointF q(azar.Entre(0, 480), azar.Entre(222, 362));
        // Keeps the tufts off the fields. The test follows the draws, so a skipped tuft still uses
        // up its numbers.
        if (q.x() > 316 && q.y() < 300) continue;
        p.setPen(QPen(QColor(40, 120, 35), 1, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(q, q + QPointF(-1.5, -4));
        p.drawLine(q, q + QPointF(1.5, -4));
    }
    for (int i = 0; i < 170; ++i) {
        const QPointF q(azar.Entre(0, 480), azar.Entre(228, 360));
        // The range must stay within the six entries of petalos. The colour is drawn before the
        // field test, so a skipped flower takes as many numbers as a painted one.
        const QColor c = petalos[azar.Entero(0, 5)];
        // Flowers grow towards the viewer, from about 1.3 at y 228 to 3.5 at y 360.
        const double r = 1.2 + (q.y() - 220) / 60.0;
        if (q.x() > 314 && q.y() < 302) continue;
        PintaFlor(p, q, r, c);
    }
    PintaRio(p, rio, azar);
    // Has to follow the river, which would otherwise cover the bridge.
    PintaPuente(p);

    // These two trees are the last to use azar; what comes after them has fixed positions and can
    // be changed without disturbing the scatter.
    PintaArbolRedondo(p, QPointF(34, 282), 22, QColor(40, 150, 50), QColor(230, 30, 40), azar);
    PintaArbolRedondo(p, QPointF(70, 262), 12, QColor(70, 170, 40), QColor(255, 150, 0), azar);
    PintaOveja(p, QPointF(112, 258), true);
    PintaOveja(p, QPointF(144, 276), false);
    PintaPozo(p, QPointF(290, 270));
    PintaPajar(p, QPointF(350, 282));
    PintaPajar(p, QPointF(382, 264));
    PintaGranero(p, QPointF(414, 286));

    PintaSeta(p, QPointF(28, 346), 22);
    PintaSeta(p, QPointF(56, 336), 14);
    PintaSeta(p, QPointF(14, 318), 10);
    PintaValla(p, 86, 158, 336);
    const QColor tulipanes[] = {QColor(240, 30, 50), QColor(255, 210, 0),  QColor(250, 100, 180),
                                QColor(255, 120, 0), QColor(160, 60, 220), QColor(240, 30, 50),
                                QColor(255, 210, 0)};
    // The third argument cycles through 14, 18 and 22, so neighbouring tulips differ. The loop
    // count must match the entries of tulipanes.
    for (int i = 0; i < 7; ++i) PintaTulipan(p, QPointF(92 + i * 10, 356), 14 + (i % 3) * 4, tulipanes[i]);
    PintaBarca(p, QPointF(208, 330));
    PintaGirasol(p, QPointF(280, 360), 48);
    PintaGirasol(p, QPointF(304, 360), 30);
    PintaMariposa(p, QPointF(258, 316), QColor(60, 140, 255), -20);
    PintaMariposa(p, QPointF(312, 300), QColor(255, 120, 0), 15);
    PintaMantel(p, QPointF(366, 330));
    PintaMariposa(p, QPointF(446, 316), QColor(240, 60, 200), 5);
    return img;
}

} // namespace generador
