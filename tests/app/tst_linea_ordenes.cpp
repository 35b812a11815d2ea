// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// What the program makes of its command line: the picture it names, or help, the version, or a refusal.
#include "linea_ordenes.h"

#include <QSysInfo>
#include <QTest>

using namespace teselario;

// Runs LeeLineaOrdenes over tables of argument lists and checks which of two outcomes comes back.
// Qt Test pairs each slot with the one of the same name plus _data and runs it once per row,
// fetching the columns by name. Either salida stays empty and imagen holds the picture's path, or
// salida holds an exit code and texto what to print. The folder is always passed as /home/ana, so
// expected paths don't depend on where the tests run.
class TstLineaOrdenes : public QObject {
    Q_OBJECT
private slots:
    void unaImagen_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("imagen");
        QTest::newRow("none") << QStringList() << "";
        QTest::newRow("relative") << QStringList{"fotos/gato.jpg"} << "/home/ana/fotos/gato.jpg";
        QTest::newRow("absolute") << QStringList{"/tmp/gato.jpg"} << "/tmp/gato.jpg";
        // Read as a URI, this would have the scheme "gato"; it must stay a file name.
        QTest::newRow("name with a colon") << QStringList{"gato:1.jpg"} << "/home/ana/gato:1.jpg";
        QTest::newRow("file URI") << QStringList{"file:///home/ana/Mis%20fotos/gato.jpg"}
                                  << "/home/ana/Mis fotos/gato.jpg";
        QTest::newRow("localhost URI") << QStringList{"file://localhost/tmp/a.png"} << "/tmp/a.png";
        // The host name is looked up at run time, so the row holds on whatever machine runs it.
        QTest::newRow("this machine's URI")
            << QStringList{"file://" + QSysInfo::machineHostName() + "/tmp/a.png"} << "/tmp/a.png";
        QTest::newRow("after --") << QStringList{"--", "-gato.jpg"} << "/home/ana/-gato.jpg";
    }
    void unaImagen() {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, imagen);
        const LineaOrdenes l = LeeLineaOrdenes(argumentos, QStringLiteral("/home/ana"));
        // Tests that the optional is empty, not that it is zero: an exit code of 0, as --help
        // gives, fails here.
        QVERIFY2(!l.salida, qPrintable(l.texto));
        QCOMPARE(l.imagen, imagen);
    }

    void terminaEnSeguida_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("salida");
        QTest::addColumn<QString>("dice");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Uso: teselario [IMAGEN]";
        QTest::newRow("-h after a file") << QStringList{"a.jpg", "-h"} << 0 << "muestra esta ayuda";
        // The closing newline makes the match cover the end of the version, so 1.2 would not pass
        // for 1.20.
        QTest::newRow("--version") << QStringList{"--version"} << 0
                                   << "Teselario " TESELARIO_VERSION_TEXTO "\n";
        QTest::newRow("unknown option")
            << QStringList{"--pantalla-completa"} << 2 << "opción desconocida «--pantalla-completa»";
        QTest::newRow("Qt's own option")
            << QStringList{"-platform", "xcb"} << 2 << "opción desconocida «-platform»";
        QTest::newRow("two files") << QStringList{"a.jpg", "b.jpg"} << 2 << "se nombraron 2 imágenes";
        QTest::newRow("remote URL") << QStringList{"https://example.org/a.jpg"} << 2
                                    << "no es un archivo de esta computadora";
        QTest::newRow("another host's file")
            << QStringList{"file://servidor/a.jpg"} << 2 << "no es un archivo de esta computadora";
        // An empty argument is refused with 2, while an empty list, the "none" row above, is
        // accepted.
        QTest::newRow("empty name") << QStringList{""} << 2 << "vacío";
    }
    void terminaEnSeguida() {
        QFETCH(QStringList, argumentos);
        QFETCH(int, salida);
        QFETCH(QString, dice);
        const LineaOrdenes l = LeeLineaOrdenes(argumentos, QStringLiteral("/home/ana"));
        QCOMPARE(l.salida, std::optional<int>(salida));
        QVERIFY2(l.texto.contains(dice), qPrintable(l.texto));
        // Refusals must also point to the help; rows ending with 0 are exempt.
        if (salida != 0) QVERIFY(l.texto.contains(QStringLiteral("teselario --help")));
    }
};

QTEST_APPLESS_MAIN(TstLineaOrdenes)
#include "tst_linea_ordenes.moc"
