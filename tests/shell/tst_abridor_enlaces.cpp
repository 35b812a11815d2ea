// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The desktop's link opener as the closing screen uses it: an address that nothing on the desktop can
// open is a failure the player is told of, not a silent success.
#include "abridor_enlaces.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

using namespace teselario;

class TstAbridorEnlaces : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QByteArray pathAntes;

    // An xdg-open of the test's own, first on the path, that notes the address and then does `cuerpo`.
    void PonAbridor(const QByteArray& cuerpo) {
        QFile f(dir.filePath("xdg-open"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + dir.filePath("pedido").toUtf8() + "\"\n" + cuerpo +
                "\n");
        f.close();
        QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

private slots:
    void initTestCase() {
        pathAntes = qgetenv("PATH");
        qputenv("PATH", dir.path().toUtf8() + ":" + pathAntes);
    }
    void cleanupTestCase() { qputenv("PATH", pathAntes); }

    void loQueDiceElEscritorio_data() {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<bool>("abre");
        QTest::newRow("opened") << QByteArray("exit 0") << true;
        // What xdg-open says when it finds no browser at all.
        QTest::newRow("no method available") << QByteArray("echo 'no method available' >&2; exit 3") << false;
        QTest::newRow("killed") << QByteArray("kill -9 $$") << false;
        // A browser started in the opener's foreground keeps it waiting: the address has opened.
        QTest::newRow("browser still open")
            << QByteArray("echo $$ > \"$(dirname \"$0\")/sigue\"; exec sleep 30") << true;
    }
    void loQueDiceElEscritorio() {
        QFETCH(QByteArray, cuerpo);
        QFETCH(bool, abre);
        PonAbridor(cuerpo);
        AbridorEnlacesEscritorio abridor;
        QElapsedTimer reloj;
        reloj.start();
        QCOMPARE(abridor.Abre(QStringLiteral("http://teselario.example.org/")), abre);
        QVERIFY2(reloj.elapsed() < 4000, "the click waited for the browser to close");
        QFile pedido(dir.filePath("pedido"));
        QVERIFY(pedido.open(QIODevice::ReadOnly));
        QCOMPARE(pedido.readAll(), QByteArray("http://teselario.example.org/\n"));
        // The opener left waiting is the test's to end: no process outlives it.
        QFile sigue(dir.filePath("sigue"));
        if (sigue.open(QIODevice::ReadOnly)) {
            const pid_t pid = sigue.readAll().trimmed().toInt();
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                // Reaped by the opener's process object, which then goes away by itself.
                QTRY_VERIFY(::kill(pid, 0) != 0);
                QTest::qWait(50);
            }
            sigue.close();
            sigue.remove();
        }
    }

    void unaDireccionRelativaNiSeIntenta() {
        PonAbridor("exit 0");
        QFile::remove(dir.filePath("pedido"));
        AbridorEnlacesEscritorio abridor;
        QVERIFY(!abridor.Abre(QStringLiteral("0")));
        QVERIFY(!QFile::exists(dir.filePath("pedido")));
    }
};

QTEST_MAIN(TstAbridorEnlaces)
#include "tst_abridor_enlaces.moc"
