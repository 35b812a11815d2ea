// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The arrow keys: which tile each one slides, at every edge of the board.
#include "flechas.h"
#include "jugadas.h"
#include "tableros.h"

#include <QTest>

using namespace teselario;

Q_DECLARE_METATYPE(Flecha)

class TstFlechas : public QObject {
    Q_OBJECT
private slots:
    void celdaDeFlecha_data() {
        QTest::addColumn<int>("libre");
        QTest::addColumn<Flecha>("flecha");
        QTest::addColumn<int>("celda");
        const Flecha I = Flecha::Izquierda, D = Flecha::Derecha, Ar = Flecha::Arriba, Ab = Flecha::Abajo;
        struct Caso {
            const char* nombre;
            int libre;
            int izquierda, derecha, arriba, abajo;
        };
        // For each place of the blank, the cell each arrow takes its tile from.
        const Caso casos[] = {
            {"bottom-right corner", 29, -1, 28, -1, 23},
            {"top-left corner", 0, 1, -1, 6, -1},
            {"top-right corner", 5, -1, 4, 11, -1},
            {"bottom-left corner", 24, 25, -1, -1, 18},
            {"start of the second row", 6, 7, -1, 12, 0},
            {"end of the second row", 11, -1, 10, 17, 5},
            {"middle", 14, 15, 13, 20, 8},
        };
        for (const Caso& c : casos) {
            QTest::addRow("%s, left", c.nombre) << c.libre << I << c.izquierda;
            QTest::addRow("%s, right", c.nombre) << c.libre << D << c.derecha;
            QTest::addRow("%s, up", c.nombre) << c.libre << Ar << c.arriba;
            QTest::addRow("%s, down", c.nombre) << c.libre << Ab << c.abajo;
        }
    }
    void celdaDeFlecha() {
        QFETCH(int, libre);
        QFETCH(Flecha, flecha);
        QFETCH(int, celda);
        Rompecabezas r = ConLibreEn(libre);
        QCOMPARE(CalculaCeldaDeFlecha(r, flecha), celda);
        if (celda < 0) return;
        // A key is a click on that cell: one move, nothing more.
        const Movidas m = CalculaMovidas(r, celda, libre);
        QCOMPARE(m.cantidad, 1);
        QCOMPARE(m.lista[0], (Movida{int16_t(celda), int16_t(libre)}));
    }

    // Played all the way, an arrow walks the blank to the board's edge and then stops: it never wraps
    // into the next row or column.
    void unaFlechaRepetidaSeDetieneEnElBorde_data() {
        QTest::addColumn<Flecha>("flecha");
        QTest::addColumn<int>("movidas");
        QTest::addColumn<int>("libreFinal");
        QTest::newRow("right: blank walks left") << Flecha::Derecha << 5 << 24;
        QTest::newRow("down: blank walks up") << Flecha::Abajo << 4 << 5;
        QTest::newRow("left from the corner") << Flecha::Izquierda << 0 << 29;
        QTest::newRow("up from the corner") << Flecha::Arriba << 0 << 29;
    }
    void unaFlechaRepetidaSeDetieneEnElBorde() {
        QFETCH(Flecha, flecha);
        QFETCH(int, movidas);
        QFETCH(int, libreFinal);
        Rompecabezas r = Ordenado();
        int hechas = 0;
        for (int k = 0; k < 10; ++k) {
            const int16_t c = CalculaCeldaDeFlecha(r, flecha);
            if (c < 0) continue;
            MueveFichaMezclando(r, c, Libre(r));
            ++hechas;
        }
        QCOMPARE(hechas, movidas);
        QCOMPARE(Libre(r), libreFinal);
        QVERIFY(EsPermutacion(r));
    }
};

QTEST_APPLESS_MAIN(TstFlechas)
#include "tst_flechas.moc"
