// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The records core without a window: names in Windows-1252, the ranking, and the best-times file on disk.
#include "archivo_tiempos.h"
#include "clasificacion.h"
#include "comun/restaura.h"
#include "registros_prueba.h"
#include "windows1252.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <climits>
#include <functional>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace teselario;

namespace {

// A table from short tags: "A=0:05:00" is a record named A with that time; "-" is a default slot.
TablaMejores Tabla(const QStringList& lugares) {
    // The tags become file bytes and go through LeeTabla, so the table holds what a load from disk
    // would give. With fewer than ten tags TablaCon fills the rest with default slots.
    QList<QByteArray> registros;
    for (const QString& s : lugares) {
        if (s == "-") {
            registros << RegistroDefecto();
            continue;
        }
        // "A=0:05:00" splits into "A" and "0:05:00"; the colons are no obstacle. Any tag but "-"
        // needs its '=', since partes[1] is read without a check.
        const QStringList partes = s.split('=');
        registros << Registro(partes[0].toLatin1(), partes[1].toLatin1(), "100");
    }
    TablaMejores t;
    LeeTabla(TablaCon(registros).toStdString(), t);
    return t;
}

// A record whose time field holds the eight given bytes as they are, so a test can store what
// ArmaRegistro would not write: letters, nulls, high bytes.
RegTiempo ConTiempo(const QByteArray& tiempo) {
    RegTiempo r = LeeRegistro(Registro("Ana", "", "100").constData());
    // Eight bytes are copied whatever the length of `tiempo`, so a seven-character time comes with
    // its filling space: "0:05:00 ".
    std::copy_n(tiempo.constData(), 8, r.Tiempo.begin());
    return r;
}

// Where a failure test lays out the disk before the file is read: the test's own folder, the records'
// folder in it, the file's path, and the name of the picture whose times are asked for. A row that can't
// be laid out on this machine says why in omite.
struct Escena {
    QString raiz;
    QString carpeta;
    // Where CargaTiempos will look as long as `nombre` stays "pic"; AlargaElNombre changes the
    // name alone, and the path no longer matches it.
    QString ruta;
    std::string nombre;
    // Empty means the row runs; any text here becomes the reason the test is skipped.
    QString omite;
};
using Prepara = std::function<void(Escena&)>;

// A file of one record: too short to be read whole, so completing it would mean writing.
QByteArray ArchivoCorto() {
    // One record is 33 bytes of the 330 a full table takes. The failure test also compares the
    // first loaded slot with these same bytes.
    return Registro("Ana", "0:01:00", "10");
}

void PonCarpetaEnElArchivo(Escena& e) {
    QVERIFY(QDir().mkdir(e.ruta));
}
// Opening a FIFO for reading blocks until someone opens it for writing, and nobody does here, so
// code that simply opened the path would hang the test.
void PonTuberiaEnElArchivo(Escena& e) {
    QCOMPARE(mkfifo(QFile::encodeName(e.ruta).constData(), 0644), 0);
}
// A link to a file elsewhere, whose bytes must neither show as names nor be replaced.
void PonEnlaceAOtroArchivo(Escena& e) {
    // The target lies beside the records' folder, not in it, which is why the snapshots of the
    // disk start at the root folder.
    const QString ajeno = e.raiz + "/ajeno";
    // Each line is 32 bytes and twelve make 384, more than the 330 of a table: a reader that
    // followed the link would find ten whole records and report success.
    QVERIFY(EscribeArchivo(ajeno, QByteArray("root:x:0:0:root:/root:/bin/bash\n").repeated(12)));
    QVERIFY(QFile::link(ajeno, e.ruta));
}
// The target does not exist. Code that followed the link to create the missing table would make a
// file outside the records' folder, and the snapshot would show it.
void PonEnlaceRoto(Escena& e) {
    QVERIFY(QFile::link(e.raiz + "/ajeno", e.ruta));
}
void PonDispositivoEnElArchivo(Escena& e) {
    // Making a device node needs a privilege that ordinary users lack, so a refusal skips the row
    // instead of failing it.
    if (mknod(QFile::encodeName(e.ruta).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        e.omite = QStringLiteral("sin permiso para crear un dispositivo");
}
// The folder stays writable, so it is the file's own missing write bit that has to stop the
// completion. Replacing a file by renaming over it needs no write bit on that file, so the system
// alone would not refuse it.
void PonArchivoCortoDeSoloLectura(Escena& e) {
    QVERIFY(EscribeArchivo(e.ruta, ArchivoCorto()));
    QVERIFY(QFile::setPermissions(e.ruta, QFile::ReadOwner | QFile::ReadGroup));
}
void QuitaPermisoALaCarpeta(Escena& e) {
    // Reading and entering the folder still work; creating, renaming and removing in it don't. The
    // calling test holds the guard that gives the permissions back.
    QCOMPARE(chmod(QFile::encodeName(e.carpeta).constData(), 0555), 0);
}
void PonArchivoCortoEnCarpetaDeSoloLectura(Escena& e) {
    // The file has to be written first: once the folder loses its write bit, it could no longer be
    // created.
    QVERIFY(EscribeArchivo(e.ruta, ArchivoCorto()));
    QuitaPermisoALaCarpeta(e);
}
// The missing folder does not spoil the read, which gives the ten defaults as for any missing
// file; the failure comes when the new table has to be written.
void BorraLaCarpeta(Escena& e) {
    QVERIFY(QDir(e.carpeta).removeRecursively());
}
// 300 bytes are more than the 255 that the usual Linux filesystems allow for one name, before
// ".tlh" is even added.
void AlargaElNombre(Escena& e) {
    e.nombre = std::string(300, 'n');
}

// Everything below a folder: each entry's path, kind and permissions, a link's target and a file's bytes.
QStringList Foto(const QString& raiz) {
    // Times are left out, so two snapshots are equal when names, kinds, permissions, targets and
    // bytes are. A file rewritten with the same content and mode would not show.
    QStringList foto;
    // QDir::System brings in FIFOs, sockets, devices and broken links, which a plain listing
    // leaves out. Links are not followed, so a link to a folder is one entry and can't lead
    // outside or around in a circle.
    QDirIterator it(raiz, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        struct stat datos = {};
        // lstat looks at the link itself; stat would report its target, and a broken link would be
        // skipped here.
        if (lstat(QFile::encodeName(ruta).constData(), &datos) != 0) continue;
        // Only plain files are opened: reading a FIFO would block.
        const QByteArray bytes = S_ISREG(datos.st_mode) ? LeeArchivo(ruta) : QByteArray();
        // The four values are filled in by one call to arg, so a "%2" inside a file's name is not
        // taken for a placeholder. The path is kept relative to the root.
        foto << QStringLiteral("%1 %2 %3 %4")
                    .arg(ruta.mid(raiz.size()), QString::number(datos.st_mode, 8),
                         QFileInfo(ruta).symLinkTarget(), QString::fromLatin1(bytes.toHex()));
    }
    // The iterator promises no order, so the entries are sorted before two snapshots are compared.
    foto.sort();
    return foto;
}

// A folder below `base` whose path is exactly `largo` bytes long, made one level at a time: a path longer
// than the system allows can't be made whole at once.
QString CarpetaDeLargo(const QString& base, int largo) {
    // The length is counted in encoded bytes, as the system counts it, not in characters.
    QByteArray ruta = QFile::encodeName(base);
    int dir = open(ruta.constData(), O_RDONLY | O_DIRECTORY);
    while (dir >= 0 && ruta.size() < largo) {
        // One byte is kept for the slash. From a base of 40 bytes to a length of 4080, twenty
        // levels of 201 bytes reach 4060, and a last name of 19 plus its slash ends on 4080.
        const QByteArray nombre(std::min<int>(200, largo - int(ruta.size()) - 1), 'c');
        // On a failure the path so far is returned, shorter than asked; the caller's check of the
        // length catches it.
        if (mkdirat(dir, nombre.constData(), 0755) != 0) break;
        // Each level is opened relative to the one above, so the system is handed one short name
        // at a time and not the whole path. The parent can be closed only after this. A failed
        // open leaves -1 in dir and ends the loop.
        const int dentro = openat(dir, nombre.constData(), O_RDONLY | O_DIRECTORY);
        close(dir);
        dir = dentro;
        ruta += '/' + nombre;
    }
    if (dir >= 0) close(dir);
    return QFile::decodeName(ruta);
}

// A socket under a name, as a server leaves it behind.
bool PonSocket(const QByteArray& ruta) {
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un dir{};
    dir.sun_family = AF_UNIX;
    // The path must leave room for a closing zero in sun_path, which the zeroed structure already
    // holds; a longer one is refused, not cut.
    if (s < 0 || std::size_t(ruta.size()) >= sizeof dir.sun_path) return false;
    std::copy(ruta.begin(), ruta.end(), dir.sun_path);
    // bind makes the entry on disk and fails if the name is taken, so the caller has to keep the
    // name free. Closing the socket leaves the entry there.
    const bool puesto = bind(s, reinterpret_cast<sockaddr*>(&dir), sizeof dir) == 0;
    close(s);
    return puesto;
}

} // namespace

// Lets a test data column hold a function. The macro specializes a template of Qt's, so it stands
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Prepara)

class TstRegistrosNucleo : public QObject {
    Q_OBJECT
private slots:
    void codificaNombres_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << "Juan Pérez" << QByteArray("Juan P\xE9rez");
        // The literals are split because a hex escape takes every hex digit after it: "\xF1ez"
        // would read the e as part of the number.
        QTest::newRow("eñes y acentos") << "Núñez Ávila"
                                        << QByteArray("N\xFA\xF1"
                                                      "ez \xC1vila");
        QTest::newRow("diéresis y signos") << "¿Güemes?¡Sí!"
                                           << QByteArray("\xBFG\xFC"
                                                         "emes?\xA1S\xED!");
        QTest::newRow("euro") << "€uro" << QByteArray("\x80uro");
        QTest::newRow("comillas tipográficas") << "“Pepe” ‘el’ –"
                                               << QByteArray("\x93Pepe\x94 \x91"
                                                             "el\x92 \x96");
        // These sit between 0x80 and 0x9F, where Windows-1252 departs from Latin-1, so a table is
        // needed: Œ is U+0152 but must give 0x8C, which its low byte, 0x52, is not.
        QTest::newRow("zona 80 alta") << "ŒœŠšŽžŸƒ™" << QByteArray("\x8C\x9C\x8A\x9A\x8E\x9E\x9F\x83\x99");
        QTest::newRow("última letra") << "ÿ" << QByteArray("\xFF");
        // One question mark for each character, not for each byte: these two take six bytes in
        // UTF-8.
        QTest::newRow("fuera del juego") << "日本" << QByteArray("??");
        // The character is four bytes in UTF-8 and two units in a QString, and still gives a
        // single mark.
        QTest::newRow("emoji de 4 bytes") << "a😀b" << QByteArray("a?b");
        QTest::newRow("tabulador") << "a\tb" << QByteArray("a?b");
        // U+0081 is well-formed UTF-8, but Windows-1252 has no character at 0x81; passing the
        // number through would store a byte that can't be read back.
        QTest::newRow("control C1") << QString(QChar(0x81)) << QByteArray("?");
    }
    void codificaNombres() {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, bytes);
        QCOMPARE(QByteArray::fromStdString(CodificaWindows1252(nombre.toStdString())), bytes);
    }

    void utf8MalFormadoDaUnaInterrogacionPorByte_data() {
        // The input is raw bytes, not a QString as in codificaNombres, because a QString would
        // replace the malformed parts before they reached the encoder.
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("byte suelto") << QByteArray("a\xFF"
                                                   "b")
                                     << QByteArray("a?b");
        // 0xC3 announces a second byte that never comes; the decoder must not look past the end of
        // the text for it.
        QTest::newRow("secuencia cortada") << QByteArray("a\xC3") << QByteArray("a?");
        // These two bytes spell '/' in a longer form than UTF-8 allows. Each is marked on its own,
        // and no slash comes out.
        QTest::newRow("forma larga") << QByteArray("\xC0\xAF") << QByteArray("??");
        // The three bytes would decode to U+D800, half of a surrogate pair and no character by
        // itself.
        QTest::newRow("sustituto") << QByteArray("\xED\xA0\x80") << QByteArray("???");
        // A lone 0x80 is the euro sign in Windows-1252, so letting the byte through would change
        // the name without notice.
        QTest::newRow("continuación sin inicio") << QByteArray("\x80"
                                                               "x")
                                                 << QByteArray("?x");
    }
    void utf8MalFormadoDaUnaInterrogacionPorByte() {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, bytes);
        QCOMPARE(QByteArray::fromStdString(CodificaWindows1252(utf8.toStdString())), bytes);
    }

    void cadaByteSeLeeComoUnCaracter() {
        // Every byte gives exactly one character, so a field keeps its width on screen; every printable
        // one comes back as the same byte, so a name read and written again is unchanged.
        const QByteArray sinCaracter("\x81\x8D\x8F\x90\x9D", 5);
        // The 32 control bytes, 0x7F and the five unassigned ones make 38 that must read as
        // U+FFFD; the other 218 have to survive the round trip.
        for (int b = 0; b < 256; ++b) {
            const std::string byte(1, static_cast<char>(b));
            const QString leido = QString::fromStdString(DecodificaWindows1252(byte));
            // size counts UTF-16 units, which equals characters here because everything in
            // Windows-1252 fits in one unit.
            QCOMPARE(leido.size(), 1);
            const bool imprimible = b >= 0x20 && b != 0x7F && !sinCaracter.contains(static_cast<char>(b));
            if (imprimible) {
                QCOMPARE(CodificaWindows1252(leido.toStdString()), byte);
            } else {
                QCOMPARE(leido.at(0), QChar(0xFFFD));
            }
        }
        QCOMPARE(QString::fromStdString(DecodificaWindows1252("N\xFA\xF1"
                                                              "ez \x80")),
                 QStringLiteral("Núñez €"));
    }

    void armaRegistro_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("tiempo");
        QTest::addColumn<qlonglong>("movimientos");
        QTest::addColumn<QByteArray>("esperado");
        // The layout of the 33 bytes: the name filled to 20, the time filled to 8, the moves
        // right-aligned in 5. So "0:07:30" is followed by one filling space and then "  214".
        QTest::newRow("corto") << "Ana" << QByteArray("0:07:30") << 214LL
                               << QByteArray("Ana                 0:07:30   214");
        // A long name loses its end, here "uvwxy", and the time keeps its place at byte 20.
        QTest::newRow("nombre de 25") << "abcdefghijklmnopqrstuvwxy" << QByteArray("1:02:03") << 153LL
                                      << QByteArray("abcdefghijklmnopqrst1:02:03   153");
        // An empty name stays 20 spaces; it is not replaced by the name of the default record.
        QTest::newRow("nombre vacío")
            << "" << QByteArray("0:00:00") << 0LL << QByteArray("                    0:00:00     0");
        // Cut by characters, not by the bytes of their UTF-8.
        QTest::newRow("25 eñes") << QString(25, QChar(0xF1)) << QByteArray("0:01:00") << 7LL
                                 << QByteArray(20, '\xF1') + "0:01:00     7";
        // Both fields are full, so nothing separates the time from the moves. A reader has to cut
        // by position, not at spaces.
        QTest::newRow("diez horas") << "Ana" << QByteArray("10:00:00") << 99999LL
                                    << QByteArray("Ana                 10:00:0099999");
        // A count that doesn't fit is held at 99999; cutting digits off 123456 would leave a
        // smaller number that looks real.
        QTest::newRow("seis cifras") << "Ana" << QByteArray("0:07:30") << 123456LL
                                     << QByteArray("Ana                 0:07:30 99999");
    }
    void armaRegistro() {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, tiempo);
        QFETCH(qlonglong, movimientos);
        QFETCH(QByteArray, esperado);
        // toStdString hands over UTF-8, so the change to Windows-1252 must come before the cut at
        // 20.
        const RegTiempo r =
            ArmaRegistro(nombre.toStdString(), tiempo.toStdString(), static_cast<long>(movimientos));
        QCOMPARE(BytesDe(r), esperado);
    }

    void lineaDeLaLista() {
        // The width is 8 for the time, a space, 20 for the name, a space and 5 for the moves: 35.
        // An empty slot leaves the moves blank.
        QCOMPARE(QByteArray::fromStdString(LineaLista(RegistroPorDefecto())),
                 QByteArray("9:59:59  Desconocido               "));
        const std::string linea = LineaLista(ArmaRegistro("Ana", "0:07:30", 214));
        QCOMPARE(QByteArray::fromStdString(linea), QByteArray("0:07:30  Ana                    214"));
        QCOMPARE(linea.size(), std::size_t(35));
        // "10:00:00" takes up the filling space that follows a shorter time, so the columns after
        // it don't move.
        QCOMPARE(LineaLista(ArmaRegistro("Ana", "10:00:00", 5)).size(), std::size_t(35));
    }

    // `guardado` is the eight bytes of the stored field and `nuevo` the bare time text. True means
    // the stored record goes behind the new one, which is also the answer for a tie.
    void reglaDePeor_data() {
        QTest::addColumn<QByteArray>("guardado");
        QTest::addColumn<QByteArray>("nuevo");
        QTest::addColumn<bool>("peor");
        QTest::newRow("mejor guardado") << QByteArray("0:05:00 ") << QByteArray("0:07:30") << false;
        QTest::newRow("peor guardado") << QByteArray("0:09:00 ") << QByteArray("0:07:30") << true;
        // The seven shared characters are equal and the stored text is longer by its space, so it
        // compares as greater. That is how a new record gets ahead of an older equal one.
        QTest::newRow("igual: el espacio lo atrasa")
            << QByteArray("0:07:30 ") << QByteArray("0:07:30") << true;
        QTest::newRow("cero contra cero") << QByteArray("0:00:00 ") << QByteArray("0:00:00") << true;
        QTest::newRow("una hora contra 59 min") << QByteArray("1:00:00 ") << QByteArray("0:59:59") << true;
        QTest::newRow("9:59:59 jugado") << QByteArray("9:59:59 ") << QByteArray("9:59:59") << true;
        // Ten hours and more rank by duration; the text would say otherwise in every one of these.
        QTest::newRow("una hora contra diez") << QByteArray("1:00:00 ") << QByteArray("10:00:00") << false;
        // As text '1' is below '9' and ten hours would win; as durations, 36000 seconds against
        // 32400 put the stored record behind.
        QTest::newRow("diez contra nueve") << QByteArray("10:00:00") << QByteArray("9:00:00") << true;
        QTest::newRow("diez contra media") << QByteArray("10:00:00") << QByteArray("0:30:00") << true;
        QTest::newRow("9:59:59 jugado contra diez")
            << QByteArray("9:59:59 ") << QByteArray("10:00:00") << false;
        QTest::newRow("veintitrés contra doce") << QByteArray("23:00:00") << QByteArray("12:00:00") << true;
        QTest::newRow("doce contra veintitrés") << QByteArray("12:00:00") << QByteArray("23:00:00") << false;
        // No filling space breaks this tie, as both texts are eight characters long, so the
        // comparison itself has to count equal as worse.
        QTest::newRow("diez horas iguales") << QByteArray("10:00:00") << QByteArray("10:00:00") << true;
        QTest::newRow("noventa y nueve") << QByteArray("99:59:59") << QByteArray("10:00:00") << true;
        // Not a time text: the text rule, byte by byte, unsigned.
        QTest::newRow("letras") << QByteArray("abcdefgh") << QByteArray("0:07:30") << true;
        // A space, 0x20, is below '0', 0x30, so a blank time ranks ahead of any played one.
        QTest::newRow("espacios") << QByteArray("        ") << QByteArray("0:07:30") << false;
        // Read as signed, 0xFF would be -1 and rank ahead of '1'; as unsigned it is 255 and goes
        // behind.
        QTest::newRow("byte alto") << QByteArray("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8)
                                   << QByteArray("10:00:00") << true;
        QTest::newRow("ceros") << QByteArray(8, '\0') << QByteArray("0:07:30") << false;
        // The length 8 is given so that the final null belongs to the field. It then acts like the
        // filling space: same start, longer text, behind.
        QTest::newRow("nulo final") << QByteArray("0:07:30\0", 8) << QByteArray("0:07:30") << true;
        QTest::newRow("minutos imposibles") << QByteArray("99:99:99") << QByteArray("10:00:00") << true;
        // As durations these would tie and give true. The extra zero makes it no time text, so the
        // bytes decide: at the second one '0' is below ':' and the stored record stays ahead.
        QTest::newRow("cero delante") << QByteArray("00:07:30") << QByteArray("0:07:30") << false;
    }
    void reglaDePeor() {
        QFETCH(QByteArray, guardado);
        QFETCH(QByteArray, nuevo);
        QFETCH(bool, peor);
        QCOMPARE(EsPeor(ConTiempo(guardado), nuevo.toStdString()), peor);
    }

    void elRegistroPorDefectoVaDetrasDeTodo() {
        // The default record shows 9:59:59, yet unlike a played 9:59:59 it also goes behind ten
        // hours and more. Its time alone can't tell the two apart, so the rule has to recognize
        // the default record itself.
        for (const char* t : {"0:00:00", "9:59:59", "10:00:00", "99:59:59"})
            QVERIFY2(EsPeor(RegistroPorDefecto(), t), t);
    }

    void clasifica_data() {
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QByteArray>("tiempo");
        QTest::addColumn<int>("lugar");
        QTest::addColumn<QStringList>("despues");
        const QStringList defectos(10, "-");
        // A at 5 minutes is better and stays; B ties and is the first to give way, so the place is
        // 1. B, C and D move down one slot and the last default drops out.
        QTest::newRow("ejemplo: 0:07:30 entra en el lugar 1")
            << QStringList{"A=0:05:00", "B=0:07:30", "C=0:07:30", "D=0:09:00", "-", "-", "-", "-", "-", "-"}
            << QByteArray("0:07:30") << 1
            << QStringList{"A", "Nuevo", "B", "C", "D", "-", "-", "-", "-", "-"};
        QTest::newRow("tabla vacía") << defectos << QByteArray("9:59:59") << 0
                                     << QStringList{"Nuevo", "-", "-", "-", "-", "-", "-", "-", "-", "-"};
        QTest::newRow("igual al lugar k, delante del viejo")
            << QStringList{"A=0:01:00", "B=0:02:00", "-", "-", "-", "-", "-", "-", "-", "-"}
            << QByteArray("0:02:00") << 1
            << QStringList{"A", "Nuevo", "B", "-", "-", "-", "-", "-", "-", "-"};
        QStringList diez;
        // Both %1 take the same digit, giving R0=0:00:10 up to R9=0:00:19.
        for (int i = 0; i < 10; ++i) diez << QStringLiteral("R%1=0:00:1%1").arg(i);
        QStringList nueveYNuevo = diez.mid(0, 9).replaceInStrings(QRegularExpression("=.*"), QString());
        // The new time ties with R9, the last one, and takes its slot, so R9 leaves the table.
        QTest::newRow("igual al lugar 9") << diez << QByteArray("0:00:19") << 9 << (nueveYNuevo << "Nuevo");
        QStringList nombresDiez = diez;
        nombresDiez.replaceInStrings(QRegularExpression("=.*"), QString());
        // Place 10 means the time doesn't enter: one second behind R9, it leaves the ten names as
        // they were.
        QTest::newRow("peor que los diez") << diez << QByteArray("0:00:20") << 10 << nombresDiez;
        QStringList ceros;
        for (int i = 0; i < 10; ++i) ceros << QStringLiteral("R%1=0:00:00").arg(i);
        // All ten tie with the new time, so it goes first and R9, the last of the equals, is the
        // one lost.
        QTest::newRow("0:00:00 contra diez ceros")
            << ceros << QByteArray("0:00:00") << 0
            << QStringList{"Nuevo", "R0", "R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8"};
        QTest::newRow("diez horas delante de los defectos")
            << QStringList{"A=0:30:00", "B=5:00:00", "-", "-", "-", "-", "-", "-", "-", "-"}
            << QByteArray("10:00:00") << 2
            << QStringList{"A", "B", "Nuevo", "-", "-", "-", "-", "-", "-", "-"};
        // A table from a copy that ranked ten hours by their text is out of order here; the record
        // between the two worse ones must not be lost.
        QTest::newRow("tabla desordenada")
            << QStringList{"A=0:30:00", "B=10:00:00", "C=1:00:00", "-", "-", "-", "-", "-", "-", "-"}
            << QByteArray("2:00:00") << 1
            << QStringList{"A", "Nuevo", "B", "C", "-", "-", "-", "-", "-", "-"};
    }
    void clasifica() {
        QFETCH(QStringList, antes);
        QFETCH(QByteArray, tiempo);
        QFETCH(int, lugar);
        QFETCH(QStringList, despues);
        TablaMejores t = Tabla(antes);
        const std::string eltiempo = tiempo.toStdString();
        // The place is that of the first slot whose record is worse, counted from the top. In the
        // table out of order, B with ten hours stops the search at 1, although C behind it has a
        // better time than the new one.
        QCOMPARE(int(BuscaLugar(t, eltiempo)), lugar);
        const RegTiempo nuevo = ArmaRegistro("Nuevo", eltiempo, 214);
        // The insertion must arrive at the place BuscaLugar gave, or the place announced to the
        // player would not be the one stored.
        QCOMPARE(int(InsertaRegistro(t, nuevo, eltiempo)), lugar);
        QCOMPARE(Nombres(t), despues);
        // Place 10 has no slot, so t[10] would be out of bounds.
        if (lugar < 10) QCOMPARE(BytesDe(t[lugar]), BytesDe(nuevo));
    }

    // The listing order: by time as the table ranks it, defaults last, and equal times by the collation
    // the window hands in, whatever slot the table gave them.
    void ordenDeLaLista_data() {
        // Rows may give fewer than ten tags; the slots left over are defaults and must close the
        // list in the order they have in the table.
        QTest::addColumn<QStringList>("tabla");
        QTest::addColumn<bool>("alReves"); // the collation puts names in reverse byte order
        QTest::addColumn<QList<int>>("orden");
        // In minutes the slots hold 1, 600, 5, 5999, 60 and 720, which gives 0, 2, 4, 1, 5, 3. By
        // their text, the ten hours of slot 1 would come before the one hour of slot 4.
        QTest::newRow("horas de dos cifras")
            << QStringList{"A=0:01:00", "B=10:00:00", "C=0:05:00", "D=99:59:59", "E=1:00:00", "F=12:00:00"}
            << false << QList<int>{0, 2, 4, 1, 5, 3, 6, 7, 8, 9};
        QTest::newRow("iguales por el nombre") << QStringList{"Luis=0:05:00", "Beto=0:05:00", "Zoe=0:03:00"}
                                               << false << QList<int>{2, 1, 0, 3, 4, 5, 6, 7, 8, 9};
        // Beto is in slot 0 and Luis in 1, and the reversed collation puts Luis first. Ordering
        // equal times by slot would give 2, 0, 1.
        QTest::newRow("iguales, con la colación dada")
            << QStringList{"Beto=0:05:00", "Luis=0:05:00", "Zoe=0:03:00"} << true
            << QList<int>{2, 1, 0, 3, 4, 5, 6, 7, 8, 9};
        // A played 9:59:59 and a name before "Desconocido" still come ahead of an empty slot.
        QTest::newRow("los vacíos al final") << QStringList{"-", "Ana=9:59:59", "-", "Abel=0:00:01"} << false
                                             << QList<int>{3, 1, 0, 2, 4, 5, 6, 7, 8, 9};
    }
    void ordenDeLaLista() {
        QFETCH(QStringList, tabla);
        QFETCH(bool, alReves);
        QFETCH(QList<int>, orden);
        QStringList comparados;
        // Notes every name it is given, so the test can check the arguments as well as the order.
        // Its result follows compare: negative when the first name goes first.
        const auto colacion = [&](const std::string& a, const std::string& b) {
            comparados << QString::fromStdString(a) << QString::fromStdString(b);
            return alReves ? b.compare(a) : a.compare(b);
        };
        const auto dado = OrdenLista(Tabla(tabla), colacion);
        QCOMPARE(QList<int>(dado.begin(), dado.end()), orden);
        // Names reach the collation without their filling spaces.
        for (const QString& n : comparados) QCOMPARE(n, n.trimmed());
    }

    void sinArchivoSeCreaConDiezDefectos() {
        QTemporaryDir dir;
        // The table starts with a record in it, so the defaults found afterwards prove that
        // loading replaced what was there.
        TablaMejores t = Tabla({"A=0:01:00"});
        const ResultadoTiempos r = CargaTiempos(Ruta(dir.path()), "default", t);
        QVERIFY(r.Correcto());
        QVERIFY(r.tablaLeida);
        QCOMPARE(QString::fromStdString(r.archivo), dir.filePath("default.tlh"));
        QCOMPARE(LeeArchivo(dir.filePath("default.tlh")), TablaCon({}));
        for (const RegTiempo& reg : t) QCOMPARE(BytesDe(reg), RegistroDefecto());
        // The new file stands alone: no temporary one stays beside it.
        QCOMPARE(Contenido(dir.path()), QStringList{"default.tlh"});
    }

    void archivoCortoSeCompleta() {
        QTemporaryDir dir;
        const QByteArray tres = Registro("Ana", "0:01:00", "10") + Registro("Luis", "0:02:00", "20") +
                                Registro("N\xFA\xF1"
                                         "ez",
                                         "0:03:00", "30");
        // Three records and five bytes are 104; 104 / 33 leaves three whole records, and the rest
        // is too short to count as a fourth.
        QVERIFY(EscribeArchivo(dir.filePath("pic.tlh"), tres + "xxxxx"));
        TablaMejores t;
        const ResultadoTiempos r = CargaTiempos(Ruta(dir.path()), "pic", t);
        QVERIFY(r.Correcto());
        for (int i = 0; i < 3; ++i) QCOMPARE(BytesDe(t[i]), tres.mid(i * 33, 33));
        for (int i = 3; i < 10; ++i) QCOMPARE(BytesDe(t[i]), RegistroDefecto());
        // The five stray bytes give way to record 4.
        QCOMPARE(LeeArchivo(dir.filePath("pic.tlh")),
                 TablaCon({tres.mid(0, 33), tres.mid(33, 33), tres.mid(66, 33)}));
    }

    void diezRegistrosNoSeTocan() {
        QTemporaryDir dir;
        QByteArray basura;
        // 7 is odd, so the first 256 steps go through all the byte values. The table has to carry
        // any content unchanged, even where it is no name, time or number.
        for (int i = 0; i < 330; ++i) basura += char(i * 7);
        const QString ruta = dir.filePath("pic.tlh");
        QVERIFY(EscribeArchivo(ruta, basura));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Three days back, so that even a rewrite with the same bytes would show in the file's
        // time.
        const QDateTime antes = QDateTime::currentDateTime().addDays(-3);
        QVERIFY(f.setFileTime(antes, QFileDevice::FileModificationTime));
        f.close();
        TablaMejores t;
        QVERIFY(CargaTiempos(Ruta(dir.path()), "pic", t).Correcto());
        QCOMPARE(QByteArray::fromStdString(BytesDeTabla(t)), basura);
        QCOMPARE(LeeArchivo(ruta), basura);
        QCOMPARE(QFileInfo(ruta).lastModified(), antes);
    }

    void lasColasSeConservanAlGuardar() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("pic.tlh");
        QByteArray cola;
        // With 70 bytes after the 330 of the table the file is 400 long. All of them are 0x80 or
        // above, so a change of encoding on the way would alter them.
        for (int i = 0; i < 70; ++i) cola += char(0x80 + i);
        QVERIFY(EscribeArchivo(ruta, TablaCon({Registro("Ana", "0:05:00", "50")}) + cola));
        // A mode unlike the usual one for new files, so a rewrite that took the default would be
        // noticed below.
        QVERIFY(QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        TablaMejores t;
        QVERIFY(CargaTiempos(Ruta(dir.path()), "pic", t).Correcto());
        QCOMPARE(LeeArchivo(ruta).size(), 400);
        QCOMPARE(InsertaRegistro(t, ArmaRegistro("Luis", "0:03:00", 30), "0:03:00"), int16_t(0));
        QVERIFY(GuardaTiempos(Ruta(dir.path()), "pic", t).Correcto());
        const QByteArray despues = LeeArchivo(ruta);
        QCOMPARE(despues.size(), 400);
        QCOMPARE(despues.left(330),
                 TablaCon({Registro("Luis", "0:03:00", "30"), Registro("Ana", "0:05:00", "50")}));
        QCOMPARE(despues.mid(330), cola);
        // Qt adds the User flags for what the current user may do; as the owner of the file, they
        // have the same read and write rights.
        QCOMPARE(QFile::permissions(ruta), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                               QFile::ReadUser | QFile::WriteUser);
        QCOMPARE(Contenido(dir.path()), QStringList{"pic.tlh"});
    }

    void fallosDejanElDiscoComoEstaba_data() {
        // Each row lays out the disk and says how loading must fail. `tablaLeida` can be true with
        // a failure, when the reading went well and the writing did not; `tipo` is the kind of
        // entry found in the file's place, 0 if none.
        QTest::addColumn<Prepara>("prepara");
        QTest::addColumn<int>("motivo");
        QTest::addColumn<int>("operacion");
        QTest::addColumn<bool>("tablaLeida");
        QTest::addColumn<bool>("archivoCorto");
        QTest::addColumn<int>("tipo");
        QTest::newRow("carpeta con el nombre del archivo")
            << Prepara(PonCarpetaEnElArchivo) << int(Motivo::NoEsArchivo) << int(Operacion::Lectura) << false
            << false << int(S_IFDIR);
        QTest::newRow("tubería con el nombre del archivo")
            << Prepara(PonTuberiaEnElArchivo) << int(Motivo::NoEsArchivo) << int(Operacion::Lectura) << false
            << false << int(S_IFIFO);
        QTest::newRow("enlace a otro archivo") << Prepara(PonEnlaceAOtroArchivo) << int(Motivo::NoEsArchivo)
                                               << int(Operacion::Lectura) << false << false << int(S_IFLNK);
        QTest::newRow("enlace roto") << Prepara(PonEnlaceRoto) << int(Motivo::NoEsArchivo)
                                     << int(Operacion::Lectura) << false << false << int(S_IFLNK);
        QTest::newRow("dispositivo con el nombre del archivo")
            << Prepara(PonDispositivoEnElArchivo) << int(Motivo::NoEsArchivo) << int(Operacion::Lectura)
            << false << false << int(S_IFCHR);
        QTest::newRow("archivo corto de solo lectura")
            << Prepara(PonArchivoCortoDeSoloLectura) << int(Motivo::SoloLectura) << int(Operacion::Escritura)
            << true << true << 0;
        QTest::newRow("carpeta de solo lectura con archivo corto")
            << Prepara(PonArchivoCortoEnCarpetaDeSoloLectura) << int(Motivo::SinPermisoEscritura)
            << int(Operacion::Escritura) << true << true << 0;
        // A missing file counts as read, with ten defaults in the table; what fails is creating
        // it.
        QTest::newRow("carpeta de solo lectura sin archivo")
            << Prepara(QuitaPermisoALaCarpeta) << int(Motivo::SinPermisoEscritura)
            << int(Operacion::Escritura) << true << false << 0;
        QTest::newRow("carpeta inexistente") << Prepara(BorraLaCarpeta) << int(Motivo::CarpetaInexistente)
                                             << int(Operacion::Escritura) << true << false << 0;
        // This fails while reading: a name the system can't take must not pass for a file that
        // isn't there yet.
        QTest::newRow("nombre demasiado largo") << Prepara(AlargaElNombre) << int(Motivo::NombreLargo)
                                                << int(Operacion::Lectura) << false << false << 0;
    }
    void fallosDejanElDiscoComoEstaba() {
        QFETCH(Prepara, prepara);
        QFETCH(int, motivo);
        QFETCH(int, operacion);
        QFETCH(bool, tablaLeida);
        QFETCH(bool, archivoCorto);
        QFETCH(int, tipo);
        const bool noEsArchivo = tipo != 0;
        QTemporaryDir raiz;
        Escena e{raiz.path(), raiz.filePath("registros"), raiz.filePath("registros/pic.tlh"), "pic", {}};
        QVERIFY(QDir().mkdir(e.carpeta));
        // Declared after `raiz`, so it is destroyed first: the folder has its permissions back by
        // the time the temporary folder is removed.
        const auto permisos = RestauraPermisos(e.carpeta);
        prepara(e);
        // A failed check inside prepara returns from that function alone, so the test has to stop
        // here by itself.
        if (QTest::currentTestFailed()) return;
        if (!e.omite.isEmpty()) QSKIP(qPrintable(e.omite));
        // The whole tree, the folder above the records' one included: a link's target lies there.
        const QStringList antes = Foto(raiz.path());

        // A recognizable record, so the comparison with `previa` would notice a table that was
        // cleared or half filled.
        TablaMejores t = Tabla({"Z=0:00:01"});
        const TablaMejores previa = t;
        const ResultadoTiempos r = CargaTiempos(Ruta(e.carpeta), e.nombre, t);
        QCOMPARE(int(r.motivo), motivo);
        QCOMPARE(int(r.operacion), operacion);
        QCOMPARE(r.tablaLeida, tablaLeida);
        QVERIFY(!QByteArray::fromStdString(DescribeMotivo(r)).isEmpty());
        // Whatever stands there instead of a file is named for what it is.
        if (noEsArchivo) {
            QCOMPARE(int(r.tipo & S_IFMT), tipo);
            QVERIFY(QByteArray::fromStdString(DescribeMotivo(r)).endsWith(", no un archivo común"));
        }
        // A failed read leaves the caller's table as it was.
        if (!tablaLeida) QVERIFY(t == previa);
        // A file that can't be completed still gives the records it has.
        if (archivoCorto) QCOMPARE(BytesDe(t[0]), ArchivoCorto());

        // Nothing on disk changed, and nothing was left behind.
        QCOMPARE(Foto(raiz.path()), antes);

        // Writing is refused the same way.
        const ResultadoTiempos g = GuardaTiempos(Ruta(e.carpeta), e.nombre, t);
        QVERIFY(!g.Correcto());
        // Where the entry is no plain file, saving must give the same reason as loading. The other
        // rows ask only that saving fails.
        if (noEsArchivo) {
            QCOMPARE(int(g.motivo), motivo);
            QCOMPARE(int(g.tipo & S_IFMT), tipo);
        }
        QCOMPARE(Foto(raiz.path()), antes);
    }

    // What stands under the name changes between the look and the open, again and again: another plain
    // file is simply read, anything else is named for what it is, and no read says the disk failed.
    void loQueSePoneAlAbrirSeNombra() {
        QTemporaryDir dir;
        const QByteArray ruta = QFile::encodeName(dir.filePath("pic.tlh"));
        // In the same folder, so rename replaces the entry in one step: the reader finds the old
        // one or the new one, and not a gap in which it would create a table itself.
        const QByteArray aparte = QFile::encodeName(dir.filePath("aparte"));
        // Both tables are full, so a load has nothing to complete and doesn't write while the
        // other thread swaps entries.
        const QByteArray tablaA = TablaCon({Registro("Ana", "0:01:00", "1")}),
                         tablaB = TablaCon({Registro("Luis", "0:02:00", "2")});
        QVERIFY(EscribeArchivo(QFile::decodeName(ruta), tablaA));
        std::atomic<bool> sigue{true};
        std::thread cambia([&] {
            // The round is table A, a FIFO, table B, a socket. Each rename frees the name
            // "aparte", which mkfifo and bind need, as both fail on a name that exists.
            for (int i = 0; sigue; ++i) {
                switch (i % 4) {
                case 0:
                case 2:
                    EscribeArchivo(QFile::decodeName(aparte), i % 4 ? tablaB : tablaA);
                    break;
                case 1:
                    mkfifo(aparte.constData(), 0644);
                    break;
                case 3:
                    PonSocket(aparte);
                    break;
                }
                rename(aparte.constData(), ruta.constData());
            }
        });
        std::set<std::string> motivos;
        int leidas = 0;
        for (int i = 0; i < 20000; ++i) {
            TablaMejores t;
            const ResultadoTiempos r = CargaTiempos(Ruta(dir.path()), "pic", t);
            if (r.Correcto()) {
                ++leidas;
                const QByteArray bytes = QByteArray::fromStdString(BytesDeTabla(t));
                // A read gives one table or the other in full, not the start of one with the end
                // of the other.
                QVERIFY(bytes == tablaA || bytes == tablaB);
            } else {
                motivos.insert(DescribeMotivo(r));
            }
        }
        // The flag goes down before the join, since the thread's loop has no other end.
        sigue = false;
        cambia.join();
        // If no table was ever read, the loop would have proved nothing about plain files.
        QVERIFY(leidas > 0);
        const std::set<std::string> nombrados{"es una tubería (FIFO), no un archivo común",
                                              "es un socket, no un archivo común"};
        // The set may lack either text, depending on timing, but it may hold no other, such as a
        // disk failure.
        for (const std::string& m : motivos) QVERIFY2(nombrados.count(m), m.c_str());
    }

    // A path longer than the system allows, in the folder's part or only in the temporary file's.
    void unaRutaDemasiadoLargaSeNombra_data() {
        QTest::addColumn<int>("largo");
        QTest::addColumn<int>("operacion");
        QTest::addColumn<bool>("tablaLeida");
        QTest::newRow("la carpeta") << PATH_MAX + 10 << int(Operacion::Lectura) << false;
        // With "/pic.tlh" the path is PATH_MAX - 8 and still fits, so the missing file reads as
        // ten defaults. The longer name of the temporary file goes over the limit, and the writing
        // fails.
        QTest::newRow("solo el temporal") << PATH_MAX - 16 << int(Operacion::Escritura) << true;
    }
    void unaRutaDemasiadoLargaSeNombra() {
        QFETCH(int, largo);
        QFETCH(int, operacion);
        QFETCH(bool, tablaLeida);
        QTemporaryDir raiz;
        const QString base = raiz.filePath("larga");
        // The long folders go below this one, so that removing it by its short path takes them
        // all.
        QVERIFY(QDir().mkdir(base));
        // Removed with a tool that walks folders one level at a time, as the path is too long to name.
        const auto borra = qScopeGuard([&] { QProcess::execute("rm", {"-rf", base}); });
        const QString carpeta = CarpetaDeLargo(base, largo);
        // Catches a level that could not be made. Characters and bytes agree here as long as the
        // temporary folder's path is ASCII.
        QCOMPARE(carpeta.size(), largo);
        TablaMejores t;
        const ResultadoTiempos r = CargaTiempos(Ruta(carpeta), "pic", t);
        QCOMPARE(int(r.motivo), int(Motivo::NombreLargo));
        QCOMPARE(int(r.operacion), operacion);
        QCOMPARE(r.tablaLeida, tablaLeida);
        QCOMPARE(QString::fromUtf8(DescribeMotivo(r)),
                 QStringLiteral("el nombre del archivo es demasiado largo"));
        QCOMPARE(int(GuardaTiempos(Ruta(carpeta), "pic", t).motivo), int(Motivo::NombreLargo));
    }

    void elNombreNoSaleDeLaCarpeta_data() {
        // The second column is the name expected on disk: slashes and backslashes become '_' and
        // ".tlh" is added. Dots stay, since without a separator they can't climb: ".." gives
        // "...tlh", a plain name.
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("archivo");
        QTest::newRow("dos puntos") << ".."
                                    << "...tlh";
        QTest::newRow("punto") << "."
                               << "..tlh";
        QTest::newRow("vacío") << ""
                               << ".tlh";
        QTest::newRow("punto delante") << ".oculto"
                                       << ".oculto.tlh";
        QTest::newRow("subir") << "../fuera"
                               << ".._fuera.tlh";
        QTest::newRow("absoluto") << "/tmp/x"
                                  << "_tmp_x.tlh";
        // Linux allows a backslash inside a name, but it is replaced like the slash.
        QTest::newRow("barra invertida") << "..\\x"
                                         << ".._x.tlh";
        QTest::newRow("acentos") << "paisaje ñ"
                                 << "paisaje ñ.tlh";
    }
    void elNombreNoSaleDeLaCarpeta() {
        QFETCH(QString, nombre);
        QFETCH(QString, archivo);
        QTemporaryDir raiz;
        // The records' folder is one level inside the test's own, so a name that climbed out would
        // leave its file where the test can see it.
        const QString carpeta = raiz.filePath("registros");
        QVERIFY(QDir().mkdir(carpeta));
        TablaMejores t;
        const ResultadoTiempos r = CargaTiempos(Ruta(carpeta), nombre.toStdString(), t);
        QVERIFY(r.Correcto());
        QCOMPARE(QString::fromStdString(r.archivo), carpeta + "/" + archivo);
        QCOMPARE(Contenido(carpeta), QStringList{archivo});
        // The folder above still holds just the records' folder, so "../fuera" put nothing there.
        QCOMPARE(Contenido(raiz.path()), QStringList{"registros"});
        QCOMPARE(LeeArchivo(carpeta + "/" + archivo), TablaCon({}));
    }
};

// Runs the tests without a graphical application, so no display is needed.
QTEST_GUILESS_MAIN(TstRegistrosNucleo)
#include "tst_registros_nucleo.moc"
