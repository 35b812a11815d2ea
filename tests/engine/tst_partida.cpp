// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The game core: a click's moves while the game runs and none once it is won, the moves it refuses, the
// count of single moves, the end announced once, the clock, and a new game.
#include "partida.h"
#include "tiempo.h"

#include <QTest>

#include <vector>

using namespace teselario;

using Disposicion = Partida::Disposicion;

Q_DECLARE_METATYPE(std::vector<Movida>)
Q_DECLARE_METATYPE(Movida)
Q_DECLARE_METATYPE(Disposicion)

namespace {

// The boards are written out, not built with the engine under test, so an engine fault can't hide in the
// expected answer.
constexpr Disposicion Resuelto = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                  15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
// Solved but for the last tile: the blank in 28, piece 28 in the corner.
constexpr Disposicion CasiResuelto = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                      15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 28};
// Pieces 0 and 1 exchanged: no move on the bottom rows can solve it.
constexpr Disposicion SinSalida = {1,  0,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                   15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
// The blank at the start of the second row, piece 6 in the corner.
constexpr Disposicion LibreEn6 = {0,  1,  2,  3,  4,  5,  29, 7,  8,  9,  10, 11, 12, 13, 14,
                                  15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 6};

Partida PartidaCon(const Disposicion& fichas) {
    Partida p;
    if (!p.EmpiezaCon(fichas)) qFatal("the test's board is not a board");
    return p;
}

// A game won with its one move left: the blank back in the corner, the clock stopped.
Partida Ganada() {
    Partida p = PartidaCon(CasiResuelto);
    if (!p.Juega({29, 28}) || !p.CompruebaFin()) qFatal("the last move did not win");
    return p;
}

long Segundos(const Partida& p) {
    return SegundosDe(p.TiempoJuego());
}

} // namespace

class TstPartida : public QObject {
    Q_OBJECT
private slots:
    void unaPartidaNuevaEstaResueltaYQuieta() {
        const Partida p;
        QCOMPARE(p.Fichas(), Resuelto);
        QCOMPARE(p.Filas(), 5);
        QCOMPARE(p.Columnas(), 6);
        QCOMPARE(p.TiempoJuego(), 0.0);
        QCOMPARE(p.Movimientos(), 0L);
        QVERIFY(!p.Terminado());
        QVERIFY(!p.RelojEnMarcha());
    }

    void lasMovidasDeUnClic_data() {
        QTest::addColumn<int>("celda");
        QTest::addColumn<bool>("ganada");
        QTest::addColumn<std::vector<Movida>>("movidas");
        using V = std::vector<Movida>;
        for (bool ganada : {false, true}) {
            const char* estado = ganada ? "won" : "playing";
            auto fila = [&](const char* nombre, int celda, const V& movidas) {
                QTest::addRow("%s, %s", estado, nombre) << celda << ganada << (ganada ? V{} : movidas);
            };
            fila("next to the blank", 28, V{{28, 29}});
            fila("above the blank", 23, V{{23, 29}});
            fila("far end of the row", 24, V{{28, 29}, {27, 28}, {26, 27}, {25, 26}, {24, 25}});
            fila("far end of the column", 5, V{{23, 29}, {17, 23}, {11, 17}, {5, 11}});
            fila("diagonal", 22, V{});
            fila("the blank itself", 29, V{});
            // Past the last cell: 35 would be the cell below the blank, on a row the board hasn't got.
            fila("below the board", 35, V{});
            fila("just past the board", 30, V{});
            fila("before the board", -1, V{});
            fila("a row above the board", -6, V{});
        }
    }
    void lasMovidasDeUnClic() {
        QFETCH(int, celda);
        QFETCH(bool, ganada);
        QFETCH(std::vector<Movida>, movidas);
        const Partida p = ganada ? Ganada() : Partida();
        const Movidas m = p.MovidasDeClic(int16_t(celda));
        QCOMPARE(std::vector<Movida>(m.begin(), m.end()), movidas);
        QCOMPARE(p.Fichas(), Resuelto); // asking moves nothing
    }

    void cadaMovidaSeCuenta() {
        Partida p;
        for (const Movida& m : p.MovidasDeClic(24)) QVERIFY(p.Juega(m));
        const Disposicion filaCorrida = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                         15, 16, 17, 18, 19, 20, 21, 22, 23, 29, 24, 25, 26, 27, 28};
        QCOMPARE(p.Fichas(), filaCorrida);
        QCOMPARE(p.Movimientos(), 5L);
        QVERIFY(p.Juega({25, 24}));
        const Disposicion unaDeVuelta = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                         15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 29, 25, 26, 27, 28};
        QCOMPARE(p.Fichas(), unaDeVuelta);
        QCOMPARE(p.Movimientos(), 6L);
        // Down the last column: piece 23 into the corner, the blank up to 23.
        Partida q;
        for (const Movida& m : q.MovidasDeClic(17)) QVERIFY(q.Juega(m));
        const Disposicion columnaCorrida = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                            15, 16, 29, 18, 19, 20, 21, 22, 17, 24, 25, 26, 27, 28, 23};
        QCOMPARE(q.Fichas(), columnaCorrida);
        QCOMPARE(q.Movimientos(), 2L);
    }

    void unaMovidaQueNoSePuedeJugarNoCambiaNada_data() {
        QTest::addColumn<Disposicion>("fichas");
        QTest::addColumn<Movida>("movida");
        QTest::newRow("from below the board") << Resuelto << Movida{35, 29};
        QTest::newRow("from past the last cell") << Resuelto << Movida{30, 29};
        QTest::newRow("from before the board") << Resuelto << Movida{-1, 29};
        QTest::newRow("into a cell off the board") << Resuelto << Movida{29, 35};
        QTest::newRow("into a cell that holds a tile") << Resuelto << Movida{27, 28};
        QTest::newRow("two cells from the blank") << Resuelto << Movida{27, 29};
        QTest::newRow("diagonal to the blank") << Resuelto << Movida{22, 29};
        QTest::newRow("the blank into itself") << Resuelto << Movida{29, 29};
        QTest::newRow("end of one row into the start of the next") << LibreEn6 << Movida{5, 6};
        Disposicion libreEn24 = Resuelto;
        libreEn24[24] = 29;
        libreEn24[29] = 24;
        QTest::newRow("end of one row into the start of the next, blank below")
            << libreEn24 << Movida{23, 24};
    }
    void unaMovidaQueNoSePuedeJugarNoCambiaNada() {
        QFETCH(Disposicion, fichas);
        QFETCH(Movida, movida);
        Partida p = PartidaCon(fichas);
        QVERIFY(!p.Juega(movida));
        QCOMPARE(p.Fichas(), fichas);
        QCOMPARE(p.Movimientos(), 0L);
        QVERIFY(!p.RelojEnMarcha());
    }

    void unaPartidaGanadaNoJuegaMas() {
        Partida p = Ganada();
        QVERIFY(!p.Juega({28, 29}));
        QVERIFY(!p.Juega({23, 29}));
        QCOMPARE(p.Fichas(), Resuelto);
        QCOMPARE(p.Movimientos(), 1L);
    }

    void elFinSeAnunciaUnaVez() {
        Partida p = PartidaCon(CasiResuelto);
        QVERIFY(!p.CompruebaFin());
        QVERIFY(!p.Terminado());
        for (const Movida& m : p.MovidasDeClic(29)) QVERIFY(p.Juega(m));
        QVERIFY(p.CompruebaFin());
        QVERIFY(p.Terminado());
        QVERIFY(!p.CompruebaFin());
        // Won: clicks move nothing, even next to the blank.
        QCOMPARE(p.MovidasDeClic(28).cantidad, 0);
        QCOMPARE(p.MovidasDeClic(23).cantidad, 0);
        QCOMPARE(p.Movimientos(), 1L);
    }

    void unTableroYaResueltoTerminaAlPrimerClic() {
        // A click that moves nothing on a solved board still ends the game.
        Partida p;
        QCOMPARE(p.MovidasDeClic(22).cantidad, 0);
        QVERIFY(p.CompruebaFin());
        QCOMPARE(p.Movimientos(), 0L);
    }

    void unTableroSinResolverNoTermina() {
        Partida p = PartidaCon(SinSalida);
        QVERIFY(!p.CompruebaFin());
        for (const Movida& m : p.MovidasDeClic(24)) QVERIFY(p.Juega(m));
        QVERIFY(!p.CompruebaFin());
        QVERIFY(!p.Terminado());
    }

    void elRelojEmpiezaConLaPrimeraMovida() {
        Partida p;
        // However long the player waits before the first move, nothing is counted.
        for (int i = 0; i < 5; ++i) QVERIFY(!p.Tic(false));
        QCOMPARE(p.TiempoJuego(), 0.0);
        QVERIFY(!p.Juega({27, 29})); // a refused move starts nothing
        QVERIFY(!p.Tic(false));
        QVERIFY(p.Juega({28, 29}));
        QVERIFY(p.RelojEnMarcha());
        for (int i = 0; i < 61; ++i) QVERIFY(p.Tic(false));
        QCOMPARE(Segundos(p), 61L);
        QCOMPARE(TextoTiempo(p.TiempoJuego()), std::string("0:01:01"));
        // Later moves find it running and leave it so.
        QVERIFY(p.Juega({29, 28}));
        QVERIFY(p.RelojEnMarcha());
    }

    void minimizadoNoCuenta() {
        Partida p;
        QVERIFY(p.Juega({28, 29}));
        QVERIFY(p.Tic(false));
        for (int i = 0; i < 10; ++i) QVERIFY(!p.Tic(true));
        QCOMPARE(Segundos(p), 1L);
        QVERIFY(p.RelojEnMarcha()); // paused, not stopped: restored, it goes on from the same value
        QVERIFY(p.Tic(false));
        QCOMPARE(Segundos(p), 2L);
    }

    void laVictoriaDetieneElReloj() {
        Partida p = PartidaCon(CasiResuelto);
        QVERIFY(p.Juega({27, 28}));
        for (int i = 0; i < 3723; ++i) p.Tic(false);
        QVERIFY(p.Juega({28, 27}));
        QVERIFY(p.Juega({29, 28}));
        QVERIFY(p.CompruebaFin());
        QVERIFY(!p.RelojEnMarcha());
        for (int i = 0; i < 5; ++i) QVERIFY(!p.Tic(false));
        QCOMPARE(TextoTiempo(p.TiempoJuego()), std::string("1:02:03"));
        QCOMPARE(p.Movimientos(), 3L);
    }

    void unJuegoNuevo() {
        Partida p = Ganada();
        GeneradorUniforme g(1);
        p.Empieza(std::ref(g));
        // Seed 1 from the solved board, as the program starts with it.
        const Disposicion mezclado = {19, 18, 4,  3, 10, 5,  8,  7, 13, 15, 9,  11, 0,  6,  26,
                                      14, 23, 16, 2, 21, 24, 25, 1, 17, 12, 27, 28, 22, 20, 29};
        QCOMPARE(p.Fichas(), mezclado);
        QCOMPARE(p.TiempoJuego(), 0.0);
        QVERIFY(!p.Terminado());
        QCOMPARE(p.Movimientos(), 0L);
        QVERIFY(!p.RelojEnMarcha());
        QCOMPARE(p.MovidasDeClic(28).cantidad, 1);
    }

    void unJuegoNuevoEnMedioDeOtro() {
        // "Nuevo" while the clock runs: stopped and zero, and the next move starts it from zero.
        Partida p;
        QVERIFY(p.Juega({28, 29}));
        for (int i = 0; i < 3; ++i) p.Tic(false);
        GeneradorUniforme g(1);
        p.Empieza(std::ref(g));
        QVERIFY(!p.RelojEnMarcha());
        QVERIFY(!p.Tic(false));
        QCOMPARE(p.TiempoJuego(), 0.0);
        QVERIFY(p.Juega({28, 29}));
        QVERIFY(p.Tic(false));
        QCOMPARE(Segundos(p), 1L);
        QCOMPARE(p.Movimientos(), 1L);
    }

    void reiniciarDejaElTablero() {
        Partida p = PartidaCon(LibreEn6);
        QVERIFY(p.Juega({7, 6}));
        p.Tic(false);
        p.Reinicia();
        const Disposicion jugado = {0,  1,  2,  3,  4,  5,  7,  29, 8,  9,  10, 11, 12, 13, 14,
                                    15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 6};
        QCOMPARE(p.Fichas(), jugado);
        QCOMPARE(p.TiempoJuego(), 0.0);
        QVERIFY(!p.Terminado());
        QCOMPARE(p.Movimientos(), 0L);
        QVERIFY(!p.RelojEnMarcha());
    }

    void soloSeEmpiezaConUnTableroDeVerdad_data() {
        QTest::addColumn<Disposicion>("fichas");
        Disposicion dosHuecos = Resuelto;
        dosHuecos[3] = 29;
        Disposicion sinHueco = Resuelto;
        sinHueco[29] = 3;
        Disposicion fuera = Resuelto;
        fuera[0] = 30;
        Disposicion negativa = Resuelto;
        negativa[0] = -1;
        QTest::newRow("two blanks") << dosHuecos;
        QTest::newRow("no blank") << sinHueco;
        QTest::newRow("a piece past the last") << fuera;
        QTest::newRow("a negative piece") << negativa;
    }
    void soloSeEmpiezaConUnTableroDeVerdad() {
        QFETCH(Disposicion, fichas);
        // A game in progress stays as it was.
        Partida p;
        QVERIFY(p.Juega({28, 29}));
        p.Tic(false);
        QVERIFY(!p.EmpiezaCon(fichas));
        QCOMPARE(p.Fichas(), CasiResuelto);
        QCOMPARE(p.Movimientos(), 1L);
        QCOMPARE(Segundos(p), 1L);
        QVERIFY(p.RelojEnMarcha());
    }
};

QTEST_APPLESS_MAIN(TstPartida)
#include "tst_partida.moc"
