// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Where each picture's best-times file is: beside the program, or in the player's data folder.
#include "archivo_tiempos.h"
#include "carpetas.h"
#include "comun/restaura.h"
#include "nuevo_record.h"
#include "registros_prueba.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace teselario;

namespace {

bool Crea(const QString& carpeta, const QString& archivo, const QByteArray& bytes = "imagen") {
    return QDir().mkpath(carpeta) && EscribeArchivo(carpeta + "/" + archivo, bytes);
}

void PonModo(const QString& ruta, mode_t modo) {
    QCOMPARE(chmod(ruta.toLocal8Bit().constData(), modo), 0);
}

} // namespace

class TstCarpetas : public QObject {
    Q_OBJECT
private slots:
    void directorioDeRegistros() {
        QTemporaryDir raiz;
        const QString programa = raiz.filePath("programa");
        const QString datos = raiz.filePath("datos");
        const QString casa = raiz.filePath("casa");
        QVERIFY(QDir().mkdir(programa));
        const auto datosJugador = PonVariable("XDG_DATA_HOME", datos.toLocal8Bit());
        QVERIFY(QDir().mkdir(casa));
        const auto casaJugador = PonVariable("HOME", casa.toLocal8Bit());

        // A copy run from its own writable folder keeps its files beside it.
        QCOMPARE(QString::fromStdString(DirectorioRegistros(Ruta(programa))), programa);
        QVERIFY(!QFileInfo::exists(datos));

        // Installed, the player's data folder, created on first use, even where the program's folder could
        // be written (as by root): a system folder never takes a player's records.
        QCOMPARE(QString::fromStdString(DirectorioRegistros(Ruta(programa), true)), datos + "/teselario");
        QVERIFY(QFileInfo(datos + "/teselario").isDir());
        QVERIFY(QDir(datos).removeRecursively());

        // A folder that can't be written sends the files to the player's data folder.
        const auto permisos = RestauraPermisos(programa);
        PonModo(programa, 0555);
        QCOMPARE(QString::fromStdString(DirectorioRegistros(Ruta(programa))), datos + "/teselario");
        QVERIFY(QFileInfo(datos + "/teselario").isDir());

        // A relative XDG_DATA_HOME is not valid; the home folder's default stands instead.
        {
            const auto relativo = PonVariable("XDG_DATA_HOME", "relativo");
            QCOMPARE(QString::fromStdString(DirectorioRegistros(Ruta(programa))),
                     casa + "/.local/share/teselario");
            QVERIFY(QFileInfo(casa + "/.local/share/teselario").isDir());
            QCOMPARE(QString::fromStdString(DirectorioRegistros("")), casa + "/.local/share/teselario");
            QVERIFY(!QFileInfo::exists("relativo"));
        }
    }

    // A HOME that is not an existing absolute folder is not the player's home: the passwd entry's home
    // stands instead (looked up here, not created, so the test touches no real home), and nothing is
    // made where the bad HOME points.
    void unaCasaQueNoEsCarpetaNoSeUsa_data() {
        QTest::addColumn<QString>("casa");
        QTest::newRow("salto de línea al final") << QStringLiteral("casa\n");
        QTest::newRow("no existe") << QStringLiteral("nohay");
        QTest::newRow("un archivo") << QStringLiteral("archivo");
        QTest::newRow("relativa") << QStringLiteral("relativa");
    }
    void unaCasaQueNoEsCarpetaNoSeUsa() {
        QFETCH(QString, casa);
        QTemporaryDir raiz;
        QVERIFY(QDir().mkdir(raiz.filePath("casa")));
        QVERIFY(QDir().mkdir(raiz.filePath("relativa")));
        QVERIFY(EscribeArchivo(raiz.filePath("archivo"), "no es una carpeta"));
        const auto aqui = EntraEnCarpeta(raiz.path());
        const QString valor = casa == "relativa" ? casa : raiz.filePath(casa);
        const auto sinXdg = RestauraVariable("XDG_DATA_HOME");
        qunsetenv("XDG_DATA_HOME");
        const auto casaJugador = PonVariable("HOME", QFile::encodeName(valor));
        const passwd* pw = getpwuid(getuid());
        struct stat st;
        const QString esperada =
            pw && pw->pw_dir[0] == '/' && stat(pw->pw_dir, &st) == 0 && S_ISDIR(st.st_mode)
                ? QFile::decodeName(pw->pw_dir) + "/.local/share/teselario"
                : QString();
        QCOMPARE(QString::fromStdString(RutaCarpetaDelJugador()), esperada);
        QCOMPARE(Contenido(raiz.path()), (QStringList{"archivo", "casa", "relativa"}));
        QCOMPARE(Contenido(raiz.filePath("casa")), QStringList());
        QCOMPARE(Contenido(raiz.filePath("relativa")), QStringList());
    }

    void instaladoNoLeeJuntoALosDatos() {
        QTemporaryDir raiz;
        const QString datosPrograma = raiz.filePath("share/teselario");
        QVERIFY(Crea(datosPrograma, "default.tlh", TablaCon({Registro("Sistema", "0:01:00", "50")})));
        const auto datosJugador = PonVariable("XDG_DATA_HOME", raiz.filePath("datos").toLocal8Bit());
        const LugarTiempos lugar = UbicaTiempos(Ruta(datosPrograma), true, "default");
        QCOMPARE(QString::fromStdString(lugar.lectura), raiz.filePath("datos/teselario"));
        QCOMPARE(lugar.escritura, lugar.lectura);
    }

    // A copy whose folder became read-only: its table is still shown, and the first write carries it to
    // the player's folder with the new record, so no record seems lost and the old file stays as it was.
    void soloLecturaLlevaLaTablaAlJugador_data() {
        QTest::addColumn<int>("registros");
        QTest::newRow("tabla entera") << 10;
        QTest::newRow("tabla corta") << 3;
    }
    void soloLecturaLlevaLaTablaAlJugador() {
        QFETCH(int, registros);
        QTemporaryDir raiz;
        const QString programa = raiz.filePath("programa");
        const QString jugador = raiz.filePath("datos/teselario");
        const QStringList nombres{"Ana",   "Bea",  "Ciro", "Dani", "Eva",
                                  "Fabio", "Gala", "Hugo", "Ines", "Juan"};
        QList<QByteArray> tabla;
        for (int i = 0; i < registros; ++i)
            tabla << Registro(nombres[i].toLatin1(), QByteArray("0:0") + char('0' + i) + ":00", "100");
        QByteArray bytes;
        for (const QByteArray& r : tabla) bytes += r;
        QVERIFY(Crea(programa, "default.tlh", bytes));
        const auto permisos = RestauraPermisos(programa);
        PonModo(programa, 0555);
        const auto datosJugador = PonVariable("XDG_DATA_HOME", raiz.filePath("datos").toLocal8Bit());

        LugarTiempos lugar = UbicaTiempos(Ruta(programa), false, "default");
        QCOMPARE(QString::fromStdString(lugar.lectura), programa);
        QCOMPARE(QString::fromStdString(lugar.escritura), jugador);
        TablaMejores t;
        QVERIFY(CargaTiempos(lugar.lectura, lugar.escritura, "default", t).Correcto());
        QStringList esperados = nombres.mid(0, registros);
        while (esperados.size() < 10) esperados << "-";
        QCOMPARE(Nombres(t), esperados);
        // A short table is completed where it can be written; a whole one is only read.
        QCOMPARE(QFileInfo::exists(jugador + "/default.tlh"), registros < 10);

        t[9] = LeeRegistro(Registro("Nuevo", "0:09:30", "90").constData());
        QVERIFY(GuardaTiempos(lugar.escritura, "default", t).Correcto());
        QCOMPARE(LeeArchivo(programa + "/default.tlh"), bytes);

        // From now on the player's copy is the table.
        lugar = UbicaTiempos(Ruta(programa), false, "default");
        QCOMPARE(QString::fromStdString(lugar.lectura), jugador);
        TablaMejores despues;
        QVERIFY(CargaTiempos(lugar.lectura, lugar.escritura, "default", despues).Correcto());
        esperados[9] = "Nuevo";
        QCOMPARE(Nombres(despues), esperados);
    }

    // A record stored in the player's folder while the program's was read-only stays in view once the
    // program's folder can be written again: that copy is the table from then on, and a new record is
    // ranked with it.
    void laTablaLlevadaAlJugadorSigueSiendoLaTabla() {
        QTemporaryDir raiz;
        const QString programa = raiz.filePath("programa");
        const QString jugador = raiz.filePath("datos/teselario");
        const QByteArray antigua = TablaCon({Registro("Ana", "0:03:00", "30")});
        QVERIFY(Crea(programa, "default.tlh", antigua));
        const auto permisos = RestauraPermisos(programa);
        PonModo(programa, 0555);
        const auto datosJugador = PonVariable("XDG_DATA_HOME", raiz.filePath("datos").toLocal8Bit());
        const TablaDeImagen tabla{Ruta(programa), false, "default"};
        TablaMejores t;
        const auto nombre = [](const char* n) { return [n] { return std::string(n); }; };
        QCOMPARE(int(RegistraRecord(tabla, "0:02:00", 20, t, nombre("Bea")).fin), int(FinRecord::Guardado));

        PonModo(programa, 0755);
        const LugarTiempos lugar = UbicaTiempos(Ruta(programa), false, "default");
        QCOMPARE(QString::fromStdString(lugar.lectura), jugador);
        QCOMPARE(QString::fromStdString(lugar.escritura), jugador);
        QVERIFY(CargaTiempos(tabla, t).Correcto());
        QCOMPARE(Nombres(t).mid(0, 3), (QStringList{"Bea", "Ana", "-"}));
        QCOMPARE(int(RegistraRecord(tabla, "0:02:30", 25, t, nombre("Ciro")).fin), int(FinRecord::Guardado));
        QCOMPARE(Nombres(t).mid(0, 4), (QStringList{"Bea", "Ciro", "Ana", "-"}));
        QCOMPARE(LeeArchivo(jugador + "/default.tlh"),
                 TablaCon({Registro("Bea", "0:02:00", "20"), Registro("Ciro", "0:02:30", "25"),
                           Registro("Ana", "0:03:00", "30")}));
        QCOMPARE(LeeArchivo(programa + "/default.tlh"), antigua);
    }
};

QTEST_GUILESS_MAIN(TstCarpetas)
#include "tst_carpetas.moc"
