// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The splash, the closing screen and the About box as windows.
#include "comun/controles_disenados.h"
#include "comun/modales.h"
#include "fakes/abridor_falso.h"
#include "fakes/almacen_falso.h"
#include "fakes/avisos_falsos.h"
#include "fakes/buscador_falso.h"
#include "fakes/lanzador_falso.h"
#include "frm_about.h"
#include "frm_cerrar.h"
#include "frm_splash.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace teselario;

namespace {

// A window that deletes itself on closing is gone once deferred deletions have run.
bool SeFue(const QPointer<QWidget>& v) {
    // Deletions asked for with deleteLater wait for the event loop, which these tests don't return
    // to between a click and its check, so they are run here by hand. The null test has to come
    // first, since it guards the call to isVisible. A window that is only hidden also counts as
    // gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return v.isNull() || !v->isVisible();
}

// Measures the area left free by panels and docks, not the whole screen, so the centring checks
// that use it follow the desktop's usable space.
QPoint CentroPantalla() {
    return QGuiApplication::primaryScreen()->availableGeometry().center();
}

} // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows for the slot of the
// same name. Windows that may delete themselves on closing are held in a QPointer, which turns
// null when they go, so the final delete either frees a window still there or does nothing.
class TstVentanasShell : public QObject {
    Q_OBJECT
    AbridorFalso abridor;
    // Both fakes are shared by the whole class and keep what they record, so a test can only trust
    // their lists because init empties them first.
    AvisosFalsos avisos;

private slots:
    // Qt Test runs this before every test and every data row. Checks such as the exact list of
    // opened links, or the absence of notices, would otherwise see what an earlier row left
    // behind.
    void init() {
        abridor = AbridorFalso();
        avisos.mostrados.clear();
    }
    // A watch left from a failed test must not act on the next test's windows.
    void cleanup() { CancelaSondeos(); }

    void splashMuestraVersionSinAcento() {
        // This window is not shown or closed, so it can't delete itself and a plain pointer is
        // enough.
        frmSplash* s = new frmSplash;
        // The missing accent is deliberate in the expected text: the closing screen and the About
        // box are checked for "Versión" instead. The literals are joined at compile time, so the
        // version macro has to be a string literal.
        QCOMPARE(s->lblVersion->text(), QStringLiteral("Version " TESELARIO_VERSION_TEXTO));
        QCOMPARE(s->lblTitle->text(), QStringLiteral("Teselario"));
        QCOMPARE(s->lblDescription->text(), QStringLiteral("por Valdorno"));
        delete s;
    }

    // What separates the rows is the text the key carries, not the key itself. Esc and Enter bring
    // a control character and close the splash; Shift, an arrow and F1 bring an empty text and
    // leave it open.
    void splashSeCierraConUnCaracter_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("cierra");
        QTest::newRow("letra") << int(Qt::Key_A) << "a" << true;
        QTest::newRow("espacio") << int(Qt::Key_Space) << " " << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << "\x1b" << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << true;
        QTest::newRow("eñe") << int(Qt::Key_Ntilde) << "ñ" << true;
        QTest::newRow("Shift") << int(Qt::Key_Shift) << "" << false;
        QTest::newRow("flecha") << int(Qt::Key_Left) << "" << false;
        QTest::newRow("F1") << int(Qt::Key_F1) << "" << false;
    }
    void splashSeCierraConUnCaracter() {
        QFETCH(int, tecla);
        QFETCH(QString, texto);
        QFETCH(bool, cierra);
        QPointer<QWidget> s = new frmSplash;
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s));
        // The event is built by hand so that it carries exactly the row's text; QTest::keyClick
        // would work out a text of its own from the key. sendEvent delivers it before returning,
        // so an event on the stack is enough and the result can be checked at once.
        QKeyEvent presion(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QApplication::sendEvent(s, &presion);
        QCOMPARE(SeFue(s), cierra);
        delete s.data();
    }

    void splashSeCierraConUnClicEnElMarco() {
        QPointer<frmSplash> s = new frmSplash;
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s));
        // The logo and the labels keep their clicks.
        for (QWidget* w : {static_cast<QWidget*>(s->imgLogo), static_cast<QWidget*>(s->lblTitle),
                           static_cast<QWidget*>(s->lblVersion), static_cast<QWidget*>(s->lblDescription)}) {
            // The point is relative to each control. A mouse press that a control ignores travels
            // up to its parent, where it would count as a click on the frame and close the splash.
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3));
            QVERIFY(!SeFue(s.data()));
        }
        // The clicks that must leave the splash open come first, because the left click below ends
        // the window. The point lies in the lower left of the frame, clear of the logo and the
        // labels.
        QTest::mouseClick(s->Frame1, Qt::RightButton, {}, QPoint(20, 90));
        QVERIFY(!SeFue(s.data()));
        QTest::mouseClick(s->Frame1, Qt::LeftButton, {}, QPoint(20, 90));
        QVERIFY(SeFue(s.data()));
        delete s.data();
    }

    // The layouts hold in the designed font: no control is moved or widened, and no text is cut short.
    void losControlesSonComoSeDisenaron() {
        frmSplash* s = new frmSplash;
        // RevisaControles gives back its complaints as one text, empty when every control is in
        // place, so the check below can print them all at once.
        QString fallos = RevisaControles({
            {"Frame1", s->Frame1, {0, -90, 3825, 1545}},
            {"imgLogo", s->imgLogo, {135, 210, 495, 495}},
            {"lblTitle", s->lblTitle, {780, 345, 1920, 480}, true},
            {"lblVersion", s->lblVersion, {2715, 450, 1065, 225}},
            {"lblDescription", s->lblDescription, {765, 1035, 2340, 300}},
        });
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos));
        delete s;

        frmCerrar* c = new frmCerrar(abridor, avisos);
        fallos = RevisaControles({
            {"Label1", c->Label1, {240, 120, 1935, 375}, true},
            {"imgLogo", c->imgLogo, {240, 480, 615, 615}},
            {"lblTitle", c->lblTitle, {1320, 480, 1980, 480}, true},
            {"lblVersion", c->lblVersion, {3480, 600, 1245, 225}},
            {"lblDescription", c->lblDescription, {1320, 960, 2325, 315}},
            {"Label2", c->Label2, {360, 1680, 4815, 255}},
            {"ctrlLink1", c->ctrlLink1, {360, 2040, 5175, 255}},
            {"Label3", c->Label3, {360, 2520, 4095, 255}},
            {"Label6", c->Label6, {960, 3000, 495, 255}},
            {"ctrlLink2", c->ctrlLink2, {1560, 3000, 2295, 255}},
            {"Command1", c->Command1, {4320, 3000, 1275, 495}},
        });
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos));
        // "e-mail:" ends before its link begins, with room between them.
        const int finCorreo = c->Label6->x() + c->Label6->fontMetrics().horizontalAdvance(c->Label6->text());
        // The gap is taken from the width of the text in the font really used, not from the
        // label's box. At 15 layout units to the pixel the label starts at 960 / 15 = 64 and the
        // link at 1560 / 15 = 104, so the text may be at most 36 pixels wide.
        QVERIFY2(c->ctrlLink2->x() - finCorreo >= 4,
                 qPrintable(QString::number(c->ctrlLink2->x() - finCorreo)));
        delete c;

        // The fakes are declared before the box and so destroyed after it, which keeps them alive
        // for as long as the box may use them.
        AlmacenFalso almacen;
        BuscadorFalso buscador;
        LanzadorFalso lanzador;
        frmAbout caja(ServiciosSistema{almacen, buscador, lanzador, avisos});
        fallos = RevisaControles({
            {"lblTitle", caja.lblTitle, {1050, 240, 3885, 480}, true},
            {"lblVersion", caja.lblVersion, {1050, 780, 3885, 225}},
            {"lblDescription", caja.lblDescription, {1050, 1320, 3885, 930}},
            {"lblDisclaimer", caja.lblDisclaimer, {255, 2625, 3870, 825}},
            {"cmdOK", caja.cmdOK, {4245, 2625, 1260, 345}},
            {"cmdSysInfo", caja.cmdSysInfo, {4260, 3075, 1245, 345}},
        });
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos));
    }

    void splashCentrado() {
        QPointer<frmSplash> s = new frmSplash;
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s));
        // The horizontal and vertical errors are added together: one pixel off in each direction
        // passes, two and one does not. The slack absorbs the rounding when sizes are halved.
        QVERIFY((s->frameGeometry().center() - CentroPantalla()).manhattanLength() <= 2);
        // This agrees with the frame's layout at 15 units to the pixel: 3825 / 15 = 255 wide, and
        // (1545 - 90) / 15 = 97 high, as the frame starts 90 units above the window's top.
        QCOMPARE(s->size(), QSize(255, 97));
        delete s.data();
    }

    void splashPintaAhoraDejaLaVentanaExpuesta() {
        QPointer<frmSplash> s = new frmSplash;
        s->show();
        // Nothing waits for the window between show and this call. A wait here would expose the
        // window by itself and the check would no longer prove anything about PintaAhora.
        s->PintaAhora();
        QVERIFY(s->windowHandle()->isExposed());
        delete s.data();
    }

    void cerrarMuestraVersionYEnlacesGuardados() {
        QPointer<frmCerrar> c = new frmCerrar(abridor, avisos);
        QCOMPARE(c->lblVersion->text(), QStringLiteral("Versión " TESELARIO_VERSION_TEXTO));
        QCOMPARE(c->ctrlLink1->Caption(), QStringLiteral(SITIO_CONFIGURADO));
        QCOMPARE(c->ctrlLink1->Url(), QStringLiteral(SITIO_CONFIGURADO));
        QCOMPARE(c->ctrlLink2->Caption(), QStringLiteral(CORREO_CONFIGURADO));
        // The second link shows the bare address but opens it with the mailto: scheme, unlike the
        // first, whose caption and target are the same text.
        QCOMPARE(c->ctrlLink2->Url(), QStringLiteral("mailto:" CORREO_CONFIGURADO));
        for (ctrlLink* l : {c->ctrlLink1, c->ctrlLink2}) {
            // Colours are plain integers with green in the middle byte: 24576 is 96 * 256, a green
            // of 96, and 16384 is 64 * 256, the darker green of 64 for a link already followed.
            QCOMPARE(l->ForeColor(), 24576);
            QCOMPARE(l->RecentColor(), 16384);
            QVERIFY(l->Font().underline());
            QCOMPARE(l->Font().pointSizeF(), 8.25);
            QCOMPARE(l->Font().weight(), QFont::Normal);
            QVERIFY(l->MouseIcon().has_value());
        }
        delete c.data();
    }

    void cerrarEnlaceSeguidoQuedaVerdeOscuro() {
        QPointer<frmCerrar> c = new frmCerrar(abridor, avisos);
        c->show();
        QVERIFY(QTest::qWaitForWindowExposed(c));
        // The click goes to the label inside the link, the widget that lies under the mouse in
        // real use.
        QTest::mouseClick(c->ctrlLink2->lblCaption, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(abridor.abiertos, QStringList{QStringLiteral("mailto:" CORREO_CONFIGURADO)});
        QCOMPARE(c->ctrlLink2->ForeColor(), 16384);
        QCOMPARE(c->ctrlLink2->lblCaption->palette().color(QPalette::WindowText), QColor(0, 64, 0));
        // The other link keeps its first colour, so having been followed is a state of each link
        // and not of the window.
        QCOMPARE(c->ctrlLink1->ForeColor(), 24576);
        delete c.data();
    }

    // No window manager draws a border around a window without a title bar: the closing screen draws its
    // own etched edge along its four sides, and leaves its inside to the background.
    void cerrarDibujaSuBorde() {
        QPointer<frmCerrar> c = new frmCerrar(abridor, avisos);
        c->show();
        QVERIFY(QTest::qWaitForWindowExposed(c));
        // Width and height are read from the image, not from the window, so the sampled points
        // stay on the edges even where the screen scales its pixels.
        const QImage imagen = c->grab().toImage();
        const QRgb fondo = c->palette().color(QPalette::Window).rgb();
        const int w = imagen.width(), h = imagen.height();
        for (const QPoint p :
             {QPoint(w / 2, 0), QPoint(0, h / 2), QPoint(w / 2, h - 1), QPoint(w - 1, h / 2)})
            QVERIFY2(imagen.pixel(p) != fondo, qPrintable(QStringLiteral("%1, %2").arg(p.x()).arg(p.y())));
        // Etched: shadow and light side by side on each edge.
        QVERIFY(imagen.pixel(w / 2, 0) != imagen.pixel(w / 2, 1));
        QVERIFY(imagen.pixel(0, h / 2) != imagen.pixel(1, h / 2));
        // Column 4 is already background, so at this height the left edge takes up columns 0 to 3
        // at most.
        QCOMPARE(imagen.pixel(4, h / 2), fondo);
        delete c.data();
    }

    void cerrarSeCierraConSalirYConEsc_data() {
        QTest::addColumn<bool>("conEsc");
        QTest::newRow("Salir") << false;
        QTest::newRow("Esc") << true;
    }
    void cerrarSeCierraConSalirYConEsc() {
        QFETCH(bool, conEsc);
        QPointer<frmCerrar> c = new frmCerrar(abridor, avisos);
        c->show();
        QVERIFY(QTest::qWaitForWindowExposed(c));
        QVERIFY((c->frameGeometry().center() - CentroPantalla()).manhattanLength() <= 2);
        // Esc reaches "Salir" first, which holds the focus, and passes it on to the window.
        if (conEsc)
            QTest::keyClick(c->Command1, Qt::Key_Escape);
        else
            QTest::mouseClick(c->Command1, Qt::LeftButton);
        QVERIFY(SeFue(c.data()));
        delete c.data();
    }

    // Shown while the main window closes, it keeps the program running; closed, it ends it. The program's
    // end is only announced from the running event loop, so the test runs one.
    void cerrarEsLaUltimaVentana() {
        QPointer<QWidget> principal = new QWidget;
        principal->show();
        QVERIFY(QTest::qWaitForWindowExposed(principal));
        QPointer<frmCerrar> c = new frmCerrar(abridor, avisos);
        bool escPulsado = false;
        bool terminoTrasEsc = false;
        // Copies escPulsado at the moment the signal arrives. If closing the main window were
        // taken for the end of the program, the flag would still be false and the check after exec
        // would fail, even though exec had returned 0.
        connect(qApp, &QGuiApplication::lastWindowClosed, this, [&] { terminoTrasEsc = escPulsado; });
        QTimer::singleShot(0, this, [&] {
            // The closing screen has to be visible before the main window closes; in the other
            // order there would be a moment with no window open, and Qt would announce the end.
            c->show();
            principal->close();
            // The pause lets the running loop deliver an early end, if there is one, before Esc is
            // pressed. The pointer is tested first because the window may already be gone by then.
            QTimer::singleShot(100, this, [&] {
                escPulsado = true;
                if (c) QTest::keyClick(c, Qt::Key_Escape);
            });
        });
        // Bounds the wait: if the program doesn't end by itself, exec returns 2 and the comparison
        // fails instead of hanging.
        QTimer::singleShot(10000, this, [] { QCoreApplication::exit(2); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(terminoTrasEsc);
        // The lambda refers to local variables of this test, and later tests close windows too, so
        // the connection must not outlive the function.
        disconnect(qApp, &QGuiApplication::lastWindowClosed, this, nullptr);
        delete principal.data();
        delete c.data();
    }

    void cerrarSalirTieneElFoco() {
        QPointer<frmCerrar> c = new frmCerrar(abridor, avisos);
        c->show();
        // Qt reports a focus widget only while one of the program's windows is active, so being
        // exposed is not enough here.
        c->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(c));
        QCOMPARE(QApplication::focusWidget(), c->Command1);
        delete c.data();
    }

    void aboutAlCargar() {
        AlmacenFalso almacen;
        BuscadorFalso buscador;
        LanzadorFalso lanzador;
        frmAbout caja(ServiciosSistema{almacen, buscador, lanzador, avisos});
        // The trailing space is part of the expected title.
        QCOMPARE(caja.windowTitle(), QStringLiteral("Sobre el programa "));
        QCOMPARE(caja.lblVersion->text(), QStringLiteral("Versión " TESELARIO_VERSION_TEXTO));
        QCOMPARE(caja.lblTitle->text(), TituloAplicacion);
        QCOMPARE(caja.lblDescription->text(), QStringLiteral("por Valdorno"));
        QVERIFY(!caja.lblDisclaimer->text().isEmpty());
        QCOMPARE(caja.cmdOK->text(), QStringLiteral("&Continuar"));
        QCOMPARE(caja.cmdSysInfo->text(), QStringLiteral("&Info del Sist."));
        QVERIFY(caja.cmdOK->isDefault());
        const QPoint esquina = QGuiApplication::primaryScreen()->geometry().topLeft() + QPoint(156, 129);
        // With no parent window, the box is placed at a fixed offset from the corner of the full
        // screen, panels included. It has not been shown, so this is the position set while it was
        // being built.
        QCOMPARE(caja.geometry().topLeft(), esquina);
    }

    void aboutSeAbreSobreSuVentana() {
        // Opened from the game, it stands centred on the game's window, wherever that is.
        AlmacenFalso almacen;
        BuscadorFalso buscador;
        LanzadorFalso lanzador;
        QWidget juego;
        // The game's centre falls near (540, 390), a place chosen by its own position and size, so
        // the box has to follow the window rather than the screen.
        juego.setGeometry(300, 200, 481, 380);
        juego.show();
        QVERIFY(QTest::qWaitForWindowExposed(&juego));
        frmAbout caja(ServiciosSistema{almacen, buscador, lanzador, avisos}, &juego);
        caja.show();
        QVERIFY(QTest::qWaitForWindowExposed(&caja));
        QVERIFY((caja.frameGeometry().center() - juego.frameGeometry().center()).manhattanLength() <= 2);
    }

    void aboutModalSeCierra_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("sysInfoConFoco");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
        QTest::newRow("Enter") << int(Qt::Key_Return) << false;
        // With the focus on the information button, Esc must still close the box and not set that
        // button off; the empty lists at the end of the test confirm it.
        QTest::newRow("Esc con el foco en Info") << int(Qt::Key_Escape) << true;
    }
    void aboutModalSeCierra() {
        QFETCH(int, tecla);
        QFETCH(bool, sysInfoConFoco);
        AlmacenFalso almacen;
        BuscadorFalso buscador;
        LanzadorFalso lanzador;
        bool visto = false;
        // A box left open by a failed check must not hold the test up.
        Vigia vigia(5000);
        // This has to be set up before the box opens, because the call that shows it blocks. The
        // function runs while the box is open and presses the key that lets that call return.
        AlAbrirse<frmAbout>([&](frmAbout* caja) {
            visto = true;
            if (sysInfoConFoco) caja->cmdSysInfo->setFocus();
            // The key goes to the widget with the focus, as a real one would, and to the box
            // itself when nothing has it.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : caja,
                            static_cast<Qt::Key>(tecla));
        });
        // Returns only once the box is closed.
        MuestraAcercaDe(nullptr, ServiciosSistema{almacen, buscador, lanzador, avisos});
        // Checked first, so that a box still open when the watch ran out is not mistaken for one
        // closed by the key. The next check catches the case where the function above did not run
        // at all.
        QVERIFY(!vigia.vencido);
        QVERIFY(visto);
        QVERIFY(avisos.mostrados.isEmpty());
        QVERIFY(lanzador.lanzados.isEmpty());
    }
};

// Supplies a main that creates the QApplication the windows need and then runs the tests.
QTEST_MAIN(TstVentanasShell)
#include "tst_ventanas_shell.moc"
