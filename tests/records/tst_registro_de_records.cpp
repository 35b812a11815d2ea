// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The record sequence without a window: the name asked only for a time that enters, the table read
// again under a lock so that two copies of the game never lose each other's record, and what a rewritten
// table keeps of the old file's mode.
#include "archivo_tiempos.h"
#include "comun/restaura.h"
#include "nuevo_record.h"
#include "registros_prueba.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace teselario;

namespace {

// Something another copy of the game does while this one asks the player's name.
using Mientras = std::function<void(const QString& archivo)>;

mode_t Modo(const QString& ruta) {
    struct stat st = {};
    lstat(QFile::encodeName(ruta).constData(), &st);
    return st.st_mode & 07777;
}

QList<QByteArray> Diez(const QByteArray& nombre, const QByteArray& tiempo) {
    QList<QByteArray> diez;
    for (int i = 0; i < 10; ++i) diez << Registro(nombre + QByteArray::number(i), tiempo, "10");
    return diez;
}

// Another user, as the system knows them: the test hands them what it made, so the game meets files of
// someone else's.
constexpr uid_t OtroUsuario = 65534;

// Gives a file, folder or link the test made to the other user; false where the test may not (not root).
bool DaAOtroUsuario(const QString& ruta) {
    return lchown(QFile::encodeName(ruta).constData(), OtroUsuario, OtroUsuario) == 0;
}

uid_t Dueno(const QString& ruta) {
    struct stat st = {};
    lstat(QFile::encodeName(ruta).constData(), &st);
    return st.st_uid;
}

QString NombreDe(uid_t uid) {
    const passwd* pw = getpwuid(uid);
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QStringLiteral("número %1").arg(uid);
}

// What a row plants before the game ends, given the test's folder (the same type as Mientras).
using Planta = std::function<void(const QString& raiz)>;

const QByteArray TablaFalsa = TablaCon({Registro("Falso", "0:00:01", "1")});

void PlantaTabla(const QString& carpeta, mode_t modo) {
    QVERIFY(QDir().mkpath(carpeta));
    QVERIFY(EscribeArchivo(carpeta + "/default.tlh", TablaFalsa));
    QCOMPARE(chmod(QFile::encodeName(carpeta + "/default.tlh").constData(), modo), 0);
    QVERIFY(DaAOtroUsuario(carpeta + "/default.tlh"));
}

} // namespace

Q_DECLARE_METATYPE(Mientras)

class TstRegistroDeRecords : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> raiz;
    QString programa;
    QString archivo;
    TablaDeImagen tabla;
    std::unique_ptr<Restauracion> datosJugador;

private slots:
    void init() {
        raiz = std::make_unique<QTemporaryDir>();
        programa = raiz->filePath("programa");
        QVERIFY(QDir().mkdir(programa));
        archivo = programa + "/default.tlh";
        tabla = {Ruta(programa), false, "default"};
        // Whatever falls back to the player's data folder stays inside the test's folder.
        datosJugador = std::make_unique<Restauracion>(
            PonVariable("XDG_DATA_HOME", raiz->filePath("datos").toLocal8Bit()));
    }

    void cleanup() { datosJugador.reset(); }

    // The name is asked once, and only when the time enters; the new record goes ahead of an equal
    // older one.
    void elNombreSoloSePideSiElTiempoEntra_data() {
        QTest::addColumn<QList<QByteArray>>("antes");
        QTest::addColumn<QByteArray>("tiempo");
        QTest::addColumn<int>("fin");
        QTest::addColumn<int>("lugar");
        QTest::newRow("sin archivo") << QList<QByteArray>() << QByteArray("0:07:30")
                                     << int(FinRecord::Guardado) << 0;
        QTest::newRow("igual a uno guardado")
            << QList<QByteArray>{Registro("A", "0:05:00", "1"), Registro("B", "0:07:30", "2")}
            << QByteArray("0:07:30") << int(FinRecord::Guardado) << 1;
        QTest::newRow("peor que los diez")
            << Diez("R", "0:00:10") << QByteArray("0:00:11") << int(FinRecord::NoEntra) << 10;
    }
    void elNombreSoloSePideSiElTiempoEntra() {
        QFETCH(QList<QByteArray>, antes);
        QFETCH(QByteArray, tiempo);
        QFETCH(int, fin);
        QFETCH(int, lugar);
        if (!antes.isEmpty()) QVERIFY(EscribeArchivo(archivo, TablaCon(antes)));
        int preguntas = 0;
        TablaMejores mejores;
        const ResultadoRecord r = RegistraRecord(tabla, tiempo.toStdString(), 214, mejores, [&] {
            ++preguntas;
            return std::string("Nuevo");
        });
        QCOMPARE(int(r.fin), fin);
        QCOMPARE(int(r.lugar), lugar);
        QCOMPARE(preguntas, fin == int(FinRecord::NoEntra) ? 0 : 1);
        QList<QByteArray> despues = antes;
        if (lugar < 10) despues.insert(lugar, Registro("Nuevo", tiempo, "214"));
        QCOMPARE(LeeArchivo(archivo), TablaCon(despues.mid(0, 10)));
        QVERIFY(r.archivo.Correcto());
    }

    // Another copy of the game stores its table while this one asks the name: the new time is ranked
    // against that table, and nothing the other copy stored is lost.
    void laSegundaLecturaVeLoQueGuardoOtraCopia_data() {
        QTest::addColumn<Mientras>("mientras");
        QTest::addColumn<int>("fin");
        QTest::addColumn<QByteArray>("queda");
        QTest::newRow("otra copia guardó un tiempo mejor")
            << Mientras([](const QString& a) {
                   QVERIFY(EscribeArchivo(a, TablaCon({Registro("Otra", "0:01:00", "5")})));
               })
            << int(FinRecord::Guardado)
            << TablaCon({Registro("Otra", "0:01:00", "5"), Registro("Nuevo", "0:02:00", "214")});
        QTest::newRow("otra copia llenó la tabla de tiempos mejores")
            << Mientras([](const QString& a) { QVERIFY(EscribeArchivo(a, TablaCon(Diez("R", "0:01:00")))); })
            << int(FinRecord::YaNoEntra) << TablaCon(Diez("R", "0:01:00"));
        QTest::newRow("otra copia la llevó a la carpeta del jugador")
            << Mientras([](const QString& a) {
                   const QString jugador = QFileInfo(a).path() + "/../datos/teselario";
                   QVERIFY(QDir().mkpath(jugador));
                   QVERIFY(EscribeArchivo(jugador + "/default.tlh",
                                          TablaCon({Registro("Otra", "0:01:00", "5")})));
               })
            << int(FinRecord::Guardado)
            << TablaCon({Registro("Otra", "0:01:00", "5"), Registro("Nuevo", "0:02:00", "214")});
    }
    void laSegundaLecturaVeLoQueGuardoOtraCopia() {
        QFETCH(Mientras, mientras);
        QFETCH(int, fin);
        QFETCH(QByteArray, queda);
        TablaMejores mejores;
        const ResultadoRecord r = RegistraRecord(tabla, "0:02:00", 214, mejores, [&] {
            mientras(archivo);
            return std::string("Nuevo");
        });
        QCOMPARE(int(r.fin), fin);
        const QString jugador = raiz->filePath("datos/teselario/default.tlh");
        QCOMPARE(LeeArchivo(QFileInfo::exists(jugador) ? jugador : archivo), queda);
        QCOMPARE(QByteArray::fromStdString(BytesDeTabla(mejores)), queda);
    }

    // Copies of the game store records in the same tables at the same moments, round after round: every
    // record of each is in its table at the end. On slow storage a copy holds a table for as long as two
    // flushes take; the others wait behind it, however long the queue, as long as it moves.
    void variasCopiasGuardanALaVez_data() {
        QTest::addColumn<int>("copias");
        QTest::addColumn<int>("rondas");
        QTest::addColumn<int>("porRonda");
        QTest::addColumn<int>("esperaMs");
        QTest::addColumn<int>("descargaMs");
        QTest::newRow("dos copias") << 2 << 40 << 5 << 5000 << 0;
        // Each flush takes well over half the wait: a copy used to give up behind one storing its record.
        QTest::newRow("dos copias, disco muy lento") << 2 << 1 << 3 << 500 << 300;
        QTest::newRow("diez copias, disco lento") << 10 << 1 << 1 << 300 << 60;
    }
    void variasCopiasGuardanALaVez() {
        QFETCH(int, copias);
        QFETCH(int, rondas);
        QFETCH(int, porRonda);
        QFETCH(int, esperaMs);
        QFETCH(int, descargaMs);
        QList<QProcess*> procesos;
        QStringList etiquetas;
        for (int c = 0; c < copias; ++c) {
            etiquetas << QString(QChar('A' + c));
            auto* p = new QProcess(this);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QStringLiteral(COPIA_DEL_JUEGO),
                     {"graba", programa, etiquetas.last(), QString::number(rondas), QString::number(porRonda),
                      QString::number(esperaMs), QString::number(descargaMs)});
            procesos << p;
        }
        int fallidas = 0;
        for (QProcess* p : procesos) {
            QVERIFY(p->waitForFinished(60000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            if (p->exitCode() != 0) ++fallidas;
        }
        QCOMPARE(fallidas, 0);
        QStringList esperados;
        for (const QString& etiqueta : etiquetas)
            for (int k = 0; k < porRonda; ++k) esperados << etiqueta + QString::number(k);
        esperados.sort();
        int perdidas = 0;
        for (int ronda = 0; ronda < rondas; ++ronda) {
            TablaMejores t;
            LeeTabla(LeeArchivo(programa + QStringLiteral("/ronda%1.tlh").arg(ronda)).toStdString(), t);
            QStringList nombres = Nombres(t);
            nombres.removeAll("-");
            nombres.sort();
            if (nombres != esperados) {
                ++perdidas;
                qWarning("ronda %d: %s", ronda, qPrintable(nombres.join(' ')));
            }
        }
        QCOMPARE(perdidas, 0);
        QCOMPARE(Contenido(programa).size(), rondas);
    }

    // The lock goes with its process: a copy killed in the middle of a record never keeps the next one
    // waiting.
    void unaCopiaMuertaNoDetieneALaSiguiente() {
        QVERIFY(EscribeArchivo(archivo, TablaCon({})));
        QProcess copia;
        copia.start(QStringLiteral(COPIA_DEL_JUEGO), {"retiene", archivo});
        QVERIFY(copia.waitForReadyRead(10000));
        QCOMPARE(copia.readLine().trimmed(), QByteArray("listo"));
        copia.kill();
        QVERIFY(copia.waitForFinished(10000));

        QElapsedTimer reloj;
        reloj.start();
        TablaMejores mejores;
        const ResultadoRecord r = RegistraRecord(
            tabla, "0:01:00", 3, mejores, [] { return std::string("Ana"); }, std::chrono::seconds(3));
        QCOMPARE(int(r.fin), int(FinRecord::Guardado));
        QVERIFY2(reloj.elapsed() < 2000, qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(LeeArchivo(archivo), TablaCon({Registro("Ana", "0:01:00", "3")}));
    }

    // A copy that holds the table and never lets it go: the wait is bounded, the record is not stored, and
    // the player is told why.
    void unaCopiaQueNoSueltaLaTablaSeNombra() {
        const QByteArray antes = TablaCon({Registro("Ana", "0:05:00", "3")});
        QVERIFY(EscribeArchivo(archivo, antes));
        const int otra = open(QFile::encodeName(archivo).constData(), O_RDONLY);
        QVERIFY(otra >= 0);
        QCOMPARE(flock(otra, LOCK_EX), 0);
        QElapsedTimer reloj;
        reloj.start();
        TablaMejores mejores;
        const ResultadoRecord r = RegistraRecord(
            tabla, "0:01:00", 3, mejores, [] { return std::string("Luis"); }, std::chrono::milliseconds(300));
        const qint64 espero = reloj.elapsed();
        close(otra);
        QCOMPARE(int(r.fin), int(FinRecord::Fallo));
        QCOMPARE(int(r.archivo.motivo), int(Motivo::Ocupado));
        QCOMPARE(int(r.archivo.operacion), int(Operacion::Escritura));
        QVERIFY(r.recordPerdido);
        QVERIFY2(espero >= 300 && espero < 3000, qPrintable(QString::number(espero)));
        QCOMPARE(QString::fromUtf8(DescribeMotivo(r.archivo)),
                 QStringLiteral("otra copia del juego lo está usando y no lo ha soltado"));
        QCOMPARE(LeeArchivo(archivo), antes);
    }

    // A table planted with set-id, sticky and execute bits in a folder others can write: rewriting it,
    // to complete it on viewing or to store a record, keeps only its read and write bits.
    void unArchivoPlantadoNoPrestaSusBits_data() {
        QTest::addColumn<bool>("registrar");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("modo");
        QTest::newRow("ver un archivo corto") << false << 297 << 06777;
        QTest::newRow("registrar en un archivo corto") << true << 297 << 06777;
        QTest::newRow("registrar en uno de diez registros") << true << 330 << 07777;
        QTest::newRow("registrar, solo lectura y escritura del dueño") << true << 330 << 04700;
    }
    void unArchivoPlantadoNoPrestaSusBits() {
        QFETCH(bool, registrar);
        QFETCH(int, bytes);
        QFETCH(int, modo);
        QVERIFY(EscribeArchivo(archivo, TablaCon({}).left(bytes)));
        QCOMPARE(chmod(QFile::encodeName(archivo).constData(), mode_t(modo)), 0);
        // Without root the system may drop the set-group-id bit of a group the player is not in; the
        // owner's set-user-id bit always stays.
        const int plantado = int(Modo(archivo));
        QCOMPARE(plantado & 04777, modo & 04777);
        TablaMejores mejores;
        if (registrar) {
            const ResultadoRecord r =
                RegistraRecord(tabla, "0:01:00", 3, mejores, [] { return std::string("Ana"); });
            QCOMPARE(int(r.fin), int(FinRecord::Guardado));
        } else {
            QVERIFY(CargaTiempos(tabla, mejores).Correcto());
        }
        QCOMPARE(LeeArchivo(archivo).size(), 330);
        QCOMPARE(int(Modo(archivo)), plantado & 0666);
    }

    // Another user's folder or table where the player's belong: nothing of it is shown as the player's,
    // nothing is written into it, and the name is not asked for a record that could not be kept there.
    // Ownership decides, not the mode: a table of someone else's open to all is still theirs.
    void loAjenoNoSeUsa_data() {
        QTest::addColumn<Planta>("planta");
        QTest::addColumn<bool>("instalado");
        QTest::addColumn<int>("motivo");
        QTest::addColumn<QString>("queda");
        const auto enlaza = [](const QString& raiz, const QString& destino) {
            QVERIFY(QDir().mkpath(raiz + "/datos"));
            QVERIFY(QFile::link(destino, raiz + "/datos/teselario"));
        };
        QTest::newRow("carpeta de datos enlazada a una ajena") << Planta([enlaza](const QString& raiz) {
            PlantaTabla(raiz + "/ajena", 0666);
            QVERIFY(DaAOtroUsuario(raiz + "/ajena"));
            enlaza(raiz, raiz + "/ajena");
        }) << true << int(Motivo::CarpetaDeOtroUsuario) << "ajena/default.tlh";
        QTest::newRow("carpeta de datos enlazada a la propia") << Planta([enlaza](const QString& raiz) {
            QVERIFY(QDir().mkdir(raiz + "/propia"));
            enlaza(raiz, raiz + "/propia");
            // Only a table the test gives away tells whether giving away is allowed here.
            QVERIFY(EscribeArchivo(raiz + "/prueba", ""));
            QVERIFY(DaAOtroUsuario(raiz + "/prueba"));
        }) << true << int(Motivo::Ninguno) << "propia/default.tlh";
        QTest::newRow("tabla ajena abierta a todos en la carpeta de datos")
            << Planta([](const QString& raiz) { PlantaTabla(raiz + "/datos/teselario", 0666); }) << true
            << int(Motivo::DeOtroUsuario) << "datos/teselario/default.tlh";
        QTest::newRow("tabla ajena que su dueño puede escribir")
            << Planta([](const QString& raiz) { PlantaTabla(raiz + "/datos/teselario", 0644); }) << true
            << int(Motivo::DeOtroUsuario) << "datos/teselario/default.tlh";
        QTest::newRow("tabla ajena junto al programa")
            << Planta([](const QString& raiz) { PlantaTabla(raiz + "/programa", 0666); }) << false
            << int(Motivo::DeOtroUsuario) << "programa/default.tlh";
        QTest::newRow("carpeta del programa ajena")
            << Planta([](const QString& raiz) { QVERIFY(DaAOtroUsuario(raiz + "/programa")); }) << false
            << int(Motivo::Ninguno) << "datos/teselario/default.tlh";
    }
    void loAjenoNoSeUsa() {
        QFETCH(Planta, planta);
        QFETCH(bool, instalado);
        QFETCH(int, motivo);
        QFETCH(QString, queda);
        if (!DaAOtroUsuario(programa) || lchown(QFile::encodeName(programa).constData(), geteuid(), -1) != 0)
            QSKIP("solo root puede dar archivos a otro usuario");
        planta(raiz->path());
        if (QTest::currentTestFailed()) return;
        tabla.instalado = instalado;
        const QString final = raiz->filePath(queda);
        const bool habia = QFileInfo::exists(final);
        int preguntas = 0;
        TablaMejores mejores;
        const ResultadoRecord r = RegistraRecord(tabla, "0:01:00", 3, mejores, [&] {
            ++preguntas;
            return std::string("Ana");
        });
        QCOMPARE(int(r.archivo.motivo), motivo);
        if (motivo == int(Motivo::Ninguno)) {
            QCOMPARE(int(r.fin), int(FinRecord::Guardado));
            QCOMPARE(LeeArchivo(final), TablaCon({Registro("Ana", "0:01:00", "3")}));
            QCOMPARE(Dueno(final), geteuid());
            QCOMPARE(Contenido(programa), QStringList());
            return;
        }
        QCOMPARE(int(r.fin), int(FinRecord::Fallo));
        QVERIFY(r.recordPerdido);
        QCOMPARE(preguntas, 0);
        QCOMPARE(r.archivo.dueno, OtroUsuario);
        const QString dice = QString::fromStdString(DescribeMotivo(r.archivo));
        QVERIFY2(dice.contains(QStringLiteral("del usuario «%1»").arg(NombreDe(OtroUsuario))),
                 qPrintable(dice));
        // Viewing shows none of it either.
        QVERIFY(!CargaTiempos(tabla, mejores).tablaLeida);
        QVERIFY(habia);
        QCOMPARE(LeeArchivo(final), TablaFalsa);
        QCOMPARE(Dueno(final), OtroUsuario);
        QCOMPARE(Contenido(QFileInfo(final).path()), QStringList{"default.tlh"});
    }

    // A table the game makes has the mode of any file the player makes, also when it carries over a
    // table beside a program of another user's that the player can't write.
    void unaTablaNuevaTomaLaMascaraDelJugador_data() {
        QTest::addColumn<bool>("llevada");
        QTest::newRow("tabla nueva") << false;
        QTest::newRow("llevada de la carpeta de otro") << true;
    }
    void unaTablaNuevaTomaLaMascaraDelJugador() {
        QFETCH(bool, llevada);
        if (llevada) {
            PlantaTabla(programa, 0666);
            if (QTest::currentTestFailed()) QSKIP("solo root puede dar archivos a otro usuario");
            QVERIFY(DaAOtroUsuario(programa));
            QCOMPARE(chmod(QFile::encodeName(programa).constData(), 0555), 0);
        }
        const mode_t antes = umask(027);
        const auto vuelve = qScopeGuard([antes] { umask(antes); });
        TablaMejores mejores;
        const ResultadoRecord r =
            RegistraRecord(tabla, "0:01:00", 3, mejores, [] { return std::string("Ana"); });
        QCOMPARE(int(r.fin), int(FinRecord::Guardado));
        const QString escrita = llevada ? raiz->filePath("datos/teselario/default.tlh") : archivo;
        QCOMPARE(int(Modo(escrita)), 0640);
        QCOMPARE(Dueno(escrita), geteuid());
        QCOMPARE(Nombres(mejores).mid(0, 3),
                 llevada ? (QStringList{"Falso", "Ana", "-"}) : (QStringList{"Ana", "-", "-"}));
        if (llevada) QCOMPARE(LeeArchivo(archivo), TablaFalsa);
    }
};

QTEST_GUILESS_MAIN(TstRegistroDeRecords)
#include "tst_registro_de_records.moc"
