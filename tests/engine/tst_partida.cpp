// The game core: a click's moves while the game runs and none once it is won, the count of single moves,
// the end announced once, and a new game.
#include "partida.h"
#include "tableros.h"
#include "tiempo.h"

#include <QTest>

using namespace teselario;

namespace {

Partida PartidaDe(const Rompecabezas& r) {
    Partida p;
    p.Fichas = r.Fichas;
    return p;
}

} // namespace

class TstPartida : public QObject {
    Q_OBJECT
private slots:
    void lasMovidasDeUnClic_data() {
        QTest::addColumn<int>("celda");
        QTest::addColumn<bool>("terminado");
        QTest::addColumn<int>("movidas");
        for (bool terminado : {false, true}) {
            const char* estado = terminado ? "won" : "playing";
            auto fila = [&](const char* nombre, int celda, int movidas) {
                QTest::addRow("%s, %s", estado, nombre) << celda << terminado << (terminado ? 0 : movidas);
            };
            fila("next to the blank", 28, 1);
            fila("far end of the row", 24, 5);
            fila("far end of the column", 5, 4);
            fila("diagonal", 22, 0);
            fila("the blank itself", 29, 0);
        }
    }
    void lasMovidasDeUnClic() {
        QFETCH(int, celda);
        QFETCH(bool, terminado);
        QFETCH(int, movidas);
        Partida p = PartidaDe(Ordenado());
        p.Terminado = terminado;
        const Movidas m = p.MovidasDeClic(celda);
        QCOMPARE(m.cantidad, movidas);
        if (!terminado) {
            const Movidas esperadas = CalculaMovidas(p, celda, Libre(p));
            QVERIFY(std::equal(m.begin(), m.end(), esperadas.begin(), esperadas.end()));
        }
        QVERIFY(EstaOrdenado(p)); // asking moves nothing
    }

    void cadaMovidaSeCuenta() {
        Partida p = PartidaDe(Ordenado());
        for (const Movida& m : p.MovidasDeClic(24)) p.Juega(m);
        QCOMPARE(Libre(p), 24);
        QCOMPARE(p.Fichas[29], 28);
        QCOMPARE(p.Fichas[25], 24);
        QCOMPARE(p.Movimientos, 5L);
        QVERIFY(EsPermutacion(p));
        p.Juega({25, 24});
        QCOMPARE(Libre(p), 25);
        QCOMPARE(p.Movimientos, 6L);
    }

    void elFinSeAnunciaUnaVez() {
        // Solved but for the last tile: the blank in 28, piece 28 in the corner.
        Partida p = PartidaDe(ConLibreEn(28));
        QVERIFY(!p.CompruebaFin());
        QVERIFY(!p.Terminado);
        for (const Movida& m : p.MovidasDeClic(29)) p.Juega(m);
        QVERIFY(p.CompruebaFin());
        QVERIFY(p.Terminado);
        QVERIFY(!p.CompruebaFin());
        // Won: clicks move nothing, even next to the blank.
        QCOMPARE(p.MovidasDeClic(28).cantidad, 0);
        QCOMPARE(p.MovidasDeClic(23).cantidad, 0);
        QCOMPARE(p.Movimientos, 1L);
    }

    void unTableroYaResueltoTerminaAlPrimerClic() {
        // A click that moves nothing on a solved board still ends the game.
        Partida p = PartidaDe(Ordenado());
        QCOMPARE(p.MovidasDeClic(22).cantidad, 0);
        QVERIFY(p.CompruebaFin());
        QCOMPARE(p.Movimientos, 0L);
    }

    void unJuegoNuevo() {
        Partida p = PartidaDe(Ordenado());
        p.TiempoJuego = 3 * UnSegundo;
        p.Terminado = true;
        p.Movimientos = 7;
        GeneradorUniforme g(1), otro(1);
        p.Empieza(std::ref(g));
        Rompecabezas mezclado = Ordenado();
        Mezclar(mezclado, std::ref(otro));
        QCOMPARE(p.Fichas, mezclado.Fichas);
        QVERIFY(!EstaOrdenado(p));
        QCOMPARE(p.TiempoJuego, 0.0);
        QVERIFY(!p.Terminado);
        QCOMPARE(p.Movimientos, 0L);
        QCOMPARE(p.MovidasDeClic(28).cantidad, 1);
    }

    void reiniciarDejaElTablero() {
        Partida p = PartidaDe(ConLibreEn(14));
        p.TiempoJuego = UnSegundo;
        p.Terminado = true;
        p.Movimientos = 3;
        p.Reinicia();
        QCOMPARE(p.Fichas, ConLibreEn(14).Fichas);
        QCOMPARE(p.TiempoJuego, 0.0);
        QVERIFY(!p.Terminado);
        QCOMPARE(p.Movimientos, 0L);
    }
};

QTEST_APPLESS_MAIN(TstPartida)
#include "tst_partida.moc"
