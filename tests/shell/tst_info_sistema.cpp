// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// "&Info del Sist.": the look-up order, the value rules, the file look-up, the launch and the message.
#include "comun/restaura.h"
#include "fakes/almacen_falso.h"
#include "fakes/avisos_falsos.h"
#include "fakes/buscador_falso.h"
#include "fakes/lanzador_falso.h"
#include "frm_about.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace teselario;

namespace {

// Looked at first. Its PATH value is the full path of a program and is launched as it stands.
const QString K1 = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
// Looked at only when the first key gives no value. Its MSINFO value is a folder, to which
// "/hardinfo" is added.
const QString K2 = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString Mensaje = QStringLiteral("System Information Is Unavailable At This Time");

// Builds a registry string with its stored terminator: Z("abc") is four bytes. The constructor
// stops at the first zero and leaves it out, so it is added by hand; rows with zeros inside the
// data pass an explicit length instead.
QByteArray Z(const char* texto) {
    return QByteArray(texto) + '\0';
}

// The file is closed, and so flushed, when f goes out of scope. Callers can read or run it as soon
// as this returns.
void EscribeArchivo(const QString& ruta, const QByteArray& contenido) {
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

} // namespace

// One set of fakes per test. The tests read the fakes after the form has used them, so an Entorno
// must be declared before its frmAbout and outlive it.
struct Entorno {
    AlmacenFalso almacen;
    BuscadorFalso buscador;
    LanzadorFalso lanzador;
    AvisosFalsos avisos;
    ServiciosSistema Servicios() { return {almacen, buscador, lanzador, avisos}; }
};

// Tests the button in layers. First the form runs on fakes that record each step, then the real
// settings store and file look-up are used with a fake launcher, and last the real look-up and
// launcher are tried alone. Only the launcher tests start a program, a script they write
// themselves.
class TstInfoSistema : public QObject {
    Q_OBJECT
private slots:
    void startSysInfo_data() {
        QTest::addColumn<int>("tipoPath"); // 0: no value
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("msinfo"); // empty: no value
        QTest::addColumn<bool>("herramientaExiste");
        QTest::addColumn<bool>("lanza");
        // Keys opened, in order. K1 alone means the search ended there; K1 and K2 mean that PATH
        // counted as absent.
        QTest::addColumn<QStringList>("abiertas");
        QTest::addColumn<QStringList>("buscados");
        // Paths handed to the launcher, whether or not it succeeded, so a row can expect both a
        // launch and the message.
        QTest::addColumn<QStringList>("lanzados");
        QTest::addColumn<bool>("mensaje");

        const QByteArray sin;
        const QString herramienta = QStringLiteral("/opt/info/hardinfo");
        // The two sides of the size limit: the slash plus 1023 letters is 1024 bytes and still
        // fits, one letter more is 1025 and does not.
        const QByteArray de1024 = '/' + QByteArray(1023, 'a');
        const QByteArray de1025 = '/' + QByteArray(1024, 'a');

        QTest::newRow("ningún valor") << 0 << sin << sin << false << true << QStringList{K1, K2}
                                      << QStringList{} << QStringList{} << true;
        // The space stays inside the single path; it does not split the text into a program and an
        // argument. K2 is never opened, although it holds a usable value.
        QTest::newRow("PATH presente: lanzado tal cual, nada más leído")
            << 1 << Z("/opt/otra/herramienta x") << Z("/opt/info") << true << true << QStringList{K1}
            << QStringList{} << QStringList{"/opt/otra/herramienta x"} << false;
        // A failed launch ends in the message. There is no second try through MSINFO, even though
        // the tool is there.
        QTest::newRow("PATH que no nombra programa: mensaje, sin buscar")
            << 1 << Z("/no/existe") << Z("/opt/info") << true << false << QStringList{K1} << QStringList{}
            << QStringList{"/no/existe"} << true;
        QTest::newRow("solo MSINFO, con la herramienta")
            << 0 << sin << Z("/opt/info") << true << true << QStringList{K1, K2} << QStringList{herramienta}
            << QStringList{herramienta} << false;
        // The path is looked up but never reaches the launcher, which would have succeeded in this
        // row.
        QTest::newRow("solo MSINFO, sin la herramienta")
            << 0 << sin << Z("/opt/info") << false << true << QStringList{K1, K2} << QStringList{herramienta}
            << QStringList{} << true;
        QTest::newRow("solo MSINFO, la herramienta no arranca")
            << 0 << sin << Z("/opt/info") << true << false << QStringList{K1, K2} << QStringList{herramienta}
            << QStringList{herramienta} << true;
        QTest::newRow("PATH sin cero final: todos sus caracteres")
            << 1 << QByteArray("/opt/x") << sin << false << true << QStringList{K1} << QStringList{}
            << QStringList{"/opt/x"} << false;
        // Six characters and two zeros make the explicit length of 8. One zero is taken as the
        // terminator and the other stays in the text.
        QTest::newRow("PATH con dos ceros: pierde solo uno")
            << 1 << QByteArray("/opt/x\0\0", 8) << sin << false << true << QStringList{K1} << QStringList{}
            << QStringList{QStringLiteral("/opt/x") + QChar(0)} << false;
        QTest::newRow("PATH de 1024 bytes sin cero")
            << 1 << de1024 << sin << false << true << QStringList{K1} << QStringList{}
            << QStringList{QString::fromLatin1(de1024)} << false;
        // A value over the limit is treated as if it were not there, so the search goes on to K2.
        QTest::newRow("PATH de más de 1024 bytes: no está, vale MSINFO")
            << 1 << de1025 << Z("/opt/info") << true << true << QStringList{K1, K2}
            << QStringList{herramienta} << QStringList{herramienta} << false;
        QTest::newRow("PATH de más de 1024 bytes y nada más")
            << 1 << de1025 << sin << false << true << QStringList{K1, K2} << QStringList{} << QStringList{}
            << true;
        // Present but without data is not the same as absent: it ends the search with the message
        // and does not fall back on K2.
        QTest::newRow("PATH vacío: error, mensaje")
            << 1 << QByteArray("") << Z("/opt/info") << true << true << QStringList{K1} << QStringList{}
            << QStringList{} << true;
        // GetKeyValue reports success for a type it does not convert and leaves the text
        // unchanged. The search therefore stops at K1 with an empty path, and nothing is launched.
        QTest::newRow("PATH de otro tipo: ruta vacía, nada lanzado")
            << static_cast<int>(TipoBinario) << Z("/opt/x") << Z("/opt/info") << true << true
            << QStringList{K1} << QStringList{} << QStringList{} << true;
        // Refused before the launcher is called, so lanzados stays empty. An absolute path to a
        // missing program, as in the row with /no/existe, does reach it.
        QTest::newRow("PATH relativo: nada lanzado, mensaje")
            << 1 << Z("./hardinfo") << Z("/opt/info") << true << true << QStringList{K1} << QStringList{}
            << QStringList{} << true;
        QTest::newRow("PATH de nombre suelto: nada lanzado, mensaje")
            << 1 << Z("hardinfo") << Z("/opt/info") << true << true << QStringList{K1} << QStringList{}
            << QStringList{} << true;
        // A folder without a leading slash is dropped before the file look-up, so buscados is
        // empty as well.
        QTest::newRow("MSINFO relativo: nada buscado ni lanzado")
            << 0 << sin << Z("opt/info") << true << true << QStringList{K1, K2} << QStringList{}
            << QStringList{} << true;
    }
    void startSysInfo() {
        QFETCH(int, tipoPath);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, msinfo);
        QFETCH(bool, herramientaExiste);
        QFETCH(bool, lanza);
        QFETCH(QStringList, abiertas);
        QFETCH(QStringList, buscados);
        QFETCH(QStringList, lanzados);
        QFETCH(bool, mensaje);

        Entorno e;
        // Type 0 leaves the value out of the store altogether, which is how a row tells an absent
        // PATH from an empty one.
        if (tipoPath != 0) e.almacen.Pon(K1, QStringLiteral("PATH"), static_cast<uint32_t>(tipoPath), path);
        if (!msinfo.isEmpty()) e.almacen.Pon(K2, QStringLiteral("MSINFO"), TipoTexto, msinfo);
        // The fake look-up finds only what is listed here, so no row depends on the machine's own
        // files.
        if (herramientaExiste) e.buscador.existentes.insert(QStringLiteral("/opt/info/hardinfo"));
        e.lanzador.lanza = lanza;
        frmAbout caja(e.Servicios());
        caja.StartSysInfo();

        // Whole lists are compared, so an extra, missing or reordered step fails the row even when
        // the final outcome is right.
        QCOMPARE(e.almacen.abiertas, abiertas);
        QCOMPARE(e.buscador.buscados, buscados);
        QCOMPARE(e.lanzador.lanzados, lanzados);
        QCOMPARE(e.avisos.mostrados.size(), mensaje ? 1 : 0);
        // The first message is read only after its count has been checked, since indexing an empty
        // list would abort the run.
        if (mensaje) {
            QCOMPARE(e.avisos.mostrados[0].texto, Mensaje);
            QCOMPARE(e.avisos.mostrados[0].titulo, QStringLiteral("Teselario"));
            QCOMPARE(e.avisos.mostrados[0].icono, QMessageBox::NoIcon);
        }
        // Holds for each row, so keys must be closed on the failing paths too.
        QVERIFY2(e.almacen.enUso.isEmpty(), "a key was left open");
        for (uint32_t acceso : e.almacen.accesos) QCOMPARE(acceso, 0x2003Fu);
    }

    // Nothing found by one press is kept for the next: a PATH added after a failed press is used
    // by the second.
    void cadaPulsacionRepiteLaBusqueda() {
        Entorno e;
        frmAbout caja(e.Servicios());
        QTest::mouseClick(caja.cmdSysInfo, Qt::LeftButton);
        QCOMPARE(e.avisos.mostrados.size(), 1);
        e.almacen.Pon(K1, QStringLiteral("PATH"), TipoTexto, Z("/usr/bin/info"));
        QTest::mouseClick(caja.cmdSysInfo, Qt::LeftButton);
        QCOMPARE(e.lanzador.lanzados, QStringList{"/usr/bin/info"});
        // The count covers both presses; it stays at 1 because the second one showed nothing.
        QCOMPARE(e.avisos.mostrados.size(), 1);
    }

    void getKeyValue_data() {
        QTest::addColumn<bool>("hay");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("resultado");
        QTest::addColumn<QString>("valor");
        QTest::newRow("texto con su cero") << true << 1 << Z("abc") << true << "abc";
        QTest::newRow("texto sin cero") << true << 1 << QByteArray("abc") << true << "abc";
        // Only a zero at the very end is dropped. This one has "bc" after it, so all four
        // characters survive.
        QTest::newRow("cero en medio") << true << 1 << QByteArray("a\0bc", 4) << true
                                       << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("bc"));
        // The bytes are UTF-8, so the two bytes of the accented letter must come back as one
        // character.
        QTest::newRow("acentos") << true << 1 << Z("/opt/información") << true << "/opt/información";
        // A type 4 number is stored low byte first and returned as decimal text: 04 03 02 01 is
        // 0x01020304, that is 16909060.
        QTest::newRow("número") << true << 4 << QByteArray("\x04\x03\x02\x01", 4) << true << "16909060";
        // The explicit length keeps the three zero bytes. The value is 0x0000001A, giving "26".
        QTest::newRow("número con byte alto nulo")
            << true << 4 << QByteArray("\x1a\0\0\0", 4) << true << "26";
        // A type that is not converted still returns true, and the caller's text stays as it was.
        QTest::newRow("otro tipo: sin cambio") << true << 3 << QByteArray("xyz") << true << "previo";
        QTest::newRow("no está: vacío") << false << 1 << QByteArray() << false << "";
        QTest::newRow("más de 1024: vacío") << true << 1 << QByteArray(2000, 'x') << false << "";
    }
    void getKeyValue() {
        QFETCH(bool, hay);
        QFETCH(int, tipo);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, resultado);
        QFETCH(QString, valor);
        Entorno e;
        // Makes the key exist through another value, so the row without PATH tests a missing value
        // and not a missing key; claveAusenteCierraLaNula covers the latter.
        e.almacen.Pon(K1, QStringLiteral("Otro"), TipoTexto, Z("x"));
        if (hay) e.almacen.Pon(K1, QStringLiteral("PATH"), static_cast<uint32_t>(tipo), bytes);
        frmAbout caja(e.Servicios());
        // Starting text that tells a variable left alone from one that was cleared: failures must
        // empty it, an unconverted type must not.
        QString KeyVal = QStringLiteral("previo");
        // The value is stored as PATH and asked for as path, so each row also relies on names
        // being matched without regard to case.
        QCOMPARE(caja.GetKeyValue(HKEY_LOCAL_MACHINE, K1, QStringLiteral("path"), KeyVal), resultado);
        QCOMPARE(KeyVal, valor);
        QVERIFY(e.almacen.enUso.isEmpty());
    }

    // K2 was never put in the store, so opening it fails. The text is cleared and the close still
    // happens, once, on the null key 0.
    void claveAusenteCierraLaNula() {
        Entorno e;
        frmAbout caja(e.Servicios());
        QString KeyVal = QStringLiteral("previo");
        QVERIFY(!caja.GetKeyValue(HKEY_LOCAL_MACHINE, K2, QStringLiteral("MSINFO"), KeyVal));
        QCOMPARE(KeyVal, QString());
        QCOMPARE(e.almacen.cerradas, QList<ClaveRegistro>{0});
    }

    // The settings file that stands for the registry, read by the real store.
    void archivoDeConfiguracion_data() {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<bool>("conHerramienta");
        QTest::addColumn<QString>("lanzado"); // "@" stands for the temporary folder; empty: nothing launched
        QTest::newRow("PATH con espacios")
            << QByteArray("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n"
                          "PATH=/opt/herramientas/info del sistema\n")
            << false << "/opt/herramientas/info del sistema";
        QTest::newRow("otra mayúscula")
            << QByteArray("[hkey_local_machine\\software\\microsoft\\shared tools\\msinfo]\n"
                          "path=/usr/bin/info\n")
            << false << "/usr/bin/info";
        // In an INI file read by QSettings an unquoted comma separates list items. The quotes keep
        // this path one string; the next row shows the same text without them.
        QTest::newRow("coma entre comillas")
            << QByteArray("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n"
                          "PATH=\"/opt/a,b/info\"\n")
            << false << "/opt/a,b/info";
        QTest::newRow("coma sin comillas: lista, no texto")
            << QByteArray(
                   "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\nPATH=/opt/a,b/info\n")
            << false << "";
        // The file itself holds a backslash and a 0, which the INI reader turns into a zero
        // character. It is then dropped as the terminator.
        QTest::newRow("cero final escrito")
            << QByteArray("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n"
                          "PATH=\"/usr/bin/info\\0\"\n")
            << false << "/usr/bin/info";
        QTest::newRow("MSINFO con la herramienta")
            << QByteArray("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\nMSINFO=@\n")
            << true << "@/hardinfo";
        QTest::newRow("MSINFO sin la herramienta")
            << QByteArray("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\nMSINFO=@\n")
            << false << "";
        // The slash and 1100 letters are over the 1024 limit, so PATH counts as absent and MSINFO
        // decides.
        QTest::newRow("PATH demasiado largo, MSINFO vale")
            << QByteArray("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\nPATH=/") +
                   QByteArray(1100, 'x') +
                   "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\nMSINFO=@\n"
            << true << "@/hardinfo";
        // The root is part of the section name, so the same key under another root is not found.
        QTest::newRow("otra raíz") << QByteArray(
                                          "[HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n"
                                          "PATH=/usr/bin/info\n")
                                   << false << "";
        // The PATH line is well formed, but the unclosed bracket after it makes the whole file
        // count as unreadable.
        QTest::newRow("archivo dañado")
            << QByteArray("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n"
                          "PATH=/usr/bin/info\n[roto\n")
            << false << "";
        // The tool does exist in the temporary folder, so the row fails only because the path is
        // relative.
        QTest::newRow("PATH relativo")
            << QByteArray("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n"
                          "PATH=./hardinfo\n")
            << true << "";
        QTest::newRow("archivo vacío") << QByteArray() << false << "";
    }
    void archivoDeConfiguracion() {
        QFETCH(QByteArray, contenido);
        QFETCH(bool, conHerramienta);
        QFETCH(QString, lanzado);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString ini = dir.filePath(QStringLiteral("sistema.ini"));
        // Puts the real folder wherever "@" stands, so a row must not use that character for
        // anything else.
        EscribeArchivo(ini, QByteArray(contenido).replace('@', dir.path().toUtf8()));
        // The launcher is fake, so the tool needs no execute permission. Without the tool the
        // folder gets a similar name instead, which the look-up must not accept.
        if (conHerramienta)
            EscribeArchivo(dir.filePath(QStringLiteral("hardinfo")), "#!/bin/sh\n");
        else
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("no-hardinfo")));

        // The store reads this exact file, so the settings of the machine running the test play no
        // part.
        AlmacenRegistroIni almacen(ini);
        BuscadorArchivosReal buscador;
        LanzadorFalso lanzador;
        AvisosFalsos avisos;
        frmAbout caja(ServiciosSistema{almacen, buscador, lanzador, avisos});
        caja.StartSysInfo();
        const QString esperado = QString(lanzado).replace(QLatin1Char('@'), dir.path());
        if (esperado.isEmpty()) {
            // An empty path may or may not reach the launcher; what is fixed is that no real path
            // does and that one message appears.
            QVERIFY(lanzador.lanzados.isEmpty() || lanzador.lanzados == QStringList{QString()});
            QCOMPARE(avisos.mostrados.size(), 1);
        } else {
            QCOMPARE(lanzador.lanzados, QStringList{esperado});
            QCOMPARE(avisos.mostrados.size(), 0);
        }
    }

    // Where the settings file is looked for: an XDG folder given as a relative path is invalid, so the
    // working directory can never choose the program that is started.
    void carpetasDeConfiguracion_data() {
        QTest::addColumn<QByteArray>("casa");    // XDG_CONFIG_HOME
        QTest::addColumn<QByteArray>("sistema"); // XDG_CONFIG_DIRS
        QTest::addColumn<QString>("lanzado");    // which tool starts: "relativa", "absoluta" or none
        // The name is relative to the working directory, where a valid settings file does exist
        // under it. Were it honoured, "relativa" would be launched.
        QTest::newRow("XDG_CONFIG_HOME relativo") << QByteArray("cfgrel") << QByteArray("@/vacia") << "";
        QTest::newRow("XDG_CONFIG_DIRS relativo") << QByteArray("@/vacia") << QByteArray("cfgrel") << "";
        // The relative entry is skipped and does not end the search: the absolute folder after the
        // colon is still used.
        QTest::newRow("XDG_CONFIG_DIRS relativo antes de uno absoluto")
            << QByteArray("@/vacia") << QByteArray("cfgrel:@/cfgabs") << "absoluta";
        QTest::newRow("XDG_CONFIG_HOME absoluto")
            << QByteArray("@/cfgabs") << QByteArray("@/vacia") << "absoluta";
        QTest::newRow("XDG_CONFIG_DIRS absoluto")
            << QByteArray("@/vacia") << QByteArray("@/cfgabs") << "absoluta";
        // Both folders hold a file, each naming a different tool, so the path launched shows which
        // one won.
        QTest::newRow("el del jugador antes que el del sistema")
            << QByteArray("@/cfgabs") << QByteArray("@/otra") << "absoluta";
    }
    void carpetasDeConfiguracion() {
        QFETCH(QByteArray, casa);
        QFETCH(QByteArray, sistema);
        QFETCH(QString, lanzado);
        QTemporaryDir dir;
        const QString raiz = dir.path();
        // Writes a settings file whose PATH ends in the given tool name. The tools are never
        // created: the fake launcher records the path, and that tells which file was read.
        const auto escribeIni = [&](const QString& carpeta, const QString& herramienta) {
            QVERIFY(QDir().mkpath(raiz + "/" + carpeta + "/teselario"));
            EscribeArchivo(raiz + "/" + carpeta + "/teselario/sistema.ini",
                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\nPATH=" +
                               (raiz + "/" + herramienta).toUtf8() + "\n");
        };
        escribeIni("cfgrel", "relativa");
        escribeIni("cfgabs", "absoluta");
        escribeIni("otra", "otra");
        QVERIFY(QDir().mkpath(raiz + "/vacia"));
        QVERIFY(QDir().mkpath(raiz + "/casa"));
        // Makes the relative "cfgrel" point at a real folder. The returned objects here and below
        // are kept in named locals, so they live until the test ends.
        const auto enRaiz = EntraEnCarpeta(raiz);
        // Points the home folder at an empty one, so the user's own settings cannot decide the
        // result.
        const auto h = PonVariable("HOME", (raiz + "/casa").toUtf8());
        const auto c = PonVariable("XDG_CONFIG_HOME", QByteArray(casa).replace('@', raiz.toUtf8()));
        const auto s = PonVariable("XDG_CONFIG_DIRS", QByteArray(sistema).replace('@', raiz.toUtf8()));

        // Given no path, the store finds its own file, so it is built only after the folder and
        // the variables are in place.
        AlmacenRegistroIni almacen;
        BuscadorArchivosReal buscador;
        LanzadorFalso lanzador;
        AvisosFalsos avisos;
        frmAbout caja(ServiciosSistema{almacen, buscador, lanzador, avisos});
        caja.StartSysInfo();
        if (lanzado.isEmpty()) {
            QVERIFY2(!lanzador.lanzados.contains(raiz + "/relativa"),
                     qPrintable(lanzador.lanzados.join(' ')));
            QCOMPARE(avisos.mostrados.size(), 1);
        } else {
            QCOMPARE(lanzador.lanzados, QStringList{raiz + "/" + lanzado});
        }
    }

    // The look-up takes a full path and returns the bare file name, or an empty string when there
    // is no such file. Folders and hidden files count as not found.
    void soloArchivosNormales() {
        QTemporaryDir dir;
        BuscadorArchivosReal buscador;
        EscribeArchivo(dir.filePath(QStringLiteral("hardinfo")), "x");
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("carpeta")));
        EscribeArchivo(dir.filePath(QStringLiteral(".oculto")), "x");
        QCOMPARE(buscador.BuscaArchivo(dir.filePath(QStringLiteral("hardinfo"))), QStringLiteral("hardinfo"));
        QCOMPARE(buscador.BuscaArchivo(dir.filePath(QStringLiteral("carpeta"))), QString());
        QCOMPARE(buscador.BuscaArchivo(dir.filePath(QStringLiteral(".oculto"))), QString());
        QCOMPARE(buscador.BuscaArchivo(dir.filePath(QStringLiteral("no-hay"))), QString());
        QCOMPARE(buscador.BuscaArchivo(QString()), QString());
    }

    // The text read names one program; nothing in it is a command for a shell.
    void lanzaSinInterpreteDeOrdenes() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString marca = dir.filePath(QStringLiteral("marca"));
        const QString trampa = dir.filePath(QStringLiteral("PWNED"));
        // A shell given this text would run "info" and then touch the trap file. Started directly,
        // it is just one long path to the script.
        const QString programa = dir.filePath(QStringLiteral("info; touch ")) + trampa;
        // The program's own name holds the would-be command; the folder keeps it a single path.
        QVERIFY(QDir(dir.path()).mkpath(QFileInfo(programa).path()));
        // The script's only effect is to create the marker, which proves that this program ran.
        EscribeArchivo(programa, "#!/bin/sh\necho ok > \"" + marca.toUtf8() + "\"\n");
        QVERIFY(QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        LanzadorProgramasReal lanzador;
        QVERIFY(lanzador.Lanza(programa));
        // The script runs as a separate process and may finish after Lanza has returned, so the
        // marker is polled for up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marca), 10000);
        QVERIFY(!QFile::exists(trampa));
        QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("PWNED"))));

        QVERIFY(!lanzador.Lanza(QString()));
        QVERIFY(!lanzador.Lanza(dir.filePath(QStringLiteral("no-existe"))));
        // A folder exists and usually carries the execute permission, so testing for those two
        // alone would let it through.
        QVERIFY(!lanzador.Lanza(dir.path()));
        // The part before the zero is the script that has just run. System calls end a name at the
        // first zero, so the text must be refused whole and not cut short.
        QVERIFY(!lanzador.Lanza(programa + QChar(0) + QStringLiteral("resto")));
    }

    // A program of that name in the current folder, or on the search path, is never the one started.
    void noLanzaRutasRelativas() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString marca = dir.filePath(QStringLiteral("marca"));
        const QString programa = dir.filePath(QStringLiteral("herramienta"));
        EscribeArchivo(programa, "#!/bin/sh\necho ok > \"" + marca.toUtf8() + "\"\n");
        QVERIFY(QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // From here the bare name and the "./" form both lead to a script that exists and can be
        // run, so a refusal can only come from the path being relative.
        const auto carpeta = EntraEnCarpeta(dir.path());
        QCOMPARE(QDir::current(), QDir(dir.path()));
        // Puts the same folder on the search path, where a launch by bare name would find the
        // script too.
        const auto ruta = PonVariable("PATH", dir.path().toLocal8Bit());

        LanzadorProgramasReal lanzador;
        // The third form goes up and back into the folder: for one called abc it is
        // "../abc/herramienta".
        for (const QString& relativa :
             {QStringLiteral("herramienta"), QStringLiteral("./herramienta"),
              QStringLiteral("../") + QFileInfo(dir.path()).fileName() + QStringLiteral("/herramienta")})
            QVERIFY2(!lanzador.Lanza(relativa), qPrintable(relativa));
        // A script started by mistake could write its marker after Lanza had returned, so the test
        // waits a little before checking that there is none.
        QTest::qWait(300);
        QVERIFY(!QFile::exists(marca));
    }
};

QTEST_MAIN(TstInfoSistema)
#include "tst_info_sistema.moc"
