// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The clock's value and its time text: one second a tick, "h:nn:ss", and the most a record holds.
#include "tiempo.h"

#include <QTest>

using namespace teselario;

class TstTiempo : public QObject {
    Q_OBJECT
private slots:
    void textoTiempo_data() {
        QTest::addColumn<long>("ticks");
        QTest::addColumn<QString>("texto");
        QTest::newRow("reset") << 0L << "0:00:00";
        QTest::newRow("61 ticks") << 61L << "0:01:01";
        QTest::newRow("1:02:03") << 3723L << "1:02:03";
        QTest::newRow("just under ten hours") << 35999L << "9:59:59";
        QTest::newRow("ten hours") << 36000L << "10:00:00";
        QTest::newRow("a day goes on counting") << 86400L << "24:00:00";
        QTest::newRow("25 hours") << 90000L << "25:00:00";
        QTest::newRow("stops at the most a record holds") << 360500L << "99:59:59";
    }
    void textoTiempo() {
        QFETCH(long, ticks);
        QFETCH(QString, texto);
        // Ticks are added one by one, as the clock does: rounding must hide the drift of the sums.
        double t = 0;
        for (long i = 0; i < ticks; ++i) t = SumaSegundo(t);
        QCOMPARE(QString::fromStdString(TextoTiempo(t)), texto);
    }

    void elRelojSeDetieneEnElMaximo() {
        double t = 0;
        for (long i = 0; i < SegundosMaximos; ++i) t = SumaSegundo(t);
        QCOMPARE(SegundosDe(t), SegundosMaximos);
        QCOMPARE(SumaSegundo(t), t);
    }
};

QTEST_APPLESS_MAIN(TstTiempo)
#include "tst_tiempo.moc"
