// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Replacing a best-times file: a write killed at any instant, a disk that fills up, a long sparse tail,
// and the temporary files a killed write leaves behind.
#include "archivo_tiempos.h"
#include "clasificacion.h"
#include "escritura_segura.h"
#include "registros_prueba.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace teselario;

namespace {

TablaMejores TablaDe(const QByteArray& nombre, const char* tiempo) {
    TablaMejores t;
    LeeTabla(TablaCon({Registro(nombre, tiempo, "77")}).toStdString(), t);
    return t;
}

QByteArray Bytes(const TablaMejores& t) {
    return QByteArray::fromStdString(BytesDeTabla(t));
}

// A tail with data and holes in it, as a file grown by hand might have: a few stretches of bytes apart.
QByteArray Cola(int largo) {
    QByteArray cola(largo, '\0');
    for (int i = 0; i < largo; i += 4096)
        for (int j = i; j < std::min(largo, i + 1000); ++j) cola[j] = char('a' + (j / 4096) % 26);
    return cola;
}

bool EscribeEn(int fd, const QByteArray& bytes, off_t en) {
    return pwrite(fd, bytes.constData(), std::size_t(bytes.size()), en) == bytes.size();
}

QByteArray LeeEn(const QString& ruta, off_t en, int cuantos) {
    QByteArray b(cuantos, '\0');
    const int fd = open(ruta.toLocal8Bit().constData(), O_RDONLY);
    const ssize_t n = fd < 0 ? -1 : pread(fd, b.data(), std::size_t(cuantos), en);
    if (fd >= 0) close(fd);
    b.resize(n < 0 ? 0 : int(n));
    return b;
}

struct stat Estado(const QString& ruta) {
    struct stat st = {};
    lstat(ruta.toLocal8Bit().constData(), &st);
    return st;
}

} // namespace

class TstEscrituraSegura : public QObject {
    Q_OBJECT
private slots:
    // A child process writes the table over and over, two tables in turn, and is killed at a random
    // instant; every trial must find the old or the new table whole, the tail untouched, and the next write
    // must clear what the killed one left.
    void unaEscrituraMuertaDejaElViejoOElNuevo() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("pic.tlh");
        const TablaMejores a = TablaDe("Ana", "0:01:00"), b = TablaDe("Luis", "0:02:00");
        // A tail of some megabytes makes each write last long enough to be cut in its middle.
        const QByteArray cola = Cola(3 << 20);
        QVERIFY(EscribeArchivo(ruta, Bytes(a) + cola));

        const auto t0 = std::chrono::steady_clock::now();
        QVERIFY(GuardaTiempos(Ruta(dir.path()), "pic", a).Correcto());
        const auto unaEscritura =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);

        QRandomGenerator azar(20261222);
        int dejaronTemporal = 0;
        const int pruebas = 60;
        for (int prueba = 0; prueba < pruebas; ++prueba) {
            const pid_t hijo = fork();
            QVERIFY(hijo >= 0);
            if (hijo == 0) {
                for (int i = 0;; ++i) GuardaTiempos(Ruta(dir.path()), "pic", i % 2 ? a : b);
            }
            // Anywhere within the first few writes: at the start, amid the tail, at the rename.
            const auto espera = std::chrono::microseconds(
                azar.bounded(qint64(1), std::max<qint64>(2, 3 * unaEscritura.count())));
            std::this_thread::sleep_for(espera);
            kill(hijo, SIGKILL);
            int estado = 0;
            QCOMPARE(waitpid(hijo, &estado, 0), hijo);
            QVERIFY(WIFSIGNALED(estado));

            const QByteArray leido = LeeArchivo(ruta);
            QCOMPARE(leido.size(), 330 + cola.size());
            QVERIFY2(leido.left(330) == Bytes(a) || leido.left(330) == Bytes(b),
                     qPrintable(QStringLiteral("prueba %1: tabla rota").arg(prueba)));
            QVERIFY(leido.mid(330) == cola);
            if (Contenido(dir.path()).size() > 1) ++dejaronTemporal;

            const TablaMejores siguiente = prueba % 2 ? a : b;
            QVERIFY(GuardaTiempos(Ruta(dir.path()), "pic", siguiente).Correcto());
            QCOMPARE(Contenido(dir.path()), QStringList{"pic.tlh"});
            QCOMPARE(LeeArchivo(ruta).left(330), Bytes(siguiente));
        }
        // Otherwise the kills all fell between writes and the clearing was never put to the test.
        QVERIFY2(dejaronTemporal > 0, "ninguna escritura se cortó a mitad");
        qInfo("%d de %d escrituras cortadas dejaron su temporal; la siguiente lo borró", dejaronTemporal,
              pruebas);
    }

    void discoLlenoDejaElViejo_data() {
        QTest::addColumn<int>("cola");
        QTest::addColumn<int>("falla");
        QTest::newRow("sin cola, en el primer byte") << 0 << 0;
        QTest::newRow("sin cola, a mitad de la tabla") << 0 << 150;
        QTest::newRow("con cola, en el último byte de la tabla") << 70000 << 329;
        QTest::newRow("con cola, a mitad de la cola") << 70000 << 20000;
        QTest::newRow("con cola, en su último trozo") << 70000 << 69000;
    }
    // The disk fills at the given byte of the write: the player is told so, and the old file and its
    // folder are exactly as before.
    void discoLlenoDejaElViejo() {
        QFETCH(int, cola);
        QFETCH(int, falla);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("pic.tlh");
        const TablaMejores viejo = TablaDe("Ana", "0:01:00");
        const QByteArray antes = Bytes(viejo) + Cola(cola);
        QVERIFY(EscribeArchivo(ruta, antes));

        std::size_t escritos = 0;
        const FuncionEscritura casiLleno = [&](int fd, const void* datos, std::size_t cuantos, off_t en) {
            const std::size_t cabe = escritos < std::size_t(falla) ? std::size_t(falla) - escritos : 0;
            if (cabe == 0) {
                errno = ENOSPC;
                return ssize_t(-1);
            }
            const ssize_t n = pwrite(fd, datos, std::min(cuantos, cabe), en);
            if (n > 0) escritos += std::size_t(n);
            return n;
        };
        const ResultadoTiempos r =
            GuardaTiempos(Ruta(dir.path()), "pic", TablaDe("Luis", "0:00:30"), casiLleno);
        QCOMPARE(int(r.motivo), int(Motivo::SinEspacio));
        QCOMPARE(int(r.operacion), int(Operacion::Escritura));
        QCOMPARE(QString::fromUtf8(DescribeMotivo(r)), QStringLiteral("no queda espacio en el disco"));
        QCOMPARE(LeeArchivo(ruta), antes);
        QCOMPARE(Contenido(dir.path()), QStringList{"pic.tlh"});

        // Once there is room again the record goes in.
        QVERIFY(GuardaTiempos(Ruta(dir.path()), "pic", TablaDe("Luis", "0:00:30")).Correcto());
        QCOMPARE(LeeArchivo(ruta), Bytes(TablaDe("Luis", "0:00:30")) + Cola(cola));
    }

    // A tail of 2 GB that is almost all hole: saving keeps every byte of it and still takes next to no disk.
    void unaColaDispersaSigueDispersa() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("pic.tlh");
        const off_t dosGB = off_t(2) << 30;
        const QByteArray inicio("primeros bytes de la cola"), medio("a mitad"), fin("al final");
        {
            const int fd = open(ruta.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            QVERIFY(fd >= 0);
            QVERIFY(EscribeEn(fd, Bytes(TablaDe("Ana", "0:01:00")), 0));
            QVERIFY(EscribeEn(fd, inicio, 330));
            QVERIFY(EscribeEn(fd, medio, dosGB / 2));
            QVERIFY(EscribeEn(fd, fin, 330 + dosGB - fin.size()));
            close(fd);
        }
        const struct stat antes = Estado(ruta);
        if (antes.st_blocks * 512 > (1 << 20)) QSKIP("este sistema de archivos no guarda huecos");

        QVERIFY(GuardaTiempos(Ruta(dir.path()), "pic", TablaDe("Luis", "0:00:30")).Correcto());
        const struct stat despues = Estado(ruta);
        QCOMPARE(despues.st_size, 330 + dosGB);
        QVERIFY2(despues.st_blocks * 512 <= (1 << 20),
                 qPrintable(QStringLiteral("%1 bytes en disco").arg(despues.st_blocks * 512)));
        QCOMPARE(LeeEn(ruta, 0, 330), Bytes(TablaDe("Luis", "0:00:30")));
        QCOMPARE(LeeEn(ruta, 330, inicio.size()), inicio);
        QCOMPARE(LeeEn(ruta, dosGB / 2, medio.size()), medio);
        QCOMPARE(LeeEn(ruta, 330 + dosGB - fin.size(), fin.size()), fin);
        QCOMPARE(LeeEn(ruta, dosGB / 4, 4), QByteArray(4, '\0'));
        QCOMPARE(Contenido(dir.path()), QStringList{"pic.tlh"});
    }

    void temporalesAbandonados_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<bool>("enUso");
        QTest::addColumn<bool>("queda");
        QTest::newRow("de este archivo") << ".teselario.pic.tlh.a1B2c3" << false << false;
        QTest::newRow("de este archivo, en uso") << ".teselario.pic.tlh.a1B2c3" << true << true;
        QTest::newRow("del nombre de antes") << ".teselario-Zz9yX8" << false << false;
        QTest::newRow("de otro archivo") << ".teselario.otro.tlh.a1B2c3" << false << true;
        QTest::newRow("de un nombre que empieza igual") << ".teselario.pic.tlh.viejo.a1B2c3" << false << true;
    }
    // A temporary file left by a killed write is removed by the next write of the same file; one that a
    // write still holds, or anything else in the folder, stays.
    void temporalesAbandonados() {
        QFETCH(QString, entrada);
        QFETCH(bool, enUso);
        QFETCH(bool, queda);
        QTemporaryDir dir;
        const QString temporal = dir.filePath(entrada);
        QVERIFY(EscribeArchivo(temporal, QByteArray(5000, 'x')));
        const int fd = open(temporal.toLocal8Bit().constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        if (enUso) QCOMPARE(flock(fd, LOCK_EX), 0);

        QVERIFY(GuardaTiempos(Ruta(dir.path()), "pic", TablaDe("Ana", "0:01:00")).Correcto());
        close(fd);
        QStringList esperado{"pic.tlh"};
        if (queda) esperado.prepend(entrada);
        QCOMPARE(Contenido(dir.path()), esperado);
        QCOMPARE(QString::fromStdString(PrefijoTemporal("pic.tlh")), QStringLiteral(".teselario.pic.tlh."));
    }
};

QTEST_GUILESS_MAIN(TstEscrituraSegura)
#include "tst_escritura_segura.moc"
