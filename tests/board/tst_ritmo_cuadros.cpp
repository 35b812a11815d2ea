// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The pace of a slide on displays of several refresh rates, on a simulated clock: every frame on a
// refresh, never more than sixty frames a second, and a move as long on a fast display as on a 60 Hz one.
#include "fakes/pantalla_falsa.h"
#include "ritmo_cuadros.h"

#include <QLabel>
#include <QTest>
#include <QWidget>

#include <cmath>

using namespace teselario;

class TstRitmoCuadros : public QObject {
    Q_OBJECT

private slots:
    void unMovimientoDuraLoMismoEnCadaPantalla_data() {
        QTest::addColumn<double>("hz");
        QTest::addColumn<int>("nivel");
        QTest::addColumn<int>("destino"); // the blank's cell; the tile comes from cell 28
        QTest::addColumn<int>("cuadros");
        const int cuadrosAlLado[] = {1, 7, 21, 81};
        for (double hz : {30.0, 50.0, 60.0, 75.0, 120.0, 144.0, 240.0})
            for (int nivel = 0; nivel < 4; ++nivel)
                QTest::addRow("%g Hz, nivel %d, al lado", hz, nivel)
                    << hz << nivel << 29 << cuadrosAlLado[nivel];
        const int cuadrosAbajo[] = {1, 7, 19, 73};
        for (int nivel = 1; nivel < 4; ++nivel)
            QTest::addRow("144 Hz, nivel %d, hacia abajo", nivel)
                << 144.0 << nivel << 22 << cuadrosAbajo[nivel];
    }
    void unMovimientoDuraLoMismoEnCadaPantalla() {
        QFETCH(double, hz);
        QFETCH(int, nivel);
        QFETCH(int, destino);
        QFETCH(int, cuadros);
        QWidget tablero;
        tablero.resize(480, 360);
        QLabel movil(&tablero);
        movil.resize(80, 72);
        const Deslizamiento des = CalculaDeslizamiento(28, int16_t(destino), int16_t(nivel));
        const QPoint inicio(IzquierdaCelda(28), ArribaCelda(28));

        PantallaFalsa pantalla;
        pantalla.hz = hz;
        pantalla.relojSimulado = true;
        RitmoCuadros ritmo(&pantalla);
        std::vector<int16_t> posiciones;
        std::vector<qint64> momentos;
        pantalla.alMostrarCuadro = [&](QPoint p) {
            posiciones.push_back(int16_t(des.horizontal ? p.x() : p.y()));
            momentos.push_back(pantalla.Transcurrido());
        };
        QCOMPARE(ritmo.MuestraCuadros(movil, des, inicio), cuadros);
        const double duracion = pantalla.Transcurrido() / 1e9;

        // The frames and their positions are those of the speed level, none left out to keep time.
        QCOMPARE(int(posiciones.size()), cuadros);
        QCOMPARE(posiciones, des.posiciones);
        const double refresco = 1.0 / hz;
        const double sesentavo = 1.0 / 60;
        momentos.push_back(pantalla.Transcurrido()); // the tile reaches its cell on a refresh too
        for (size_t n = 0; n < momentos.size(); ++n) {
            const double t = momentos[n] / 1e9;
            const QString donde = QString("cuadro %1 a %2 ms").arg(n).arg(t * 1000, 0, 'f', 3);
            const double refrescos = t / refresco;
            QVERIFY2(std::abs(refrescos - std::round(refrescos)) < 1e-4,
                     qPrintable(donde + ": entre dos refrescos"));
            if (n == 0) continue;
            QVERIFY2(momentos[n] > momentos[n - 1],
                     qPrintable(donde + ": en el mismo refresco que el anterior"));
            // Never ahead of sixty a second, and on the first refresh that keeps to it.
            const double debido = n * std::max(refresco, sesentavo);
            QVERIFY2(t > debido - 1e-6, qPrintable(donde + ": antes de tiempo"));
            QVERIFY2(t < debido + refresco - 1e-6, qPrintable(donde + ": un refresco tarde"));
        }
        if (hz < 60)
            QVERIFY2(std::abs(duracion - cuadros * refresco) < 1e-6, qPrintable(QString::number(duracion)));
        else if (cuadros > 1)
            QVERIFY2(std::abs(duracion - cuadros * sesentavo) <= 0.1 * cuadros * sesentavo,
                     qPrintable(QString("%1 ms").arg(duracion * 1000)));
    }
};

QTEST_MAIN(TstRitmoCuadros)
#include "tst_ritmo_cuadros.moc"
