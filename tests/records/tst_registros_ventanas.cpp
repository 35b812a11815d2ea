// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Record entry and the best-times window, driven as a player would: the name dialog, the table and the
// messages about files that can't be used.
#include "comun/controles_disenados.h"
#include "comun/modales.h"
#include "fakes/avisos_falsos.h"
#include "frm_ingresa_nombre.h"
#include "frm_mejores.h"
#include "frm_tiempo.h"
#include "registra_tiempos.h"
#include "registros_prueba.h"
#include "responde_record.h"
#include "windows1252.h"

#include <QAccessible>
#include <QClipboard>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace teselario;

namespace {

// What the best-times window showed while it was up.
struct VistaMejores {
    bool abierta = false;
    QString titulo;
    QString imagen;
    QStringList lineas;
    bool listaConFoco = false;
    // The list's current line, and whether it is selected too: what a screen reader reads first.
    QString actual;
    // Starts false and is set from isSelected(), because in a list widget the current item and the
    // selected item are separate states.
    bool actualElegida = false;
    bool paso = false;
    bool negrita = false;
    QColor color;
};

// Copies everything out as values while the window is up. The tests compare the result after the
// modal call has returned, when the window's labels and items can no longer be relied on.
VistaMejores Mira(frmMejores* w) {
    VistaMejores v;
    v.abierta = true;
    v.titulo = w->windowTitle();
    v.imagen = w->lblNombreImagen->text();
    // Rows are taken from top to bottom as displayed, so lineas can differ in order from the
    // records in the file.
    for (int i = 0; i < w->lstMejores->count(); ++i) v.lineas << w->lstMejores->item(i)->text();
    // QWidget::focusWidget() gives the child that holds the focus inside this window. It doesn't
    // need the window to be the active one, so the check holds on a desktop that never activates
    // it.
    v.listaConFoco = w->focusWidget() == w->lstMejores;
    if (const QListWidgetItem* a = w->lstMejores->currentItem()) {
        v.actual = a->text();
        v.actualElegida = a->isSelected();
    }
    // QFontInfo describes the font that was really matched. The QFont alone would only repeat what
    // was asked for, even if a proportional font had been substituted.
    v.paso = QFontInfo(w->lstMejores->font()).fixedPitch();
    v.negrita = w->lblNombreImagen->font().bold();
    v.color = w->lblNombreImagen->palette().color(QPalette::WindowText);
    return v;
}

// A game that has made n single moves: the tile left of the corner, to and fro.
void JuegaMovidas(Definiciones& d, long n) {
    // With n at 0 the game is left untouched. From a gap at 29 the moves alternate 28 to 29 and 29
    // to 28, so an even n ends on the starting board and an odd one leaves the gap at 28. The gap
    // must be on one of those two squares when this is called.
    for (long i = 0; i < n; ++i) {
        const Movida ida{28, 29}, vuelta{29, 28};
        // Each move is really played, so the game's own counter goes up. A refusal ends the whole
        // program through qFatal, since carrying on would leave a count the callers don't expect.
        if (!d.partida.Juega(Libre(d.partida.Tablero()) == 29 ? ida : vuelta))
            qFatal("the game refused a move");
    }
}

// Looks at the best-times window when it opens, then closes it with Enter.
void MiraYCierraMejores(VistaMejores& v) {
    // This must be called before whatever opens the window, because that call does not come back
    // until the window is closed. The callback writes through a reference, so v has to outlive the
    // window.
    AlAbrirse<frmMejores>([&v](frmMejores* w) {
        // The look comes before the key press, as Enter closes the window.
        v = Mira(w);
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    });
}

// Builds the expected row with the game's own LeeRegistro and LineaLista. Comparisons against it
// therefore check which records appear and in what order, while the column layout is pinned by the
// literal rows in the tests. Only a bare pointer is passed on, so the array must hold a whole
// 33-byte record.
QString Linea(const QByteArray& registro) {
    return QString::fromStdString(DecodificaWindows1252(LineaLista(LeeRegistro(registro.constData()))));
}

bool QuedanVentanas() {
    // topLevelWidgets() lists hidden windows too, so a window that was merely hidden and never
    // destroyed still counts as left behind.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmMejores*>(w) || qobject_cast<frmIngresaNombre*>(w)) return true;
    return false;
}

// A failed QVERIFY here returns from this helper only; the calling test is marked as failed but
// goes on running.
void FijaHora(const QString& ruta, const QDateTime& hora) {
    QFile f(ruta);
    // Setting a file's time needs an open file. ReadWrite does not truncate, so the contents stay
    // as they were.
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(hora, QFileDevice::FileModificationTime));
}

// How a row closes the best-times window.
using Cierra = std::function<void(frmMejores*)>;

// What a row puts where the best-times file belongs, given the file's path and another file to point at.
using PonEnSuLugar = std::function<void(const QString& archivo, const QString& ajeno)>;

void PonCarpeta(const QString& archivo, const QString&) {
    QVERIFY(QDir().mkdir(archivo));
}
void PonEnlace(const QString& archivo, const QString& ajeno) {
    // QFile::link takes the target first and the name of the new link second, the reverse of this
    // helper's parameters.
    QVERIFY(QFile::link(ajeno, archivo));
}
void PonTuberia(const QString& archivo, const QString&) {
    // Opening a FIFO for reading in the ordinary way blocks until somebody opens it for writing,
    // so code that opened this name blindly would hang rather than fail.
    QCOMPARE(mkfifo(QFile::encodeName(archivo).constData(), 0644), 0);
}

// What stands under a name, said so a failed comparison reads plainly.
QString QueHay(const QString& ruta) {
    // lstat describes the link itself. With stat, a link to a regular file would be reported as
    // "archivo" and a replaced link would go unnoticed.
    struct stat datos = {};
    // Any failure of lstat counts as nothing there, not just a missing name.
    if (lstat(QFile::encodeName(ruta).constData(), &datos) != 0) return QStringLiteral("nada");
    if (S_ISLNK(datos.st_mode)) return QStringLiteral("enlace");
    if (S_ISFIFO(datos.st_mode)) return QStringLiteral("tubería");
    // An empty folder has its own wording, so a file written inside the folder makes the
    // comparison fail.
    if (S_ISDIR(datos.st_mode))
        return Contenido(ruta).isEmpty() ? QStringLiteral("carpeta vacía")
                                         : QStringLiteral("carpeta con algo");
    return S_ISREG(datos.st_mode) ? QStringLiteral("archivo") : QStringLiteral("otra cosa");
}

} // namespace

// QTest columns need their types known to the meta-type system. The declarations have to stand
// outside the unnamed namespace and before the first addColumn that uses the type.
Q_DECLARE_METATYPE(Cierra)
Q_DECLARE_METATYPE(PonEnSuLugar)

class TstRegistrosVentanas : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> raiz;
    // Stands for the folder the game is installed in. It is handed over as DirectorioPrograma, and
    // several tests check that nothing but the table ends up in it.
    QString programa;
    QString archivo;
    // Shared by all the tests but replaced in init(), so the moves played in one row never count
    // in the next.
    Definiciones d;
    // Keeps the messages instead of showing them, which lets a test count and read them without a
    // message box to dismiss.
    AvisosFalsos avisos;

private slots:
    // QTest runs this before every test function and again before every data row, so each row
    // starts with an empty program folder and no best-times file.
    void init() {
        // Assigning the new folder destroys the previous QTemporaryDir, which deletes its
        // directory from disk.
        raiz = std::make_unique<QTemporaryDir>();
        programa = raiz->filePath("programa");
        QVERIFY(QDir().mkdir(programa));
        archivo = programa + "/default.tlh";
        // Whatever falls back to the player's data folder stays inside the test's folder.
        qputenv("XDG_DATA_HOME", raiz->filePath("datos").toLocal8Bit());
        // A fresh Definiciones also brings a fresh game, with no moves made.
        d = Definiciones{};
        d.DirectorioPrograma = programa.toStdString();
        d.NombreImagen = "default";
        // Besides the stored messages, this clears the question count and the alPreguntar
        // callback, which holds references to the locals of the test that set it.
        avisos = AvisosFalsos{};
    }

    void cleanup() {
        // Tests that expect no window leave an AlAbrirse callback waiting, with references to
        // locals that no longer exist. It must not fire on a window of the next test.
        CancelaSondeos();
        // One test takes away write permission on this folder. Files in a folder without it can't
        // be deleted, so it is given back before the temporary directory is removed.
        chmod(programa.toLocal8Bit().constData(), 0755);
        QVERIFY(!QuedanVentanas());
    }

    void verSinArchivoCreaDiezDefectos() {
        Vigia vigia;
        VistaMejores v;
        // The callback is armed first; the next call shows the window and returns after it has
        // been closed.
        MiraYCierraMejores(v);
        MuestraMejores(nullptr, d, avisos);
        QVERIFY(!vigia.vencido);
        QVERIFY(v.abierta);
        QCOMPARE(v.titulo, QStringLiteral("Mejores Tiempos"));
        QCOMPARE(v.imagen, QStringLiteral("default"));
        // The literal pins the layout: 7 characters of time, 2 spaces, 11 of name and 15 blanks
        // make 35. The blanks also cover the moves column, which is empty for a default record.
        QCOMPARE(v.lineas, QStringList(10, QStringLiteral("9:59:59  Desconocido               ")));
        for (const QString& l : v.lineas) QCOMPARE(l.size(), 35);
        QVERIFY(v.listaConFoco);
        QVERIFY(v.paso);
        QVERIFY(v.negrita);
        QCOMPARE(v.color, QColor(0, 0, 128));
        // Merely looking at the table creates the file, with all ten records at their defaults.
        QCOMPARE(LeeArchivo(archivo), TablaCon({}));
        QVERIFY(avisos.mostrados.isEmpty());
    }

    // Each row carries the action itself as a function, so one test body serves the keys, the
    // button and the window's close box.
    void laVentanaSeCierraDeCuatroManeras_data() {
        QTest::addColumn<Cierra>("cierra");
        QTest::newRow("Enter") << Cierra(
            [](frmMejores* w) { QTest::keyClick(w->focusWidget(), Qt::Key_Return); });
        QTest::newRow("Esc") << Cierra(
            [](frmMejores* w) { QTest::keyClick(w->focusWidget(), Qt::Key_Escape); });
        QTest::newRow("Aceptar") << Cierra(
            [](frmMejores* w) { QTest::mouseClick(w->cmdAceptar, Qt::LeftButton); });
        // close() stands in for the title bar's box: it sends the window a close event without
        // passing through a key or a button.
        QTest::newRow("caja de cierre") << Cierra([](frmMejores* w) { w->close(); });
    }
    void laVentanaSeCierraDeCuatroManeras() {
        QFETCH(Cierra, cierra);
        Vigia vigia;
        bool abierta = false;
        AlAbrirse<frmMejores>([&](frmMejores* w) {
            // Without this flag the test would also pass if the window never opened, since nothing
            // else here depends on having seen it.
            abierta = true;
            cierra(w);
        });
        MuestraMejores(nullptr, d, avisos);
        QVERIFY(abierta);
        QVERIFY(!vigia.vencido);
    }

    // "registros" holds the records in file order, and "orden" gives, for each displayed row, the
    // index of the record expected there. In the row "mayúsculas", {3, 1, 2, 0} means Zoe first
    // for her better time, then ana, Beto and Luis, who share 0:05:00.
    void laListaVaEnElOrdenDeLaTabla_data() {
        QTest::addColumn<QList<QByteArray>>("registros");
        QTest::addColumn<QList<int>>("orden");
        // Two-digit hours rank by their durations, as the table ranks them, not as the text sorts.
        QTest::newRow("horas de dos cifras")
            << QList<QByteArray>{Registro("A", "0:01:00", "1"),  Registro("B", "0:05:00", "2"),
                                 Registro("C", "1:00:00", "3"),  Registro("D", "10:00:00", "4"),
                                 Registro("E", "12:00:00", "5"), Registro("F", "99:59:59", "6")}
            << QList<int>{0, 1, 2, 3, 4, 5};
        // The better slot does not decide the order of equal times: the names do, whatever their case.
        QTest::newRow("mayúsculas") << QList<QByteArray>{Registro("Luis", "0:05:00", "40"),
                                                         Registro("ana", "0:05:00", "41"),
                                                         Registro("Beto", "0:05:00", "42"),
                                                         Registro("Zoe", "0:03:00", "9")}
                                    << QList<int>{3, 1, 2, 0};
        // Accented vowels rank with their plain letters, while Ñ stands between N and O. So Íñigo
        // goes before Ivan because n precedes v, nora before Ñandú, Ñandú before Oscar, and Ülla
        // before Uva because l precedes v.
        QTest::newRow("acentos y eñe") << QList<QByteArray>{Registro("zz", "0:02:00", "1"),
                                                            Registro("\xDClla", "0:02:00", "2"),
                                                            Registro("\xD1"
                                                                     "and\xFA",
                                                                     "0:02:00", "3"),
                                                            Registro("\xCD\xF1igo", "0:02:00", "4"),
                                                            Registro("Oscar", "0:02:00", "5"),
                                                            Registro("nora", "0:02:00", "6"),
                                                            Registro("Ivan", "0:02:00", "7"),
                                                            Registro("Uva", "0:02:00", "8")}
                                       << QList<int>{3, 6, 5, 2, 4, 1, 7, 0};
        // Compared as text, "10:00:00" would come before "9:00:00". By duration Ana's nine hours
        // go first, and then the two equal times are ordered by name: Nube, Ñu.
        QTest::newRow("diez horas entre nombres")
            << QList<QByteArray>{Registro("\xD1u", "10:00:00", "1"), Registro("Nube", "10:00:00", "2"),
                                 Registro("Ana", "9:00:00", "3")}
            << QList<int>{2, 1, 0};
    }
    void laListaVaEnElOrdenDeLaTabla() {
        QFETCH(QList<QByteArray>, registros);
        QFETCH(QList<int>, orden);
        QVERIFY(EscribeArchivo(archivo, TablaCon(registros)));
        Vigia vigia;
        VistaMejores v;
        MiraYCierraMejores(v);
        MuestraMejores(nullptr, d, avisos);
        QStringList esperadas;
        // The remaining rows up to ten must be default records. They go last even below longer
        // times: in the first data row 99:59:59 is still listed above the defaults, which show
        // 9:59:59.
        for (int i : orden) esperadas << Linea(registros[i]);
        while (esperadas.size() < 10) esperadas << Linea(RegistroDefecto());
        QCOMPARE(v.lineas, esperadas);
    }

    // The layouts hold in the designed font: no control is moved or widened, and no text is cut short.
    void losControlesSonComoSeDisenaron() {
        // Six digits are the most a game's count reaches in the table's five-character column and beyond.
        JuegaMovidas(d, 123450);
        // The moves are played before the window is built, since its label is read straight away
        // with no event loop run in between.
        frmTiempo tiempo(d, nullptr);
        QCOMPARE(tiempo.lblMovimientos->text(), QStringLiteral("123450"));
        // RevisaControles returns a text describing what does not match, and an empty one when
        // everything does. The text is passed to QVERIFY2 so that a failure names the control.
        QString fallos = RevisaControles({
            {"lblTiempo", tiempo.lblTiempo, {240, 120, 1695, 495}, true},
            {"lblTextoMovim", tiempo.lblTextoMovim, {480, 720, 1095, 255}},
            {"lblMovimientos", tiempo.lblMovimientos, {1560, 720, 615, 255}},
        });
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos));
        QVERIFY(tiempo.lblMovimientos->font().bold());

        frmMejores mejores(d);
        fallos = RevisaControles({
            {"Label4", mejores.Label4, {240, 120, 615, 255}},
            {"lblNombreImagen", mejores.lblNombreImagen, {1080, 120, 2655, 255}},
            {"Label2", mejores.Label2, {240, 480, 615, 255}},
            {"Label1", mejores.Label1, {1200, 480, 615, 255}},
            {"Label3", mejores.Label3, {3360, 480, 735, 255}},
            {"lstMejores", mejores.lstMejores, {120, 720, 3975, 2310}, true},
            {"cmdAceptar", mejores.cmdAceptar, {1560, 3120, 1335, 375}},
        });
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos));

        frmIngresaNombre nombre;
        fallos = RevisaControles({
            {"lblLabels(0)", nombre.lblLabels[0], {105, 360, 1080, 270}},
            {"txtNombre", nombre.txtNombre, {1290, 360, 2325, 345}},
            {"cmdOK", nombre.cmdOK, {1200, 1020, 1140, 390}},
        });
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos));
    }

    // A screen reader names the name box by its label and the list by what it holds.
    void lasCajasSeLeenConSuNombre() {
        frmIngresaNombre nombre;
        // The query is made on the widget without showing its window, so the name has to be in
        // place once the constructor has finished.
        QAccessibleInterface* caja = QAccessible::queryAccessibleInterface(nombre.txtNombre);
        QVERIFY(caja);
        QCOMPARE(caja->role(), QAccessible::EditableText);
        QCOMPARE(caja->text(QAccessible::Name), QStringLiteral("Nombre:"));
        frmMejores mejores(d);
        QAccessibleInterface* lista = QAccessible::queryAccessibleInterface(mejores.lstMejores);
        QVERIFY(lista);
        QCOMPARE(lista->text(QAccessible::Name), QStringLiteral("Mejores tiempos"));
    }

    // Names of capitals with accents and tildes are shown whole: every row leaves room above the text for
    // what rises over the font's ascent, and the ten rows still fit the box without a scroll bar.
    void losAcentosDeLasMayusculasSeVenEnteros() {
        // All ten slots are filled, with times from 0:00:20 to 0:00:29, so no default row without
        // accents takes up space. The names alternate between capitals only and mixed case.
        QList<QByteArray> registros;
        for (int i = 0; i < 10; ++i)
            registros << Registro(
                QByteArray::fromStdString(CodificaWindows1252(i % 2 ? "ÚLTIMO ÑANDÚ" : "Ángel Ñúñez")),
                "0:00:2" + QByteArray::number(i), "404");
        QVERIFY(EscribeArchivo(archivo, TablaCon(registros)));
        frmMejores mejores(d);
        mejores.show();
        // Row rectangles and the visibility of the scroll bar mean something only once the window
        // has been laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(&mejores));
        QListWidget* lista = mejores.lstMejores;
        const QFontMetrics medida(lista->font());
        // The rectangle is relative to the baseline, so its top is negative: it says how far the
        // highest accent rises above the line the letters stand on.
        const QRect acentos = medida.boundingRect(QStringLiteral("ÁÉÍÓÚÑÜ"));
        QCOMPARE(lista->count(), 10);
        QVERIFY(!lista->verticalScrollBar()->isVisible());
        for (int i = 0; i < lista->count(); ++i) {
            const QRect fila = lista->visualItemRect(lista->item(i));
            QVERIFY(fila.bottom() < lista->viewport()->height());
            // Where the text's baseline falls in the row, as the row aligns it.
            const int alineacion = lista->item(i)->textAlignment();
            // QRect::bottom() is the last pixel inside, hence the + 1. Take a row from 0 to 19,
            // ascent 12, descent 4 and accents rising 15. Aligned to the bottom, the baseline is
            // 19 + 1 - 4 = 16 and the accents start at 1, inside the row. Centred, it is 9 + 4 =
            // 13 and they start at -2, cut off.
            const int linea = alineacion & Qt::AlignBottom
                                  ? fila.bottom() + 1 - medida.descent()
                                  : fila.center().y() + (medida.ascent() - medida.descent()) / 2;
            QVERIFY2(linea + acentos.top() >= fila.top(),
                     qPrintable(QStringLiteral("fila %1: el acento empieza en %2, la fila en %3")
                                    .arg(i)
                                    .arg(linea + acentos.top())
                                    .arg(fila.top())));
            // Guards the other edge, so that room for accents isn't gained by pushing the tails of
            // the letters out of the row. For bottom-aligned text the two sides are equal by
            // construction.
            QVERIFY(linea + medida.descent() <= fila.bottom() + 1);
        }
    }

    // A file that already has its ten records must come through a viewing with the same bytes and
    // the same modification time.
    void verNoTocaUnArchivoDeDiezRegistros() {
        // The literal is split because a hexadecimal escape takes every hex digit that follows it:
        // written in one piece, the "e" of "ez" would become part of \xF1.
        QByteArray bytes = TablaCon({Registro("N\xFA\xF1"
                                              "ez",
                                              "0:05:00", "40")});
        // Offset 300 falls in the tenth record, which starts at 9 * 33 = 297. That slot holds a
        // default record, so the row checked below is not the damaged one.
        bytes[300] = '\x81'; // a byte that names no character must not break the columns
        QVERIFY(EscribeArchivo(archivo, bytes));
        // Two days back is far enough for any rewrite to show in the modification time, even one
        // that puts back identical bytes.
        const QDateTime hora = QDateTime::currentDateTime().addDays(-2);
        FijaHora(archivo, hora);
        Vigia vigia;
        VistaMejores v;
        MiraYCierraMejores(v);
        MuestraMejores(nullptr, d, avisos);
        QVERIFY(v.abierta);
        // The moves are aligned to the right edge: 7 + 2 + 5 characters, 19 blanks and the two
        // digits of 40 make 35.
        QVERIFY(v.lineas.contains(QStringLiteral("0:05:00  Núñez"
                                                 "                   40")));
        for (const QString& l : v.lineas) QCOMPARE(l.size(), 35);
        QCOMPARE(LeeArchivo(archivo), bytes);
        QCOMPARE(QFileInfo(archivo).lastModified(), hora);
    }

    // "escrito" is what the player types and "nombre" the bytes expected in the file;
    // "movimientos" is the number of moves really played and "movim" the text stored for them.
    void unRecordPideElNombreYSeGuarda_data() {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QByteArray>("nombre");
        QTest::addColumn<QByteArray>("tiempo");
        QTest::addColumn<int>("movimientos");
        QTest::addColumn<QByteArray>("movim");
        QTest::newRow("con eñe") << "Núñez"
                                 << QByteArray("N\xFA\xF1"
                                               "ez")
                                 << QByteArray("0:07:30") << 214 << QByteArray("214");
        // Of the 25 letters typed, the 20 that fit the name field are stored.
        QTest::newRow("25 letras") << "abcdefghijklmnopqrstuvwxy" << QByteArray("abcdefghijklmnopqrst")
                                   << QByteArray("1:02:03") << 153 << QByteArray("153");
        QTest::newRow("vacío, partida ya resuelta")
            << "" << QByteArray() << QByteArray("0:00:00") << 0 << QByteArray("0");
        // The box takes nothing it can't store, so nothing reaches the file as "?".
        QTest::newRow("lo que no cabe no entra") << "Núñez Łódź € 日本"
                                                 << QByteArray("N\xFA\xF1"
                                                               "ez \xF3"
                                                               "d \x80 ")
                                                 << QByteArray("0:07:30") << 5 << QByteArray("5");
        QTest::newRow("nada que quepa")
            << "日本" << QByteArray() << QByteArray("0:07:30") << 5 << QByteArray("5");
        // The letter and its combining accent arrive as two characters and are stored as the
        // single byte \xE9.
        QTest::newRow("acento combinado") << QString("Jose") + QChar(0x301) << QByteArray("Jos\xE9")
                                          << QByteArray("0:07:30") << 5 << QByteArray("5");
        // The moves column has five characters, so 123456 is stored as 99999 and not cut down to
        // its first digits.
        QTest::newRow("seis cifras") << "Ana" << QByteArray("Ana") << QByteArray("2:00:00") << 123456
                                     << QByteArray("99999");
        // Ten hours are longer than the 9:59:59 of a default record, and still the record takes
        // the first slot, because a default gives way to any real time.
        QTest::newRow("diez horas") << "Ana" << QByteArray("Ana") << QByteArray("10:00:00") << 7
                                    << QByteArray("7");
    }
    void unRecordPideElNombreYSeGuarda() {
        QFETCH(QString, escrito);
        QFETCH(QByteArray, nombre);
        QFETCH(QByteArray, tiempo);
        QFETCH(int, movimientos);
        QFETCH(QByteArray, movim);
        // The count of moves reaches the record through d, whereas the time is handed over as
        // text. That is why the moves must be played before RegistraTiempos is called.
        JuegaMovidas(d, movimientos);
        Vigia vigia;
        // Arms the answers for both windows. The fields of visto are filled in while
        // RegistraTiempos runs and are read once it is back.
        const auto visto = RespondeRecord(escrito);
        RegistraTiempos(nullptr, d, avisos, tiempo.toStdString());
        QVERIFY(!vigia.vencido);
        QVERIFY(visto->pidioNombre);
        QCOMPARE(visto->tituloNombre, QStringLiteral("Nuevo Récord"));
        QVERIFY(visto->nombreVacioAlAbrir);
        QVERIFY(visto->focoEnNombre);
        const QByteArray registro = Registro(nombre, tiempo, movim);
        // The whole file is compared: the new record is in the first slot and the rest are
        // defaults. No file existed beforehand, so it is created on the way.
        QCOMPARE(LeeArchivo(archivo), TablaCon({registro}));
        QVERIFY(visto->mostroTabla);
        QCOMPARE(visto->tituloTabla, QStringLiteral("Mejores Tiempos"));
        QVERIFY(visto->lineas.contains(Linea(registro)));
        QVERIFY(avisos.mostrados.isEmpty());
    }

    // Ten records take 330 bytes, and a tail of 70 makes 400. What follows the tenth record is not
    // part of the table and has to survive the save unchanged.
    void elEjemploEntraEnElLugarUno_data() {
        QTest::addColumn<QByteArray>("cola");
        QTest::newRow("diez registros justos") << QByteArray();
        QTest::newRow("400 bytes") << QByteArray(70, '\xA7');
    }
    void elEjemploEntraEnElLugarUno() {
        QFETCH(QByteArray, cola);
        const QByteArray a = Registro("A", "0:05:00", "100"), b = Registro("B", "0:07:30", "101"),
                         c = Registro("C", "0:07:30", "102"), e = Registro("D", "0:09:00", "103");
        // The new 0:07:30 ties with B and C. In the file it goes ahead of both, into the slot
        // after A; they and D move down one, and a default drops off the end.
        QVERIFY(EscribeArchivo(archivo, TablaCon({a, b, c, e}) + cola));
        JuegaMovidas(d, 214);
        Vigia vigia;
        VistaMejores v;
        AlAbrirse<frmIngresaNombre>([&](frmIngresaNombre* n) {
            // The look at the table is armed from inside the name dialog, before Enter is pressed,
            // because Enter leads on to the best-times window.
            MiraYCierraMejores(v);
            QTest::keyClicks(n->txtNombre, "Nuevo");
            QTest::keyClick(n->txtNombre, Qt::Key_Enter);
        });
        RegistraTiempos(nullptr, d, avisos, "0:07:30");
        const QByteArray nuevo = Registro("Nuevo", "0:07:30", "214");
        QCOMPARE(LeeArchivo(archivo), TablaCon({a, nuevo, b, c, e}) + cola);
        // Equal times are listed by name, not by their slots.
        QCOMPARE(v.lineas.mid(0, 5), (QStringList{Linea(a), Linea(b), Linea(c), Linea(nuevo), Linea(e)}));
        // The record just made is the line a screen reader reads first, wherever the names put it.
        QCOMPARE(v.actual, Linea(nuevo));
        QVERIFY(v.actualElegida);
    }

    void laCajaDeCierreGuardaLoEscrito_data() {
        QTest::addColumn<QString>("escrito");
        QTest::newRow("Pepe") << "Pepe";
        QTest::newRow("nada") << "";
    }
    void laCajaDeCierreGuardaLoEscrito() {
        QFETCH(QString, escrito);
        Vigia vigia;
        VistaMejores v;
        AlAbrirse<frmIngresaNombre>([&](frmIngresaNombre* n) {
            MiraYCierraMejores(v);
            QTest::keyClicks(n->txtNombre, escrito);
            // Closing the dialog is not a way to cancel: the record is kept under whatever the box
            // holds, even an empty name.
            n->close();
        });
        JuegaMovidas(d, 31);
        RegistraTiempos(nullptr, d, avisos, "0:01:00");
        QVERIFY(!vigia.vencido);
        QCOMPARE(LeeArchivo(archivo), TablaCon({Registro(escrito.toLatin1(), "0:01:00", "31")}));
        QVERIFY(v.abierta);
    }

    // The box starts with "antes" and its cursor at "cursor"; "entrada" is then typed or pasted,
    // and "queda" is the text that must remain.
    void elNombreSoloAdmiteLoQueCabe_data() {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("pegado");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("queda");
        // Five letters longer than the 20 the box holds.
        const QString veinticinco = QStringLiteral("abcdefghijklmnopqrstuvwxy");
        QTest::newRow("tecleado, fuera del juego") << "" << 0 << false << "Núñez Łódź € 日本"
                                                   << "Núñez ód € ";
        QTest::newRow("pegado, fuera del juego") << "" << 0 << true << "Núñez Łódź € 日本"
                                                 << "Núñez ód € ";
        QTest::newRow("tecleado, 25 letras") << "" << 0 << false << veinticinco << veinticinco.left(20);
        QTest::newRow("pegado, 25 letras") << "" << 0 << true << veinticinco << veinticinco.left(20);
        // What does not fit is the end of what was pasted; the name around it stays.
        QTest::newRow("pegado en medio")
            << "Ana" << 1 << true << QString(20, 'x') << "A" + QString(17, 'x') + "na";
        // Characters that can't be stored are dropped before the room is counted. "Ana" takes 3
        // places and " Pérez" 6, which leaves 11 of the 20 for the letters that follow.
        QTest::newRow("pegado, lo que cabe entra aunque sobre")
            << "Ana" << 3 << true << "日本 Pérez" + veinticinco << "Ana Pérez" + veinticinco.left(11);
        QTest::newRow("tecleado, acento combinado")
            << "" << 0 << false << QString("Jose") + QChar(0x301) << "José";
        // A character outside the basic plane is two QChars in a QString; both halves must go,
        // leaving no stray one between the letters.
        QTest::newRow("pegado, fuera del plano básico") << "" << 0 << true << "a😀b"
                                                        << "ab";
        QTest::newRow("pegado, caracteres de control") << "" << 0 << true << "a\tb\nc\x7F"
                                                       << "abc";
        // The set's own letters above Latin-1 are kept; the codes it leaves unused are not characters.
        QTest::newRow("pegado, la zona 80")
            << "" << 0 << true << QString("€Šœ™Ÿ") + QChar(0x81) + QChar(0x9D) << "€Šœ™Ÿ";
    }
    void elNombreSoloAdmiteLoQueCabe() {
        QFETCH(QString, antes);
        QFETCH(int, cursor);
        QFETCH(bool, pegado);
        QFETCH(QString, entrada);
        QFETCH(QString, queda);
        frmIngresaNombre n;
        n.show();
        QVERIFY(QTest::qWaitForWindowExposed(&n));
        n.txtNombre->setText(antes);
        // setText moves the cursor to the end, so the position has to be set after it.
        n.txtNombre->setCursorPosition(cursor);
        if (pegado) {
            // Goes through the real clipboard and the paste shortcut, so that the box receives the
            // text all at once and not key by key.
            QGuiApplication::clipboard()->setText(entrada);
            QTest::keyClick(n.txtNombre, Qt::Key_V, Qt::ControlModifier);
        } else {
            // QTest::keyClicks reduces each character to Latin-1 and could not type letters such
            // as Ł or 日, which these rows need.
            Teclea(n.txtNombre, entrada);
        }
        QCOMPARE(n.txtNombre->text(), queda);
    }

    void escNoHaceNadaEnElNombre() {
        Vigia vigia;
        bool sigueAbierto = false;
        AlAbrirse<frmIngresaNombre>([&](frmIngresaNombre* n) {
            QTest::keyClicks(n->txtNombre, "Ana");
            QTest::keyClick(n->txtNombre, Qt::Key_Escape);
            // The look is put off so that a closing set in motion by Esc has time to happen. The
            // timer belongs to n and dies with it, which leaves sigueAbierto false if the dialog
            // went away. n is captured by value because the outer callback, whose parameter it is,
            // has returned by then.
            QTimer::singleShot(50, n, [&, n] {
                sigueAbierto = n->isVisible();
                AlAbrirse<frmMejores>([](frmMejores* w) { w->close(); });
                QTest::keyClick(n->txtNombre, Qt::Key_Return);
            });
        });
        RegistraTiempos(nullptr, d, avisos, "0:01:00");
        QVERIFY(!vigia.vencido);
        QVERIFY(sigueAbierto);
        // 33 bytes are one record: only the first slot is looked at.
        QCOMPARE(LeeArchivo(archivo).left(33), Registro("Ana", "0:01:00", "0"));
    }

    void unTiempoQueNoEntraNoHaceNada() {
        QList<QByteArray> diez;
        // The times run from 0:00:10 to 0:00:19, so the 0:00:20 registered below is slower than
        // every one of them.
        for (int i = 0; i < 10; ++i) diez << Registro("R", "0:00:1" + QByteArray::number(i), "10");
        QVERIFY(EscribeArchivo(archivo, TablaCon(diez)));
        const QDateTime hora = QDateTime::currentDateTime().addDays(-2);
        FijaHora(archivo, hora);
        bool aparecio = false;
        // Matches any dialog, not just the two of the game. Hiding it ends its modal loop, so an
        // unexpected window makes the test fail rather than hang.
        AlAbrirse<QDialog>([&](QDialog* w) {
            aparecio = true;
            w->hide();
        });
        RegistraTiempos(nullptr, d, avisos, "0:00:20");
        QVERIFY(!aparecio);
        QCOMPARE(LeeArchivo(archivo), TablaCon(diez));
        QCOMPARE(QFileInfo(archivo).lastModified(), hora);
        QVERIFY(avisos.mostrados.isEmpty());
    }

    // "pon" puts the obstacle in place, "queda" is what must still stand there afterwards in the
    // words of QueHay, and "registrar" chooses between recording a time and just viewing the
    // table.
    void loQueNoEsArchivoComunSeNombra_data() {
        QTest::addColumn<PonEnSuLugar>("pon");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<bool>("registrar");
        QTest::addColumn<QString>("dice");
        QTest::newRow("carpeta, ver")
            << PonEnSuLugar(PonCarpeta) << "carpeta vacía" << false << "Es una carpeta, no un archivo común.";
        QTest::newRow("carpeta, registrar")
            << PonEnSuLugar(PonCarpeta) << "carpeta vacía" << true << "Es una carpeta, no un archivo común.";
        QTest::newRow("enlace, ver") << PonEnSuLugar(PonEnlace) << "enlace" << false
                                     << "Es un enlace simbólico, no un archivo común.";
        QTest::newRow("enlace, registrar")
            << PonEnSuLugar(PonEnlace) << "enlace" << true << "Es un enlace simbólico, no un archivo común.";
        QTest::newRow("tubería, registrar")
            << PonEnSuLugar(PonTuberia) << "tubería" << true << "Es una tubería (FIFO), no un archivo común.";
    }
    // Nothing shown as a table, nothing read through the name, nothing written over it.
    void loQueNoEsArchivoComunSeNombra() {
        QFETCH(PonEnSuLugar, pon);
        QFETCH(QString, queda);
        QFETCH(bool, registrar);
        QFETCH(QString, dice);
        const QString ajeno = raiz->filePath("ajeno");
        // The link's target is a well-formed table with an excellent time. If the link were
        // followed, it could be displayed like any other table, so the refusal has to come from
        // the link itself.
        const QByteArray secreto = TablaCon({Registro("root:x:0:0", "0:00:01", "1")});
        QVERIFY(EscribeArchivo(ajeno, secreto));
        pon(archivo, ajeno);
        // A QVERIFY that fails inside pon() returns from that helper only, so the test has to stop
        // here by itself.
        if (QTest::currentTestFailed()) return;
        bool aparecio = false;
        AlAbrirse<QDialog>([&](QDialog* w) {
            aparecio = true;
            w->hide();
        });
        if (registrar)
            RegistraTiempos(nullptr, d, avisos, "0:01:00");
        else
            MuestraMejores(nullptr, d, avisos);
        QVERIFY(!aparecio);
        QCOMPARE(avisos.mostrados.size(), 1);
        const QString texto = avisos.mostrados[0].texto;
        QVERIFY2(texto.contains(archivo), qPrintable(texto));
        QVERIFY2(texto.contains(dice), qPrintable(texto));
        // A game that ends on a file that can't be read may have earned a place that is now lost.
        QCOMPARE(texto.contains(QStringLiteral("El récord no se ha guardado.")), registrar);
        QCOMPARE(avisos.mostrados[0].icono, QMessageBox::Warning);
        QCOMPARE(QueHay(archivo), queda);
        QCOMPARE(LeeArchivo(ajeno), secreto);
        // The folder holds just the obstacle: no temporary or substitute file was left beside it.
        QCOMPARE(Contenido(programa), QStringList{"default.tlh"});
    }

    void unArchivoDeSoloLecturaNoPierdeNada_data() {
        QTest::addColumn<int>("registros");
        QTest::addColumn<bool>("pideNombre");
        // Asking a name for a record that can't be kept would be pointless: a short file can't even be
        // completed, and a whole one is looked at before the name is asked.
        QTest::newRow("diez registros") << 10 << false;
        QTest::newRow("archivo corto") << 2 << false;
    }
    void unArchivoDeSoloLecturaNoPierdeNada() {
        QFETCH(int, registros);
        QFETCH(bool, pideNombre);
        QByteArray bytes;
        // Every record is at 0:30:00, so the 0:10:00 registered below would earn a place. Two
        // records make 66 bytes, a file that would first have to be completed to ten.
        for (int i = 0; i < registros; ++i) bytes += Registro("Ana", "0:30:00", "10");
        QVERIFY(EscribeArchivo(archivo, bytes));
        QVERIFY(QFile::setPermissions(archivo, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        Vigia vigia;
        const auto visto = RespondeRecord("Luis", 500);
        RegistraTiempos(nullptr, d, avisos, "0:10:00");
        // Gives a window that opens late the chance to appear before the test concludes that none
        // did.
        QTest::qWait(50);
        QVERIFY(!vigia.vencido);
        QCOMPARE(visto->pidioNombre, pideNombre);
        QVERIFY(!visto->mostroTabla);
        QCOMPARE(avisos.mostrados.size(), 1);
        const QString texto = avisos.mostrados[0].texto;
        QVERIFY2(texto.contains(archivo) && texto.contains(QStringLiteral("solo lectura")) &&
                     texto.contains(QStringLiteral("El récord no se ha guardado")),
                 qPrintable(texto));
        QCOMPARE(LeeArchivo(archivo), bytes);
    }

    // Another copy of the game holds the table when the name has been given: the window goes on being
    // served while the record waits for it, and a record that still can't be stored is offered again
    // rather than dropped.
    void unaTablaRetenidaNoCongelaLaVentana_data() {
        // "sueltaMs" is the delay between giving the name and releasing the table, "esperaMs" how
        // long the record waits for it, "reintenta" the player's answer if asked, and "guarda"
        // whether the record must end up in the file.
        QTest::addColumn<int>("sueltaMs");
        QTest::addColumn<int>("esperaMs");
        QTest::addColumn<bool>("reintenta");
        QTest::addColumn<bool>("guarda");
        // sueltaMs -1: the other copy lets the table go only once the player is asked.
        QTest::newRow("se suelta mientras espera") << 300 << 5000 << false << true;
        QTest::newRow("se suelta y se reintenta") << -1 << 300 << true << true;
        QTest::newRow("se cancela") << -1 << 300 << false << false;
    }
    void unaTablaRetenidaNoCongelaLaVentana() {
        QFETCH(int, sueltaMs);
        QFETCH(int, esperaMs);
        QFETCH(bool, reintenta);
        QFETCH(bool, guarda);
        const QByteArray antes = TablaCon({Registro("Ana", "0:05:00", "3")});
        QVERIFY(EscribeArchivo(archivo, antes));
        // The test plays the other copy itself. flock ties the lock to this opening of the file,
        // so it also shuts out another opening made within the same process.
        int otra = open(QFile::encodeName(archivo).constData(), O_RDONLY);
        QVERIFY(otra >= 0);
        QCOMPARE(flock(otra, LOCK_EX), 0);
        // Closing the descriptor releases the lock. Setting it to -1 makes further calls harmless,
        // as the timer, the question and the scope guard may each call this.
        const auto suelta = [&otra] {
            if (otra >= 0) close(otra);
            otra = -1;
        };
        // A failed check returns early from the test; the guard still releases the table then.
        const auto alFinal = qScopeGuard(suelta);
        // Ticks of the window's own timers between the name and the table's release.
        bool nombreDado = false;
        int latidos = 0;
        QTimer latido;
        connect(&latido, &QTimer::timeout, [&] {
            // Only ticks that fall while the record is waiting count; those during the typing of
            // the name would prove nothing.
            if (nombreDado && otra >= 0) ++latidos;
        });
        latido.start(10);
        AlAbrirse<frmIngresaNombre>([&](frmIngresaNombre* n) {
            Teclea(n->txtNombre, QStringLiteral("Luis"));
            // Set before Enter is pressed, since the wait begins with that key.
            nombreDado = true;
            // With latido as its context the timer can't fire after the test has ended, when
            // suelta and otra no longer exist.
            if (sueltaMs >= 0) QTimer::singleShot(sueltaMs, &latido, suelta);
            QTest::keyClick(n->txtNombre, Qt::Key_Return);
        });
        // Releases the table at the moment the player is asked. A retry then finds it free, while
        // a cancel must leave the file alone even though it could now be written.
        avisos.alPreguntar = [&] {
            suelta();
            return reintenta;
        };
        VistaMejores v;
        MiraYCierraMejores(v);
        Vigia vigia;
        RegistraTiempos(nullptr, d, avisos, "0:01:00", std::chrono::milliseconds(esperaMs));
        QVERIFY(!vigia.vencido);
        // At one tick every 10 ms, a wait of 300 ms has room for about 30. Asking for 3 tolerates
        // a slow machine and still fails if the event loop stood still.
        QVERIFY2(latidos >= 3, qPrintable(QString::number(latidos)));
        QCOMPARE(avisos.preguntas, sueltaMs >= 0 ? 0 : 1);
        // The question itself is kept among the messages, so equal counts mean that nothing else
        // was said.
        QCOMPARE(avisos.mostrados.size(), avisos.preguntas);
        if (avisos.preguntas) {
            const QString texto = avisos.mostrados[0].texto;
            QVERIFY2(texto.contains(archivo) &&
                         texto.contains(
                             QStringLiteral("Otra copia del juego lo está usando y no lo ha soltado.")) &&
                         texto.contains(
                             QStringLiteral("El récord aún no se ha guardado. «Reintentar» lo intenta")),
                     qPrintable(texto));
        }
        QCOMPARE(v.abierta, guarda);
        // Luis's 0:01:00 goes in ahead of Ana's 0:05:00. In the cancelled case the file must be
        // byte for byte what it was.
        QCOMPARE(LeeArchivo(archivo),
                 guarda ? TablaCon({Registro("Luis", "0:01:00", "0"), Registro("Ana", "0:05:00", "3")})
                        : antes);
        if (guarda) QCOMPARE(v.lineas.first(), Linea(Registro("Luis", "0:01:00", "0")));
    }

    // Another copy filled the table with better times while the name was typed: the player is told
    // why the record has no place, and sees the table that beat it.
    void unaTablaLlenaDeMejoresTiemposSeDice() {
        // The table starts with free places, so the record qualifies and the name is asked for.
        QVERIFY(EscribeArchivo(archivo, TablaCon({Registro("Ana", "0:05:00", "3")})));
        QList<QByteArray> diez;
        for (int i = 0; i < 10; ++i)
            diez << Registro("R" + QByteArray::number(i), "0:00:1" + QByteArray::number(i), "10");
        AlAbrirse<frmIngresaNombre>([&](frmIngresaNombre* n) {
            // The table is replaced while the dialog is open, after the record was found worth a
            // place and before it is saved. The ten times, 0:00:10 to 0:00:19, all beat 0:01:00.
            QVERIFY(EscribeArchivo(archivo, TablaCon(diez)));
            Teclea(n->txtNombre, QStringLiteral("Luis"));
            QTest::keyClick(n->txtNombre, Qt::Key_Return);
        });
        VistaMejores v;
        MiraYCierraMejores(v);
        Vigia vigia;
        RegistraTiempos(nullptr, d, avisos, "0:01:00");
        QCOMPARE(avisos.mostrados.size(), 1);
        QCOMPARE(avisos.mostrados[0].texto,
                 QStringLiteral("Mientras escribía su nombre, otra copia del juego guardó en la tabla de "
                                "«default» diez tiempos mejores que 0:01:00.\n\nEl récord ya no tiene lugar "
                                "en ella."));
        QVERIFY(v.abierta);
        QCOMPARE(v.lineas.first(), Linea(diez[0]));
        QCOMPARE(LeeArchivo(archivo), TablaCon(diez));
    }

    // A table of another user's, however open its mode: no name asked, nothing shown as the player's, and
    // the player told whose it is.
    void unaTablaAjenaSeNombraSinPedirNombre() {
        QVERIFY(EscribeArchivo(archivo, TablaCon({Registro("Falso", "0:00:01", "1")})));
        // Open to everyone, so that a refusal can only come from who owns the file and not from
        // its permissions.
        QCOMPARE(chmod(QFile::encodeName(archivo).constData(), 0666), 0);
        if (chown(QFile::encodeName(archivo).constData(), 65534, 65534) != 0)
            QSKIP("solo root puede dar archivos a otro usuario");
        // The expected name depends on the machine: the user database may have no entry for this
        // number, and then the message gives the number. getpwuid returns shared storage, so the
        // name is copied out at once.
        const passwd* pw = getpwuid(65534);
        const QString dueno = pw ? QString::fromLocal8Bit(pw->pw_name) : QStringLiteral("número 65534");
        Vigia vigia;
        const auto visto = RespondeRecord("Luis", 500);
        VistaMejores v;
        MiraYCierraMejores(v);
        // One attempt to record and one to view, in this order: the first message kept belongs to
        // the record and the second to the viewing.
        RegistraTiempos(nullptr, d, avisos, "0:01:00");
        MuestraMejores(nullptr, d, avisos);
        QTest::qWait(50);
        QVERIFY(!visto->pidioNombre);
        QVERIFY(!v.abierta);
        QCOMPARE(avisos.mostrados.size(), 2);
        const QString dice =
            QStringLiteral("El archivo es del usuario «%1», no suyo: el juego no usa una tabla "
                           "ajena.\n\n")
                .arg(dueno);
        // The path, the reason and the lost record are checked as one run of text, which also
        // fixes their order and the line breaks between them.
        QVERIFY2(avisos.mostrados[0].texto.contains(archivo + "\n" + dice + "El récord no se ha guardado."),
                 qPrintable(avisos.mostrados[0].texto));
        QVERIFY2(avisos.mostrados[1].texto.contains(dice), qPrintable(avisos.mostrados[1].texto));
        QCOMPARE(LeeArchivo(archivo), TablaCon({Registro("Falso", "0:00:01", "1")}));
    }

    // Viewing is more lenient than recording: the short file can't be completed on disk, but after
    // the warning the window still opens with what could be read.
    void verUnArchivoCortoDeSoloLecturaAvisaYMuestra() {
        const QByteArray uno = Registro("Ana", "0:30:00", "10");
        QVERIFY(EscribeArchivo(archivo, uno));
        QVERIFY(QFile::setPermissions(archivo, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        Vigia vigia;
        VistaMejores v;
        MiraYCierraMejores(v);
        MuestraMejores(nullptr, d, avisos);
        QCOMPARE(avisos.mostrados.size(), 1);
        QVERIFY(avisos.mostrados[0].texto.contains(QStringLiteral("solo lectura")));
        QVERIFY(v.abierta);
        QCOMPARE(v.lineas.first(), Linea(uno));
        QCOMPARE(LeeArchivo(archivo), uno);
    }

    void sinPermisoEnElProgramaUsaLaCarpetaDeDatos() {
        // Mode 0555 lets the folder be read and entered, but no file can be created in it.
        QCOMPARE(chmod(programa.toLocal8Bit().constData(), 0555), 0);
        Vigia vigia;
        VistaMejores v;
        MiraYCierraMejores(v);
        MuestraMejores(nullptr, d, avisos);
        QVERIFY(v.abierta);
        QVERIFY(avisos.mostrados.isEmpty());
        // init() points XDG_DATA_HOME at the "datos" folder, so this is where the player's own
        // data folder lies during the test. The table is created there without any message.
        QCOMPARE(LeeArchivo(raiz->filePath("datos/teselario/default.tlh")), TablaCon({}));
        QCOMPARE(Contenido(programa), QStringList());
    }
};

QTEST_MAIN(TstRegistrosVentanas)
#include "tst_registros_ventanas.moc"
