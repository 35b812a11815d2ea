// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The shuffle: 200 counted legal moves, then the blank walks home.
#include "jugadas.h"
#include "mezcla.h"
#include "tableros.h"

#include <QTest>

#include <algorithm>
#include <vector>

using namespace teselario;

namespace {
// A generator that returns the given cells as draws, then repeats the last one.
Azar Guion(std::vector<int> celdas) {
    auto i = std::make_shared<size_t>(0);
    return [celdas, i]() {
        const int c = celdas[std::min(*i, celdas.size() - 1)];
        ++*i;
        return (float(c) + 0.5f) / 30.0f;
    };
}
} // namespace

class TstMezcla : public QObject {
    Q_OBJECT
private slots:
    void elHuecoTerminaEnElRinconYNadaSePierde() {
        GeneradorUniforme gen(12345);
        Azar azar = std::ref(gen);
        Rompecabezas r;
        PonOrdenado(r);
        int ordenados = 0;
        for (int vez = 0; vez < 500; ++vez) {
            Mezclar(r, azar);
            QCOMPARE(Libre(r), 29);
            QCOMPARE(r.Fichas[29], 29);
            QVERIFY(EsPermutacion(r));
            ordenados += EstaOrdenado(r);
        }
        QVERIFY(ordenados < 5); // starting solved may happen, but rarely
    }

    void lasMismasSemillasDanLaMismaMezcla() {
        Rompecabezas a, b;
        PonOrdenado(a);
        PonOrdenado(b);
        GeneradorUniforme ga(7), gb(7);
        Mezclar(a, std::ref(ga));
        Mezclar(b, std::ref(gb));
        QCOMPARE(a.Fichas, b.Fichas);
    }

    void generadorEntreCeroYUno() {
        GeneradorUniforme gen(1);
        std::array<int, 30> cuenta{};
        for (int i = 0; i < 300000; ++i) {
            const float r = gen();
            QVERIFY(r >= 0.0f && r < 1.0f);
            ++cuenta[int(r * 30)];
        }
        for (int c : cuenta) QVERIFY(c > 9000 && c < 11000);
    }

    void lasCeldasSinRelacionNoCuentan() {
        // Each round: 22 lies off the blank's row and column, 28 moves the tile left of the blank, 28 is
        // then the blank's own cell, 29 moves the tile back. Two of the four draws count.
        std::vector<int> celdas;
        for (int i = 0; i < 150; ++i) celdas.insert(celdas.end(), {22, 28, 28, 29});
        auto usadas = std::make_shared<int>(0);
        Azar guion = Guion(celdas);
        Azar contado = [&] {
            ++*usadas;
            return guion();
        };
        Rompecabezas r;
        PonOrdenado(r);
        Mezclar(r, contado);
        QCOMPARE(*usadas, 400);
        QVERIFY(
            EstaOrdenado(r)); // the counted moves undo each other in pairs; the walk home has nothing to do
    }

    void caminoFinal_data() {
        QTest::addColumn<int>("libre");
        QTest::addColumn<int>("movidas");
        QTest::newRow("already home") << 29 << 0;
        QTest::newRow("middle") << 14 << 5;
        QTest::newRow("top-left") << 0 << 9;
        QTest::newRow("top-right") << 5 << 4;
        QTest::newRow("bottom-left") << 24 << 5;
    }
    void caminoFinal() {
        QFETCH(int, libre);
        QFETCH(int, movidas);
        Rompecabezas r = ConLibreEn(libre);
        const auto antes = r.Fichas;
        LlevaLibreAlRincon(r, libre);
        QCOMPARE(Libre(r), 29);
        int cambiadas = 0;
        for (int i = 0; i < 30; ++i) cambiadas += r.Fichas[i] != antes[i];
        // k single moves along one path touch k + 1 cells.
        QCOMPARE(cambiadas, movidas == 0 ? 0 : movidas + 1);
        QVERIFY(EsPermutacion(r));
    }

    void caminoFinalEnOrden() {
        // Blank in 14: 15 -> 14, 16 -> 15, 17 -> 16, then 23 -> 17, 29 -> 23.
        Rompecabezas r = ConLibreEn(14);
        LlevaLibreAlRincon(r, 14);
        const std::array<int16_t, 30> esperado = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 15,
                                                  16, 17, 23, 18, 19, 20, 21, 22, 14, 24, 25, 26, 27, 28, 29};
        QCOMPARE(r.Fichas, esperado);
    }

    void elCaminoDelLibre_data() {
        QTest::addColumn<qulonglong>("semilla");
        for (qulonglong semilla : {1ull, 7ull, 2024ull, 987654321ull})
            QTest::addRow("seed %llu", semilla) << semilla;
    }
    void elCaminoDelLibre() {
        // The same shuffle as without the path; the path runs from the corner back to it in straight
        // steps, and clicks on it from its end back to its start solve the board.
        QFETCH(qulonglong, semilla);
        Rompecabezas sin = Ordenado(), con = Ordenado();
        GeneradorUniforme ga(semilla), gb(semilla);
        Mezclar(sin, std::ref(ga));
        std::vector<int16_t> camino;
        Mezclar(con, std::ref(gb), camino);
        QCOMPARE(con.Fichas, sin.Fichas);
        QVERIFY(camino.size() >= size_t(MovidasDeMezcla) + 1 && camino.size() <= size_t(MovidasDeMezcla) + 3);
        QCOMPARE(camino.front(), 29);
        QCOMPARE(camino.back(), 29);
        for (size_t k = 1; k < camino.size(); ++k) {
            QVERIFY(camino[k] != camino[k - 1]);
            QVERIFY(AlLadoDe(con, camino[k], camino[k - 1]) != SinRelacion);
        }
        for (size_t k = camino.size() - 1; k > 0; --k)
            for (const Movida& m : CalculaMovidas(con, camino[k - 1], camino[k]))
                MueveFichaMezclando(con, m.origen, m.destino);
        QVERIFY(EstaOrdenado(con));
    }

    void mezclarNoVuelveALaIdentidadAntes() {
        // A board is shuffled from where it stands, not from the identity: two pieces told apart before
        // the shuffle are still told apart after it.
        Rompecabezas a, b;
        PonOrdenado(a);
        PonOrdenado(b);
        std::swap(b.Fichas[0], b.Fichas[1]);
        GeneradorUniforme ga(99), gb(99);
        Mezclar(a, std::ref(ga));
        Mezclar(b, std::ref(gb));
        QVERIFY(a.Fichas != b.Fichas);
        for (int i = 0; i < 30; ++i)
            if (a.Fichas[i] > 1) QCOMPARE(b.Fichas[i], a.Fichas[i]);
    }
};

QTEST_APPLESS_MAIN(TstMezcla)
#include "tst_mezcla.moc"
