// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The frames of a slide at each speed.
#include "animacion.h"

#include <QTest>

using namespace teselario;

// Checks the positions CalculaDeslizamiento gives for a tile sliding between two cells at a given
// speed. Each row of cuadros_data holds the two cells and the speed, then the frame count, end
// positions, axis, direction and step that should come out. cuadros runs once per row and keeps
// nothing from one row to the next.
class TstAnimacion : public QObject {
    Q_OBJECT
private slots:
    void cuadros_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("vel");
        QTest::addColumn<int>("cuadros");
        QTest::addColumn<int>("primero");
        QTest::addColumn<int>("ultimo");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<int>("direccion");
        QTest::addColumn<int>("paso"); // pixels a frame: 12 at level 1, 4 at 2, 1 at 3; level 0 jumps whole
        // Kept as int, so the column needs no metatype for the enum; cuadros casts the result's
        // direction to match.
        const int der = int(Direccion::IzqDer), izq = int(Direccion::DerIzq), aba = int(Direccion::ArrAba),
                  arr = int(Direccion::AbaArr);
        // With a single frame the step of 200 is never compared: the spacing loop starts at the
        // second position.
        QTest::newRow("level 0 jumps") << 28 << 29 << 0 << 1 << 320 << 320 << true << der << 200;
        // Columns lie 80 pixels apart and rows 72. From 320, six steps of 12 reach 392 and a
        // seventh would pass 400, hence 7 frames; going down, six steps cover the 72 exactly.
        QTest::newRow("level 1 across stops 8 short")
            << 28 << 29 << 1 << 7 << 320 << 392 << true << der << 12;
        QTest::newRow("level 1 down ends on target")
            << 23 << 29 << 1 << 7 << 216 << 288 << false << aba << 12;
        QTest::newRow("level 2 right") << 28 << 29 << 2 << 21 << 320 << 400 << true << der << 4;
        QTest::newRow("level 2 left") << 29 << 28 << 2 << 21 << 400 << 320 << true << izq << 4;
        QTest::newRow("level 2 down") << 0 << 6 << 2 << 19 << 0 << 72 << false << aba << 4;
        QTest::newRow("level 2 up") << 6 << 0 << 2 << 19 << 72 << 0 << false << arr << 4;
        QTest::newRow("level 3 across") << 0 << 1 << 3 << 81 << 0 << 80 << true << der << 1;
        QTest::newRow("level 3 up") << 29 << 23 << 3 << 73 << 288 << 216 << false << arr << 1;
        QTest::newRow("level 1 left stops 8 short") << 1 << 0 << 1 << 7 << 80 << 8 << true << izq << 12;
    }
    void cuadros() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, vel);
        QFETCH(int, cuadros);
        QFETCH(int, primero);
        QFETCH(int, ultimo);
        QFETCH(bool, horizontal);
        QFETCH(int, direccion);
        QFETCH(int, paso);
        const Deslizamiento d = CalculaDeslizamiento(a, b, vel);
        // Must come first: a failed check returns, so front() and back() are not reached on an
        // empty list.
        QCOMPARE(int(d.posiciones.size()), cuadros);
        QCOMPARE(int(d.posiciones.front()), primero);
        QCOMPARE(int(d.posiciones.back()), ultimo);
        QCOMPARE(d.horizontal, horizontal);
        QCOMPARE(int(d.direccion), direccion);
        // Evenly spaced by the level's step, in the direction of travel.
        const int sentido = ultimo >= primero ? 1 : -1;
        for (size_t i = 1; i < d.posiciones.size(); ++i)
            QCOMPARE(d.posiciones[i] - d.posiciones[i - 1], paso * sentido);
    }
};

QTEST_APPLESS_MAIN(TstAnimacion)
#include "tst_animacion.moc"
