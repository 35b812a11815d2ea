// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The board model and the moves a click makes.
#include "jugadas.h"
#include "rompecabezas.h"
#include "tableros.h"

#include <QTest>

#include <algorithm>
#include <vector>

using namespace teselario;

// Checks how cells relate to each other, where the blank is, when a board counts as solved, and
// which single moves a click turns into. Each test builds its own board from Ordenado or
// ConLibreEn, so no state passes between them. The click test joins the pieces: CalculaMovidas
// lists the moves, MueveFichaMezclando plays them, and Libre and EsPermutacion judge the board
// that results. Declaring the metatype lets a list of moves be a column of its data table.
Q_DECLARE_METATYPE(std::vector<Movida>)

class TstRompecabezas : public QObject {
    Q_OBJECT
private slots:
    void alLadoDe_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("relacion");
        // Expected codes: 0 for touching cells, 1 for the same row further apart, 2 for the same
        // column further apart, -1 for neither.
        QTest::newRow("neighbours across") << 0 << 1 << 0;
        QTest::newRow("neighbours down") << 0 << 6 << 0;
        QTest::newRow("far end of the row") << 0 << 5 << 1;
        QTest::newRow("two apart in a row") << 27 << 29 << 1;
        QTest::newRow("far end of the column") << 0 << 24 << 2;
        QTest::newRow("diagonal") << 0 << 7 << -1;
        // Consecutive numbers are not enough to touch: with six columns, 5 ends the first row and
        // 6 begins the second.
        QTest::newRow("end of one row, start of the next") << 5 << 6 << -1;
        QTest::newRow("elsewhere") << 22 << 29 << -1;
    }
    void alLadoDe() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, relacion);
        const Rompecabezas r = Ordenado();
        QCOMPARE(AlLadoDe(r, a, b), relacion);
        QCOMPARE(AlLadoDe(r, b, a), relacion);
    }

    // A cell is at distance zero from itself, yet the answer must be -1 and not the 0 of touching
    // cells.
    void alLadoDeUnaCeldaConsigoMismaNoEsNada() {
        const Rompecabezas r = Ordenado();
        for (int16_t i = 0; i < 30; ++i) QCOMPARE(AlLadoDe(r, i, i), -1);
    }

    // Coordinates count from 1, x along the row and y down: 17 is 2 * 6 + 5, so x is 6 and y is 3.
    void calculaXY_data() {
        QTest::addColumn<int>("celda");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("top-left") << 0 << 1 << 1;
        QTest::newRow("end of the top row") << 5 << 6 << 1;
        QTest::newRow("start of the second row") << 6 << 1 << 2;
        QTest::newRow("17") << 17 << 6 << 3;
        QTest::newRow("bottom-left") << 24 << 1 << 5;
        QTest::newRow("bottom-right") << 29 << 6 << 5;
    }
    void calculaXY() {
        QFETCH(int, celda);
        QFETCH(int, x);
        QFETCH(int, y);
        // Both start at 0, a value no row expects, so an output left unwritten fails.
        int16_t X = 0, Y = 0;
        CalculaXY(Ordenado(), celda, X, Y);
        QCOMPARE(X, x);
        QCOMPARE(Y, y);
    }

    void libreDevuelveLaCeldaMasAltaConElHueco() {
        Rompecabezas r = Ordenado();
        QCOMPARE(Libre(r), 29);
        r.Fichas[3] = 29; // two blanks, against the rule: the higher cell wins
        QCOMPARE(Libre(r), 29);
        r.Fichas[29] = 3;
        QCOMPARE(Libre(r), 3);
        r.Fichas[3] = 3; // no blank at all
        // The same answer as for a blank in cell 0, so a caller can't tell a missing blank from
        // that one.
        QCOMPARE(Libre(r), 0);
    }

    void estaOrdenadoSoloConLaIdentidad() {
        Rompecabezas r = Ordenado();
        QVERIFY(EstaOrdenado(r));
        MueveFichaMezclando(r, 28, 29); // blank and one neighbour exchanged
        QVERIFY(!EstaOrdenado(r));
        MueveFichaMezclando(r, 29, 28);
        QVERIFY(EstaOrdenado(r));
        // The blank stays in its corner here, so finding it at home does not prove the board
        // solved.
        std::swap(r.Fichas[0], r.Fichas[1]);
        QVERIFY(!EstaOrdenado(r));
    }

    void mueveFichaMezclandoLlevaElHuecoAlOrigen() {
        Rompecabezas r = Ordenado();
        MueveFichaMezclando(r, 23, 29);
        QCOMPARE(r.Fichas[29], 23);
        QCOMPARE(r.Fichas[23], 29);
        QCOMPARE(Libre(r), 23);
        QVERIFY(EsPermutacion(r));
    }

    // Moves are listed from the tile nearest the blank outwards, each one filling the cell the
    // previous one emptied. With the blank in 0 and a click on 3, 1 goes to 0, 2 to 1 and 3 to 2,
    // leaving the blank in 3.
    void movidasDeUnClic_data() {
        QTest::addColumn<int>("libre");
        QTest::addColumn<int>("celda");
        QTest::addColumn<std::vector<Movida>>("movidas");
        using V = std::vector<Movida>;
        QTest::newRow("touching, left of the blank") << 29 << 28 << V{{28, 29}};
        QTest::newRow("touching, above the blank") << 29 << 23 << V{{23, 29}};
        QTest::newRow("far end of the row")
            << 29 << 24 << V{{28, 29}, {27, 28}, {26, 27}, {25, 26}, {24, 25}};
        QTest::newRow("far end of the column") << 29 << 5 << V{{23, 29}, {17, 23}, {11, 17}, {5, 11}};
        QTest::newRow("diagonal") << 29 << 22 << V{};
        QTest::newRow("the blank itself") << 29 << 29 << V{};
        QTest::newRow("row, blank at the left") << 0 << 3 << V{{1, 0}, {2, 1}, {3, 2}};
        QTest::newRow("column, blank above") << 0 << 18 << V{{6, 0}, {12, 6}, {18, 12}};
    }
    void movidasDeUnClic() {
        QFETCH(int, libre);
        QFETCH(int, celda);
        QFETCH(std::vector<Movida>, movidas);
        Rompecabezas r = ConLibreEn(libre);
        const Movidas m = CalculaMovidas(r, celda, libre);
        QCOMPARE(std::vector<Movida>(m.begin(), m.end()), movidas);
        // Played in order, every move finds the blank in its target, and the blank ends where the click was.
        for (const Movida& mv : m) {
            // Fails if the order is wrong: starting a full row with 24 to 25 would find a tile in
            // 25, not the blank.
            QCOMPARE(r.Fichas[mv.destino], 29);
            MueveFichaMezclando(r, mv.origen, mv.destino);
        }
        // Clicks that move nothing are left out, since a diagonal one leaves the blank away from
        // the clicked cell.
        if (!movidas.empty()) QCOMPARE(Libre(r), celda);
        QVERIFY(EsPermutacion(r));
    }
};

QTEST_APPLESS_MAIN(TstRompecabezas)
#include "tst_rompecabezas.moc"
