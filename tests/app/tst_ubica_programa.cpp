// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Where the program finds its own files: its data beside it or installed.
#include "comun/restaura.h"
#include "ubica_programa.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace teselario;

namespace {

bool Crea(const QString& carpeta, const QString& archivo) {
    QFile f(carpeta + "/" + archivo);
    return QDir().mkpath(carpeta) && f.open(QIODevice::WriteOnly) && f.write("imagen") == 6;
}

std::string Ruta(const QString& s) {
    return s.toStdString();
}

} // namespace

class TstUbicaPrograma : public QObject {
    Q_OBJECT
private slots:
    // An installed tree: prefijo/games holds the program, prefijo/share/teselario its data; two system data
    // folders and a relative entry between them, which must be ignored even when the working directory
    // holds the data under that name.
    void ubicaPrograma_data() {
        QTest::addColumn<QStringList>("conDatos");
        QTest::addColumn<QString>("datos");
        QTest::addColumn<bool>("instalado");
        const QString propia = "prefijo/games", instalada = "prefijo/share/teselario";
        QTest::newRow("copia desempacada") << QStringList{propia} << propia << false;
        QTest::newRow("la propia antes que la instalada")
            << QStringList{propia, instalada, "sistema1/teselario"} << propia << false;
        QTest::newRow("instalada") << QStringList{instalada, "sistema1/teselario"} << instalada << true;
        QTest::newRow("en los datos del sistema")
            << QStringList{"sistema2/teselario", "relativa/teselario"} << "sistema2/teselario" << true;
        // The message for the missing picture then names the place it belongs.
        QTest::newRow("en ninguna parte") << QStringList{"relativa/teselario"} << instalada << true;
    }
    void ubicaPrograma() {
        QFETCH(QStringList, conDatos);
        QFETCH(QString, datos);
        QFETCH(bool, instalado);
        QTemporaryDir raiz;
        const QString r = raiz.path();
        QVERIFY(QDir().mkpath(r + "/prefijo/games"));
        for (const QString& c : conDatos) QVERIFY(Crea(r + "/" + c, "default.tlr"));
        const auto sistema =
            PonVariable("XDG_DATA_DIRS", (r + "/sistema1:relativa:" + r + "/sistema2/").toLocal8Bit());
        const auto enRaiz = EntraEnCarpeta(r);

        const CarpetasPrograma c = UbicaPrograma(Ruta(r + "/prefijo/games"), "../share/teselario");
        QCOMPARE(QString::fromStdString(c.datos), r + "/" + datos);
        QCOMPARE(c.instalado, instalado);
    }

    // Even a default.tlr that can't be used keeps the program in its own folder: the player is told about
    // that file, rather than silently given another copy of the data.
    void unaImagenRotaJuntoAlProgramaLoRetiene() {
        QTemporaryDir raiz;
        const QString propia = raiz.filePath("juego");
        QVERIFY(QDir().mkpath(propia));
        QVERIFY(QFile::link(raiz.filePath("no-existe"), propia + "/default.tlr"));
        QVERIFY(Crea(raiz.filePath("share/teselario"), "default.tlr"));
        const CarpetasPrograma c = UbicaPrograma(Ruta(propia + "/"), "../share/teselario");
        QCOMPARE(QString::fromStdString(c.datos), propia);
        QVERIFY(!c.instalado);
    }
};

QTEST_GUILESS_MAIN(TstUbicaPrograma)
#include "tst_ubica_programa.moc"
