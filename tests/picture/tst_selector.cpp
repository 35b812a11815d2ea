// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The picture chooser: where it opens, and a file list that reads whole and in Spanish.
#include "comun/modales.h"
#include "comun/restaura.h"
#include "dlg_abrir.h"
#include "idioma.h"

#include <QAbstractItemDelegate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace teselario;

namespace {

// What the dialog showed, read while it was up.
struct Vista {
    QString carpeta;
    QStringList filas;
    // Gathers each header or cell whose column is narrower than its size hint, separated by "; ".
    // Empty means everything measured fitted, but also that nothing was measured, so check cargada
    // first.
    QString sinCaber;
    bool barraHorizontal = false;
    // Stays false if the list view was not found or its rows did not fill in before the wait ran
    // out.
    bool cargada = false;
};

// An empty cell still gets its separator, so positions stay fixed: a folder without a size reads
// "vacaciones||Carpeta|" and then its date.
QString TextoFila(const QAbstractItemModel& m, int fila, const QModelIndex& raiz) {
    QStringList partes;
    for (int c = 0; c < m.columnCount(raiz); ++c) partes << m.index(fila, c, raiz).data().toString();
    return partes.join(QLatin1Char('|'));
}

// Reads the list once its filas rows are in, each with its type, then closes the dialog, choosing eleccion
// if given.
void MiraYCierra(Vista& v, const QString& eleccion = {}, int filas = 0) {
    // Call this before ShowOpen, which brings up the dialog that the lambda waits for. The lambda
    // holds v by reference, so v must outlive that dialog; eleccion and filas are copied because
    // the arguments may be gone by then.
    AlAbrirse<QFileDialog>([&v, eleccion, filas](QFileDialog* dialogo) {
        // Read before setDirectory below, which would replace the folder the dialog opened in.
        v.carpeta = QDir(dialogo->directory()).absolutePath();
        // The list is read in the pictures folder wherever the dialog opened, so each check stands alone.
        if (filas > 0) dialogo->setDirectory(QDir::home().filePath(QStringLiteral("Pictures")));
        auto* lista = dialogo->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (lista) {
            QAbstractItemModel& m = *lista->model();
            const QModelIndex raiz = lista->rootIndex();
            // The file model fills in from another thread, so qWaitFor keeps the event loop
            // turning until column 2, the type, has text in every row. With filas at 0 an empty
            // list passes at once.
            v.cargada = QTest::qWaitFor([&] {
                if (m.rowCount(raiz) < filas) return false;
                for (int f = 0; f < m.rowCount(raiz); ++f)
                    if (m.index(f, 2, raiz).data().toString().isEmpty()) return false;
                return true;
            });
            // Lets events queued by the last rows run before any width is measured.
            QTest::qWait(50);
            QHeaderView* cabecera = lista->header();
            for (int f = 0; f < m.rowCount(raiz); ++f) v.filas << TextoFila(m, f, raiz);
            for (int c = 0; c < cabecera->count(); ++c) {
                if (cabecera->sectionSize(c) < cabecera->sectionSizeHint(c))
                    v.sinCaber += QStringLiteral("cabecera %1; ").arg(c);
                for (int f = 0; f < m.rowCount(raiz); ++f) {
                    const QModelIndex i = m.index(f, c, raiz);
                    // The delegate measures text with the option's font, so the option takes the
                    // list's own style and font; a bare one could give a different width from what
                    // is drawn.
                    QStyleOptionViewItem opcion;
                    opcion.initFrom(lista);
                    opcion.widget = lista;
                    opcion.font = lista->font();
                    const int ancho = lista->itemDelegateForIndex(i)->sizeHint(opcion, i).width();
                    if (cabecera->sectionSize(c) < ancho)
                        v.sinCaber += i.data().toString() + QStringLiteral("; ");
                }
            }
            // A scroll range above 0 means the columns together are wider than the viewport, even
            // if each one fits its text.
            v.barraHorizontal = lista->horizontalScrollBar()->maximum() > 0;
        }
        if (eleccion.isEmpty()) {
            dialogo->reject();
        } else {
            // As a player would: the whole path typed in the name box, then Enter.
            if (auto* nombre = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                nombre->setText(eleccion);
                QTest::keyClick(nombre, Qt::Key_Return);
            }
        }
    });
}

// Writes a real JPEG whatever the extension, then cuts or pads it to exactly tamano bytes. The
// format is named because ".tlr" tells QImage nothing.
void CreaArchivo(const QString& ruta, qint64 tamano) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QImage imagen(48, 36, QImage::Format_RGB32);
    imagen.fill(Qt::darkCyan);
    imagen.save(ruta, "JPEG");
    QFile f(ruta);
    // ReadWrite keeps the image just saved; WriteOnly alone would empty the file first.
    f.open(QIODevice::ReadWrite);
    f.resize(tamano);
    // Set last, since saving and resizing both change the modification time.
    f.setFileTime(QDateTime(QDate(2026, 12, 3), QTime(14, 5)), QFileDevice::FileModificationTime);
}

} // namespace

class TstSelector : public QObject {
    Q_OBJECT
    QTemporaryDir casa;
    // Every test runs in a home of its own; the player's is back, set or unset, once they are done.
    const Restauracion home = RestauraVariable("HOME");
    const Restauracion configuracion = RestauraVariable("XDG_CONFIG_HOME");

private slots:
    void initTestCase() { HablaEspanol(); }
    // Runs before each test and each data row. The path stays the same throughout;
    // removeRecursively deletes the folder itself too, hence the mkpath.
    void init() {
        QVERIFY(casa.isValid());
        QDir(casa.path()).removeRecursively();
        QDir().mkpath(casa.path());
        qputenv("HOME", casa.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", casa.filePath(QStringLiteral(".config")).toUtf8());
    }
    void cleanup() { CancelaSondeos(); }

    // creada is the folder to make, dirsUsuario the text of user-dirs.dirs and esperada the folder
    // expected, relative to the home. An empty esperada means the home itself.
    void abreEnLaCarpetaDeImagenes_data() {
        QTest::addColumn<QString>("creada");
        QTest::addColumn<QByteArray>("dirsUsuario");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("Pictures") << "Pictures" << QByteArray() << "Pictures";
        QTest::newRow("la del escritorio")
            << "Imágenes" << QByteArray("XDG_PICTURES_DIR=\"$HOME/Imágenes\"\n") << "Imágenes";
        QTest::newRow("ninguna") << "" << QByteArray() << "";
        QTest::newRow("nombrada pero no hecha")
            << "" << QByteArray("XDG_PICTURES_DIR=\"$HOME/Imágenes\"\n") << "";
    }
    void abreEnLaCarpetaDeImagenes() {
        QFETCH(QString, creada);
        QFETCH(QByteArray, dirsUsuario);
        QFETCH(QString, esperada);
        QDir raiz(casa.path());
        if (!creada.isEmpty()) QVERIFY(raiz.mkpath(creada));
        if (!dirsUsuario.isEmpty()) {
            QVERIFY(raiz.mkpath(QStringLiteral(".config")));
            // Closed at the end of this block, so the text is on disk before the dialog opens.
            QFile f(raiz.filePath(QStringLiteral(".config/user-dirs.dirs")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(dirsUsuario);
        }
        Vigia vigia;
        Vista v;
        MiraYCierra(v);
        dlgAbrir selector;
        selector.ShowOpen(nullptr);
        QVERIFY(!vigia.vencido);
        QCOMPARE(v.carpeta, QDir(raiz.filePath(esperada)).absolutePath());
        QVERIFY(selector.FileName().isEmpty());
    }

    void luegoAbreDondeSeEligioLaUltima() {
        QDir raiz(casa.path());
        QVERIFY(raiz.mkpath(QStringLiteral("Pictures")));
        const QString otra = raiz.filePath(QStringLiteral("otra"));
        CreaArchivo(otra + QStringLiteral("/playa.tlr"), 4000);
        Vigia vigia;
        // One selector serves the first three openings, because the last folder is remembered per
        // object.
        dlgAbrir selector;
        Vista primera, segunda, tercera;
        MiraYCierra(primera, otra + QStringLiteral("/playa.tlr"));
        selector.ShowOpen(nullptr);
        QCOMPARE(selector.FileName(), otra + QStringLiteral("/playa.tlr"));
        // Closing without a choice leaves the last folder as it was.
        MiraYCierra(segunda);
        selector.ShowOpen(nullptr);
        QCOMPARE(segunda.carpeta, otra);
        QVERIFY(selector.FileName().isEmpty());
        // A folder removed since is no place to open in.
        QVERIFY(QDir(otra).removeRecursively());
        MiraYCierra(tercera);
        selector.ShowOpen(nullptr);
        QCOMPARE(tercera.carpeta, raiz.filePath(QStringLiteral("Pictures")));
        // Nothing outlives the run: a new program starts from the pictures folder again.
        Vista nueva;
        // Made again so that a missing folder cannot be why the new selector opens in Pictures.
        QVERIFY(raiz.mkpath(QStringLiteral("otra")));
        dlgAbrir otroSelector;
        MiraYCierra(nueva);
        otroSelector.ShowOpen(nullptr);
        QCOMPARE(nueva.carpeta, raiz.filePath(QStringLiteral("Pictures")));
        QVERIFY(!vigia.vencido);
    }

    void laListaSeLeeEnteraYEnEspanol() {
        QDir raiz(casa.path());
        QVERIFY(raiz.mkpath(QStringLiteral("Pictures/vacaciones")));
        CreaArchivo(raiz.filePath(QStringLiteral("Pictures/paisaje.tlr")), 80000);
        Vigia vigia;
        Vista v;
        MiraYCierra(v, {}, 2);
        dlgAbrir selector;
        selector.ShowOpen(nullptr);
        QVERIFY(!vigia.vencido);
        QVERIFY(v.cargada);
        QCOMPARE(v.filas.size(), 2);
        // The date is left out because the folder was made just now. Folders sort before files, so
        // this row comes first.
        QCOMPARE(v.filas[0].section(QLatin1Char('|'), 0, 2), QStringLiteral("vacaciones||Carpeta"));
        // 80000 / 1024 = 78.125, shown with two decimals and a Spanish comma as 78,13.
        QCOMPARE(v.filas[1], QStringLiteral("paisaje.tlr|78,13 KiB|Imagen JPEG|3/12/26 14:05"));
        QVERIFY2(v.sinCaber.isEmpty(), qPrintable(v.sinCaber));
        QVERIFY(!v.barraHorizontal);
    }
};

QTEST_MAIN(TstSelector)
#include "tst_selector.moc"
