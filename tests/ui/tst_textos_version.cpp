// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The version text of the splash, the closing screen and the About box.
#include "version.h"

#include <QTest>

using namespace teselario;

// Checks that the version text is the given prefix, the major number, a dot, and then the minor
// and revision run together; a table of cases drives one test, and another covers the default
// version.
class TstTextosVersion : public QObject {
    Q_OBJECT
private slots:
    void texto_data() {
        QTest::addColumn<QString>("prefijo");
        QTest::addColumn<int>("mayor");
        QTest::addColumn<int>("menor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("1.0.6 cierre") << "Versión " << 1 << 0 << 6 << "Versión 1.06";
        QTest::newRow("1.0.6 splash") << "Version " << 1 << 0 << 6 << "Version 1.06";
        QTest::newRow("1.2.15 sin separador") << "Versión " << 1 << 2 << 15 << "Versión 1.215";
        // A zero revision is still written: 11 and 0 give "110" after the dot.
        QTest::newRow("10.11.0") << "Versión " << 10 << 11 << 0 << "Versión 10.110";
    }
    void texto() {
        QFETCH(QString, prefijo);
        QFETCH(int, mayor);
        QFETCH(int, menor);
        QFETCH(int, revision);
        QFETCH(QString, esperado);
        QCOMPARE(TextoVersion(prefijo, Version{mayor, menor, revision}), esperado);
    }

    void elProgramaTieneLaVersionDelProyecto() {
        // With no version passed, the default must match the build's macro, a string literal
        // joined here to the prefix, so it has to hold the run-together form too.
        QCOMPARE(TextoVersion(QStringLiteral("Versión ")),
                 QStringLiteral("Versión " TESELARIO_VERSION_TEXTO));
    }
};

// Only strings are compared, so no GUI application or display is needed.
QTEST_GUILESS_MAIN(TstTextosVersion)
#include "tst_textos_version.moc"
