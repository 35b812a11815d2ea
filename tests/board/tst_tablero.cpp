// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The board window as the player meets it: start-up, clicks and slides, the clock, the companions,
// a new picture, the end of a game and closing.
#include "ajusta_imagen.h"
#include "comun/imagenes_costosas.h"
#include "comun/imagenes_prueba.h"
#include "comun/modales.h"
#include "fakes/avisos_falsos.h"
#include "fakes/pantalla_falsa.h"
#include "fakes/selector_falso.h"
#include "fakes/sonido_falso.h"
#include "posicion.h"
#include "tablero.h"
#include "tiempo.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

#include <sys/stat.h>

using namespace teselario;

namespace {

// Every piece of this picture is a different colour, so a cell shows which piece it holds.
QImage ImagenDePrueba(int w = 480, int h = 360) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int pieza = (y * 5 / h) * 6 + x * 6 / w;
            img.setPixel(x, y, qRgb(pieza * 8, 255 - pieza * 8, (x + y) % 256));
        }
    return img;
}

QRgb PixelCentral(const QLabel* l) {
    return l->pixmap().toImage().pixel(10, 10);
}

// Made once for the tests that need it.
const QByteArray& JpegLenta() {
    static const QByteArray jpeg = costosas::JpegLenta();
    return jpeg;
}

QString Escribe(const QTemporaryDir& dir, const QString& nombre, const QByteArray& datos) {
    const QString ruta = dir.filePath(nombre);
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size()) return {};
    return ruta;
}

// What a test puts where default.tlr belongs, given that path.
using EnLugarDeImagen = std::function<void(const QString& ruta)>;

struct Juego {
    QTemporaryDir dir;
    Definiciones d;
    AvisosFalsos avisos;
    SelectorFalso selector;
    SonidoFalso sonido;
    PantallaFalsa pantalla;
    int cerrar = 0;
    QStringList leidas; // the pictures the load step asked for
    std::unique_ptr<tablero> t;
    // The name dialog and the best-times window are modal: the player here closes each as it comes up.
    CierraModales cierraModales;

    // Without a picture, `enSuLugar` may put something else where default.tlr belongs.
    // `elegida`: a picture named on the command line.
    explicit Juego(bool conImagen = true, QStringList sonidosQueFaltan = {},
                   const EnLugarDeImagen& enSuLugar = {}, const QString& elegida = {}) {
        sonido.faltan = sonidosQueFaltan;
        if (conImagen) ImagenDePrueba().save(dir.filePath("default.tlr"), "PNG");
        if (!conImagen && enSuLugar) enSuLugar(dir.filePath("default.tlr"));
        d.DirectorioPrograma = dir.path().toStdString();
        ServiciosTablero s{.avisos = avisos, .selector = selector, .sonido = sonido, .semilla = 1};
        s.muestraCerrar = [this] { ++cerrar; };
        s.pantalla = &pantalla;
        s.imagenElegida = elegida;
        s.leeImagenInicial = [this](const QString& ruta, qreal escala) {
            leidas << ruta;
            return LeeImagen(ruta, escala);
        };
        t = std::make_unique<tablero>(d, s);
        t->Form_Load();
    }

    // Chooses a picture through the dialog and waits until it is read and played, or refused.
    void Elige(const QString& ruta) {
        selector.archivo = ruta;
        t->mnuElegir->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!t->LeyendoImagen(), 30000);
    }

    // Lays the board out as given and redraws it, as a shuffle followed by a new game would.
    void Pon(const std::array<int16_t, 30>& fichas) {
        QVERIFY(d.partida.EmpiezaCon(fichas));
        t->CargaImagen();
        t->frmTiempo->Actualiza();
    }
    static std::array<int16_t, 30> Ordenado() {
        std::array<int16_t, 30> f{};
        for (int16_t i = 0; i < 30; ++i) f[i] = i;
        return f;
    }
    // Pieces 0 and 1 exchanged: no click on the lower rows ends the game.
    static std::array<int16_t, 30> SinSalida() {
        auto f = Ordenado();
        std::swap(f[0], f[1]);
        return f;
    }
    // Solved but for the last tile: the blank in 28, piece 28 in the corner.
    static std::array<int16_t, 30> CasiResuelto() {
        auto f = Ordenado();
        std::swap(f[28], f[29]);
        return f;
    }
};

// Counts the paints a widget receives: a frame is on the screen once the moving tile has been painted there.
struct CuentaPintadas : QObject {
    explicit CuentaPintadas(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++veces;
        return false;
    }
    int veces = 0;
};

QString NombreAccesible(QObject* o) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i ? i->text(QAccessible::Name) : QStringLiteral("(sin interfaz)");
}

void Pulsa(QObject* o) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    QVERIFY(i && i->actionInterface());
    QVERIFY(i->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// What a file manager's drag carries: a text/uri-list.
std::unique_ptr<QMimeData> Uris(const QList<QUrl>& urls) {
    auto datos = std::make_unique<QMimeData>();
    datos->setUrls(urls);
    return datos;
}

// A drag brought over `w` and let go there, as the toolkit delivers it: whether the pointer showed it
// taken while it moved, and whether the drop was taken.
struct Soltado {
    bool tomadoAlPasar;
    bool tomadoAlSoltar;
    Qt::DropAction accion;
};
Soltado Suelta(QWidget* w, const QMimeData& datos,
               Qt::DropActions posibles = Qt::CopyAction | Qt::MoveAction) {
    const QPointF punto(40, 40);
    QDragEnterEvent entra(punto.toPoint(), posibles, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &entra);
    QDragMoveEvent mueve(punto.toPoint(), posibles, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &mueve);
    QDropEvent suelta(punto, posibles, &datos, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &suelta);
    return {entra.isAccepted() && mueve.isAccepted(), suelta.isAccepted(),
            suelta.isAccepted() ? suelta.dropAction() : Qt::IgnoreAction};
}

QStringList Titulos(QMenu* menu) {
    QStringList t;
    for (QAction* a : menu->actions()) t << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return t;
}

} // namespace

Q_DECLARE_METATYPE(EnLugarDeImagen)

class TstTablero : public QObject {
    Q_OBJECT
private slots:
    void alCargar() {
        Juego j;
        QCOMPARE(j.t->windowTitle(), QStringLiteral("Teselario v" TESELARIO_VERSION_TEXTO));
        QCOMPARE(j.t->centralWidget()->size(), QSize(481, 361));
        QCOMPARE(QString::fromStdString(j.d.NombreImagen), QStringLiteral("default"));
        // The solved board shuffled once with the seed handed in.
        const Partida::Disposicion mezclado = {19, 18, 4,  3, 10, 5,  8,  7, 13, 15, 9,  11, 0,  6,  26,
                                               14, 23, 16, 2, 21, 24, 25, 1, 17, 12, 27, 28, 22, 20, 29};
        QCOMPARE(j.d.partida.Fichas(), mezclado);
        QVERIFY(j.t->frmTiempo.Existe() && !j.t->frmTiempo->isVisible());
        QVERIFY(!j.t->frmImagen.Existe()); // built when first shown
        QCOMPARE(j.t->frmTiempo->lblTiempo->text(), QStringLiteral("0:00:00"));
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("0"));
        // The clock waits for the first move, and its pulse with it: a board at rest never wakes up.
        QVERIFY(!j.t->Timer1.isActive());
        QVERIFY(!j.d.partida.RelojEnMarcha());
        QVERIFY(j.avisos.mostrados.isEmpty());
        // Each cell shows the piece it holds, and the corner the blank picture.
        const FuenteCeldas& f = j.t->imagen;
        for (int16_t i = 0; i < 29; ++i) {
            const int16_t p = j.d.partida.Fichas()[i];
            QCOMPARE(PixelCentral(j.t->cuadro[i]), f.Picture().pixel(80 * (p % 6) + 10, 72 * (p / 6) + 10));
            QCOMPARE(j.t->cuadro[i]->geometry(), QRect(80 * (i % 6), 72 * (i / 6), 80, 72));
        }
        QVERIFY(!j.t->imgFondo->pixmap().isNull());
        QCOMPARE(j.t->cuadro[29]->pixmap().toImage(), j.t->imgFondo->pixmap().toImage());
    }

    void losMenus() {
        Juego j;
        const QList<QAction*> barra = j.t->menuBar()->actions();
        QCOMPARE(barra.size(), 3);
        QCOMPARE(barra[0]->text(), QStringLiteral("Juego"));
        QCOMPARE(barra[1]->text(), QStringLiteral("Opciones"));
        QCOMPARE(barra[2]->text(), QStringLiteral("Ayuda"));
        QCOMPARE(Titulos(barra[0]->menu()),
                 QStringList({"Nuevo", "Elegir imagen", "Mejores tiempos", "-", "Salir"}));
        QCOMPARE(Titulos(barra[1]->menu()),
                 QStringList({"&Tiempo", "&Imagen", "&Sonido", "-", "Vel. Animación"}));
        QCOMPARE(Titulos(barra[1]->menu()->actions().last()->menu()),
                 QStringList({"0 - Sin Animación", "1 - Rápida", "2 - Intermedia", "3 - Lenta"}));
        QCOMPARE(Titulos(barra[2]->menu()), QStringList({"Sobre el Programa"}));
        QVERIFY(j.t->mnuVerTiempo->isChecked());
        QVERIFY(!j.t->mnuVerImagen->isChecked());
        QVERIFY(j.t->mnuSonido->isChecked());
        for (int i = 0; i < 4; ++i) QCOMPARE(j.t->mnuAnim[i]->isChecked(), i == 2);
        QCOMPARE(j.d.VelAnimacion, 2);
        // Choosing a speed checks it alone, even when chosen twice.
        j.t->mnuAnim[0]->trigger();
        j.t->mnuAnim[0]->trigger();
        for (int i = 0; i < 4; ++i) QCOMPARE(j.t->mnuAnim[i]->isChecked(), i == 0);
        QCOMPARE(j.d.VelAnimacion, 0);
        j.t->mnuSonido->trigger();
        j.t->mnuSonido->trigger();
        QVERIFY(j.t->mnuSonido->isChecked());
    }

    void unClicMueveHaciaElHueco_data() {
        QTest::addColumn<int>("celda");
        QTest::addColumn<int>("movidas");
        QTest::addColumn<QList<int>>("cambios"); // cell, then the piece it holds after the click
        QTest::newRow("next to the blank") << 28 << 1 << QList<int>{28, 29, 29, 28};
        QTest::newRow("far end of the row")
            << 24 << 5 << QList<int>{24, 29, 25, 24, 26, 25, 27, 26, 28, 27, 29, 28};
        QTest::newRow("far end of the column") << 5 << 4 << QList<int>{5, 29, 11, 5, 17, 11, 23, 17, 29, 23};
        QTest::newRow("diagonal") << 22 << 0 << QList<int>{};
        QTest::newRow("the blank itself") << 29 << 0 << QList<int>{};
    }
    void unClicMueveHaciaElHueco() {
        QFETCH(int, celda);
        QFETCH(int, movidas);
        QFETCH(QList<int>, cambios);
        Juego j;
        j.Pon(Juego::SinSalida());
        auto esperado = Juego::SinSalida();
        for (qsizetype k = 0; k < cambios.size(); k += 2) esperado[cambios[k]] = int16_t(cambios[k + 1]);
        int cuadros = 0;
        j.pantalla.alMostrarCuadro = [&](QPoint) { ++cuadros; };
        j.t->cuadro_Click(celda);
        QCOMPARE(j.d.partida.Fichas(), esperado);
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QString::number(movidas));
        QCOMPARE(j.d.partida.RelojEnMarcha(), movidas > 0);
        QVERIFY(!j.t->extra->isVisible());
        if (movidas > 0) {
            QCOMPARE(Libre(j.d.partida.Tablero()), celda);
            // The blank's cell shows the blank picture; the corner, where the last tile went, shows that
            // tile.
            QCOMPARE(j.t->cuadro[celda]->pixmap().toImage(), j.t->imgFondo->pixmap().toImage());
            const int16_t p = j.d.partida.Fichas()[29];
            QCOMPARE(PixelCentral(j.t->cuadro[29]),
                     j.t->imagen.Picture().pixel(80 * (p % 6) + 10, 72 * (p / 6) + 10));
            QCOMPARE(cuadros, movidas * (celda == 5 ? 19 : 21));
        }
    }

    void losCuadrosDeUnMovimiento_data() {
        QTest::addColumn<int>("vel");
        QTest::addColumn<int>("celda");
        QTest::addColumn<QList<QPoint>>("extremos"); // first and last frame
        QTest::addColumn<int>("cuadros");
        QTest::newRow("level 0") << 0 << 28 << QList<QPoint>{{320, 288}, {320, 288}} << 1;
        QTest::newRow("level 1 across") << 1 << 28 << QList<QPoint>{{320, 288}, {392, 288}} << 7;
        QTest::newRow("level 2 across") << 2 << 28 << QList<QPoint>{{320, 288}, {400, 288}} << 21;
        QTest::newRow("level 2 down") << 2 << 23 << QList<QPoint>{{400, 216}, {400, 288}} << 19;
        QTest::newRow("level 3 across") << 3 << 28 << QList<QPoint>{{320, 288}, {400, 288}} << 81;
        QTest::newRow("level 3 down") << 3 << 23 << QList<QPoint>{{400, 216}, {400, 288}} << 73;
    }
    void losCuadrosDeUnMovimiento() {
        QFETCH(int, vel);
        QFETCH(int, celda);
        QFETCH(QList<QPoint>, extremos);
        QFETCH(int, cuadros);
        Juego j;
        j.t->mnuAnim[vel]->trigger();
        QList<QPoint> vistos;
        j.pantalla.alMostrarCuadro = [&](QPoint p) { vistos << p; };
        j.t->cuadro_Click(celda);
        QCOMPARE(vistos.size(), cuadros);
        QCOMPARE(vistos.first(), extremos.first());
        QCOMPARE(vistos.last(), extremos.last());
    }

    void cadaCuadroLlegaALaPantallaAntesDelSiguiente() {
        // Paced, every frame is painted before the next one is computed, and the window system is served
        // between frames: a timer set to fire during the slide fires before the slide is over.
        Juego j;
        j.pantalla.espera = true;
        j.t->mnuAnim[1]->trigger();
        j.t->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.t.get()));
        CuentaPintadas pintadas(j.t->extra);
        QList<int> pintadasAlMostrar;
        j.pantalla.alMostrarCuadro = [&](QPoint) { pintadasAlMostrar << pintadas.veces; };
        bool servido = false;
        QTimer::singleShot(0, [&] { servido = j.t->Animando(); });
        j.t->cuadro_Click(28);
        QCOMPARE(pintadasAlMostrar.size(), 7);
        for (int k = 1; k < 7; ++k) QVERIFY(pintadasAlMostrar[k] > pintadasAlMostrar[k - 1]);
        QVERIFY(servido);
        QCOMPARE(Libre(j.d.partida.Tablero()), 28);
    }

    void elFinDelJuego() {
        Juego j;
        j.Pon(Juego::CasiResuelto());
        QString contadorAlFelicitar;
        j.avisos.alMostrar = [&] { contadorAlFelicitar = j.t->frmTiempo->lblMovimientos->text(); };
        j.t->cuadro_Click(29);
        QVERIFY(EstaOrdenado(j.d.partida.Tablero()));
        QVERIFY(j.d.partida.Terminado());
        QVERIFY(!j.d.partida.RelojEnMarcha());
        QCOMPARE(contadorAlFelicitar, QStringLiteral("1")); // the completing move is counted first
        QCOMPARE(j.avisos.mostrados.size(), 1);
        QCOMPARE(j.avisos.mostrados[0].texto, QStringLiteral("Felicitaciones!! Tiempo Total: 0:00:00"));
        // Two s's on purpose: this box alone is titled so.
        QCOMPARE(j.avisos.mostrados[0].titulo, QStringLiteral("Tesselario"));
        QCOMPARE(j.avisos.mostrados[0].icono, QMessageBox::Warning);
        // Finished: the pulse stops, and a tick already on its way shows no more.
        QVERIFY(!j.t->Timer1.isActive());
        j.t->Timer1_Timer();
        QCOMPARE(j.t->frmTiempo->lblTiempo->text(), QStringLiteral("0:00:00"));
        // Finished: clicks change nothing and show nothing, even next to the blank.
        const auto antes = j.d.partida.Fichas();
        j.t->cuadro_Click(28);
        j.t->cuadro_Click(23);
        QCOMPARE(j.d.partida.Fichas(), antes);
        QCOMPARE(j.avisos.mostrados.size(), 1);
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("1"));
    }

    void unTableroYaResueltoTerminaConElPrimerClic() {
        Juego j;
        j.Pon(Juego::Ordenado());
        j.t->cuadro_Click(22); // moves nothing
        QVERIFY(j.d.partida.Terminado());
        QCOMPARE(j.avisos.mostrados.value(0).texto, QStringLiteral("Felicitaciones!! Tiempo Total: 0:00:00"));

        Juego otro;
        otro.Pon(Juego::Ordenado());
        otro.t->cuadro_Click(28); // a move unsolves it, and the game goes on
        QVERIFY(!otro.d.partida.Terminado());
        QVERIFY(otro.avisos.mostrados.isEmpty());
    }

    void elTiempoEnLaFelicitacion() {
        Juego j;
        j.Pon(Juego::CasiResuelto());
        j.t->cuadro_Click(27); // the clock starts, and the game goes on
        for (int i = 0; i < 3723; ++i) j.t->Timer1_Timer();
        j.t->cuadro_Click(28);
        j.t->cuadro_Click(29);
        QCOMPARE(j.avisos.mostrados.value(0).texto, QStringLiteral("Felicitaciones!! Tiempo Total: 1:02:03"));
    }

    void elReloj() {
        Juego j;
        j.t->show();
        // A tick before the first move shows nothing.
        for (int i = 0; i < 3; ++i) j.t->Timer1_Timer();
        QCOMPARE(j.t->frmTiempo->lblTiempo->text(), QStringLiteral("0:00:00"));
        QTest::qWait(300);
        j.t->mnuAnim[0]->trigger();
        j.t->cuadro_Click(28);
        QVERIFY(j.d.partida.RelojEnMarcha());
        // The pulse starts over with the clock, so the first second shown is a whole one.
        QVERIFY2(j.t->Timer1.remainingTime() > 900, qPrintable(QString::number(j.t->Timer1.remainingTime())));
        QCOMPARE(j.t->Timer1.interval(), 1000);
        for (int i = 0; i < 61; ++i) j.t->Timer1_Timer();
        QCOMPARE(j.t->frmTiempo->lblTiempo->text(), QStringLiteral("0:01:01"));
        // Minimised, the ticks add nothing; restored, it goes on from the same value.
        j.t->showMinimized();
        j.t->Timer1_Timer();
        QCOMPARE(j.t->frmTiempo->lblTiempo->text(), QStringLiteral("0:01:01"));
        j.t->showNormal();
        j.t->Timer1_Timer();
        QCOMPARE(j.t->frmTiempo->lblTiempo->text(), QStringLiteral("0:01:02"));
        // "Nuevo" in the middle of a game: stopped, zero, and the next move starts it from zero.
        j.t->mnuNuevo->trigger();
        QVERIFY(!j.d.partida.RelojEnMarcha());
        QCOMPARE(j.t->frmTiempo->lblTiempo->text(), QStringLiteral("0:00:00"));
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("0"));
        QCOMPARE(Libre(j.d.partida.Tablero()), 29);
        QVERIFY(!j.d.partida.Terminado());
    }

    // The pulse beats only while the clock counts: from the first move until the game is won or a new
    // one starts, and never while the board is minimised. Brought back, it keeps its beat.
    void elPulsoLateSoloMientrasCuentaElReloj() {
        Juego j;
        j.t->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.t.get()));
        j.t->mnuAnim[0]->trigger();
        QVERIFY(!j.t->Timer1.isActive());
        j.Pon(Juego::CasiResuelto());
        // Every tick, the timer's own and the test's, is one second of play, the same before and after
        // a minimise.
        QSignalSpy delReloj(&j.t->Timer1, &QTimer::timeout);
        int aMano = 0;
        auto tic = [&] {
            j.t->Timer1_Timer();
            ++aMano;
        };
        auto segundos = [&] { return qRound(j.d.partida.TiempoJuego() * 86400); };
        j.t->cuadro_Click(27);
        QElapsedTimer desdeLaJugada;
        desdeLaJugada.start();
        QVERIFY(j.t->Timer1.isActive());
        QCOMPARE(j.t->Timer1.interval(), 1000);
        for (int i = 0; i < 5; ++i) tic();
        QCOMPARE(segundos(), aMano + delReloj.count());

        QTest::qWait(300);
        j.t->showMinimized();
        QTRY_VERIFY(j.t->isMinimized());
        QVERIFY(!j.t->Timer1.isActive());
        const int alMinimizar = segundos();
        j.t->showNormal();
        QTRY_VERIFY(!j.t->isMinimized());
        QVERIFY(j.t->Timer1.isActive());
        QCOMPARE(segundos(), alMinimizar);
        // The next beat falls where the beats from the first move fall, within the timer's own slack.
        const qint64 faseDelTablero = 1000 - j.t->Timer1.remainingTime();
        const qint64 faseDeLaPrueba = desdeLaJugada.elapsed() % 1000;
        const qint64 distancia = qAbs(faseDelTablero - faseDeLaPrueba);
        QVERIFY2(
            qMin(distancia, 1000 - distancia) < 150,
            qPrintable(QStringLiteral("fase %1 ms, esperada %2 ms").arg(faseDelTablero).arg(faseDeLaPrueba)));
        // Its first beat brings whole seconds back.
        tic();
        QCOMPARE(j.t->Timer1.interval(), 1000);
        QCOMPARE(segundos(), aMano + delReloj.count());
        QCOMPARE(j.t->frmTiempo->lblTiempo->text(),
                 QString::fromStdString(TextoTiempo(j.d.partida.TiempoJuego())));

        // Esc minimises the board and the pulse with it.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(j.t.get(), &esc);
        QVERIFY(!j.t->Timer1.isActive());
        j.t->showNormal();
        QTRY_VERIFY(j.t->Timer1.isActive());

        // Won: the pulse stops with the clock, at the time the game took.
        j.t->cuadro_Click(28);
        j.t->cuadro_Click(29);
        QVERIFY(j.d.partida.Terminado());
        QVERIFY(!j.t->Timer1.isActive());
        QCOMPARE(segundos(), aMano + delReloj.count());
        QCOMPARE(j.avisos.mostrados.value(0).texto,
                 QStringLiteral("Felicitaciones!! Tiempo Total: ") +
                     QString::fromStdString(TextoTiempo(j.d.partida.TiempoJuego())));

        // A new game in the middle of one stops it too, until the next first move.
        j.t->mnuNuevo->trigger();
        j.t->cuadro_Click(28);
        QVERIFY(j.t->Timer1.isActive());
        j.t->mnuNuevo->trigger();
        QVERIFY(!j.t->Timer1.isActive());
    }

    void unTicDuranteUnDeslizamientoNoCuentaLaFichaEnCamino() {
        // The second shows at once; the count waits for the tile to reach its cell.
        Juego j;
        j.t->show();
        j.t->cuadro_Click(28);
        QStringList vistoEnCamino;
        j.pantalla.alMostrarCuadro = [&](QPoint) {
            if (!vistoEnCamino.isEmpty()) return;
            j.t->Timer1_Timer();
            vistoEnCamino << j.t->frmTiempo->lblTiempo->text() << j.t->frmTiempo->lblMovimientos->text();
        };
        j.t->cuadro_Click(29);
        QCOMPARE(vistoEnCamino, QStringList({"0:00:01", "1"}));
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("2"));
    }

    void cerrarElRelojGuardaLaCuentaYElTiempo() {
        Juego j;
        j.t->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.t.get()));
        QVERIFY(j.t->frmTiempo->isVisible());
        j.t->cuadro_Click(24);
        j.t->Timer1_Timer();
        j.t->frmTiempo->close();
        QVERIFY(!j.t->frmTiempo.Existe());
        QVERIFY(!j.t->mnuVerTiempo->isChecked());
        j.t->Timer1_Timer();
        j.t->cuadro_Click(25);
        j.t->mnuVerTiempo->trigger();
        QVERIFY(j.t->mnuVerTiempo->isChecked());
        QVERIFY(j.t->frmTiempo->isVisible());
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("6"));
        QCOMPARE(j.t->frmTiempo->lblTiempo->text(), QStringLiteral("0:00:02"));
        // Hidden through the menu, it goes on counting.
        j.t->mnuVerTiempo->trigger();
        QVERIFY(!j.t->frmTiempo->isVisible());
        j.t->cuadro_Click(24);
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("7"));
    }

    void unaFlechaEsUnClicEnLaFichaVecina_data() {
        QTest::addColumn<int>("desde"); // 0 main window, 1 clock window, 2 reference window
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("celda"); // the cell whose click the key stands for; -1: none
        // The blank starts in the bottom-right corner.
        QTest::newRow("right, main window") << 0 << int(Qt::Key_Right) << 28;
        QTest::newRow("down, main window") << 0 << int(Qt::Key_Down) << 23;
        QTest::newRow("left: no tile right of the blank") << 0 << int(Qt::Key_Left) << -1;
        QTest::newRow("up: no tile below the blank") << 0 << int(Qt::Key_Up) << -1;
        QTest::newRow("right, clock window") << 1 << int(Qt::Key_Right) << 28;
        QTest::newRow("down, reference window") << 2 << int(Qt::Key_Down) << 23;
    }
    void unaFlechaEsUnClicEnLaFichaVecina() {
        QFETCH(int, desde);
        QFETCH(int, tecla);
        QFETCH(int, celda);
        // The same game twice: one played by the key, the other by the click it stands for.
        Juego conTecla, conClic;
        for (Juego* j : {&conTecla, &conClic}) {
            j->t->show();
            j->t->mnuVerImagen->trigger();
            j->sonido.Olvida();
        }
        int cuadrosTecla = 0, cuadrosClic = 0;
        conTecla.pantalla.alMostrarCuadro = [&](QPoint) { ++cuadrosTecla; };
        conClic.pantalla.alMostrarCuadro = [&](QPoint) { ++cuadrosClic; };
        QWidget* ventanas[] = {conTecla.t.get(), conTecla.t->frmTiempo.Obtiene(),
                               conTecla.t->frmImagen.Obtiene()};
        QTest::keyClick(ventanas[desde], Qt::Key(tecla));
        if (celda >= 0) conClic.t->cuadro_Click(int16_t(celda));
        QCOMPARE(conTecla.d.partida.Fichas(), conClic.d.partida.Fichas());
        QCOMPARE(Libre(conTecla.d.partida.Tablero()), celda >= 0 ? celda : 29);
        QCOMPARE(conTecla.t->frmTiempo->lblMovimientos->text(), QString::number(celda >= 0 ? 1 : 0));
        QCOMPARE(conTecla.d.partida.RelojEnMarcha(), celda >= 0);
        QCOMPARE(cuadrosTecla, cuadrosClic);
        QCOMPARE(conTecla.sonido.llamadas, conClic.sonido.llamadas);
        QCOMPARE(conTecla.t->cuadro[29]->pixmap().toImage(), conClic.t->cuadro[29]->pixmap().toImage());
        QVERIFY(!conTecla.t->isMinimized());
    }

    void lasFlechasTerminanElJuegoYGuardanElRecord() {
        Juego j;
        j.t->show();
        j.Pon(Juego::CasiResuelto());
        QTest::keyClick(j.t.get(), Qt::Key_Left); // the corner's tile slides left into the blank
        QVERIFY(EstaOrdenado(j.d.partida.Tablero()));
        QVERIFY(j.d.partida.Terminado());
        QCOMPARE(j.avisos.mostrados.value(0).texto, QStringLiteral("Felicitaciones!! Tiempo Total: 0:00:00"));
        QFile archivo(j.dir.filePath("default.tlh"));
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        QCOMPARE(archivo.readAll().mid(28, 5), QByteArray("    1"));
        // Finished: arrows move nothing, from any window.
        QTest::keyClick(j.t.get(), Qt::Key_Right);
        QTest::keyClick(j.t->frmTiempo.Obtiene(), Qt::Key_Down);
        QCOMPARE(Libre(j.d.partida.Tablero()), 29);
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("1"));
    }

    void escMinimizaYLosCompanerosSiguen_data() {
        QTest::addColumn<int>("desde"); // 0 main window, 1 clock window, 2 reference window, 3 menu bar
        QTest::newRow("main window") << 0;
        QTest::newRow("clock window") << 1;
        QTest::newRow("reference window") << 2;
        QTest::newRow("menu bar holding the keyboard") << 3;
    }
    void escMinimizaYLosCompanerosSiguen() {
        QFETCH(int, desde);
        Juego j;
        j.t->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.t.get()));
        j.t->mnuVerImagen->trigger();
        QVERIFY(j.t->frmImagen->isVisible() && j.t->frmTiempo->isVisible());
        QWidget* ventanas[] = {j.t.get(), j.t->frmTiempo.Obtiene(), j.t->frmImagen.Obtiene(), j.t->menuBar()};
        QTest::keyClick(ventanas[desde], Qt::Key_A); // other keys do nothing
        QVERIFY(!j.t->isMinimized());
        QTest::keyClick(ventanas[desde], Qt::Key_Escape);
        QVERIFY(j.t->isMinimized());
        QVERIFY(!j.t->frmImagen->isVisible() && !j.t->frmTiempo->isVisible());
        QVERIFY(j.t->mnuVerImagen->isChecked() && j.t->mnuVerTiempo->isChecked());
        // Restored, the companions whose items are checked come back, and only those.
        j.t->mnuVerImagen->setChecked(false);
        j.t->showNormal();
        QVERIFY(j.t->frmTiempo->isVisible());
        QVERIFY(!j.t->frmImagen->isVisible());
    }

    void losCompanerosLleganConElTableroEnLaPantalla() {
        // A window manager that reports the board minimised while it frames it, and framed just after, as
        // GNOME's does, must not see the clock come, go and come again: one of its releases never frames a
        // window that comes back that fast. And the clock must come after the board is there, or the window
        // manager takes it for a window of its own rather than the board's.
        Juego j;
        QWidget* reloj = j.t->frmTiempo.Obtiene();
        struct CuentaMuestras : QObject {
            int muestras = 0, ocultas = 0;
            // The game's own shows and hides, not the platform's word that a window came or went.
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Show && !e->spontaneous()) ++muestras;
                if (e->type() == QEvent::Hide && !e->spontaneous()) ++ocultas;
                return false;
            }
        } cuenta;
        reloj->installEventFilter(&cuenta);
        j.t->show();
        QVERIFY(!reloj->isVisible());
        // What the window manager says of the board, as the platform hands it on.
        j.t->overrideWindowState(Qt::WindowMinimized);
        j.t->overrideWindowState(Qt::WindowNoState);
        QVERIFY(!reloj->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(j.t.get()));
        QVERIFY(reloj->isVisible());
        QCOMPARE(cuenta.muestras, 1);
        QCOMPARE(cuenta.ocultas, 0);
        QCOMPARE(reloj->windowHandle()->transientParent(), j.t->windowHandle());
        // Minimised from the task bar and brought back, it goes and comes once each.
        j.t->overrideWindowState(Qt::WindowMinimized);
        QVERIFY(!reloj->isVisible());
        j.t->overrideWindowState(Qt::WindowNoState);
        QVERIFY(reloj->isVisible());
        QCOMPARE(cuenta.muestras, 2);
        QCOMPARE(cuenta.ocultas, 1);
    }

    void unCompaneroMinimizadoVuelveEntero() {
        // The window manager's own minimise box on the clock window: shown again from the menu, it comes
        // back whole, and the board is not taken down with it.
        Juego j;
        j.t->show();
        j.t->frmTiempo->showMinimized();
        j.t->mnuVerTiempo->trigger();
        j.t->mnuVerTiempo->trigger();
        QVERIFY(j.t->frmTiempo->isVisible());
        QVERIFY(!j.t->frmTiempo->isMinimized());
        QVERIFY(!j.t->isMinimized());
    }

    void laVentanaDeReferencia() {
        Juego j;
        j.t->show();
        QVERIFY(!j.t->frmImagen->isVisible());
        j.t->mnuVerImagen->trigger();
        QVERIFY(j.t->frmImagen->isVisible() && j.t->mnuVerImagen->isChecked());
        j.t->mnuVerImagen->trigger();
        QVERIFY(!j.t->frmImagen->isVisible() && !j.t->mnuVerImagen->isChecked());
        j.t->mnuVerImagen->trigger();
        j.t->frmImagen->close();
        QVERIFY(!j.t->frmImagen.Existe());
        QVERIFY(!j.t->mnuVerImagen->isChecked());
        j.t->mnuVerImagen->trigger();
        QVERIFY(j.t->frmImagen->isVisible());
        QCOMPARE(j.t->frmImagen->ImagenAyuda(), j.t->imagen.Picture());
        QCOMPARE(j.t->frmImagen->size(), QSize(147, 110));
        QCOMPARE(j.t->frmImagen->imgAyuda->geometry(), QRect(0, 0, 148, 111));
    }

    void laImagenSobreElTablero() {
        Juego j;
        j.t->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.t.get()));
        j.t->mnuVerImagen->trigger();
        QTest::mouseClick(j.t->frmImagen->imgAyuda, Qt::LeftButton);
        QVERIFY(j.t->imgAyudaGrande->isVisible());
        QCOMPARE(j.t->imgAyudaGrande->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 ImagenDePrueba());
        // A click on the board where the overlay lies removes it and moves no tile.
        const auto antes = j.d.partida.Fichas();
        QWidget* bajo = j.t->centralWidget()->childAt(QPoint(360, 300));
        QCOMPARE(bajo, j.t->imgAyudaGrande);
        QTest::mouseClick(bajo, Qt::LeftButton, {}, QPoint(360, 300));
        QVERIFY(!j.t->imgAyudaGrande->isVisible());
        QVERIFY(j.t->imgAyudaGrande->pixmap().isNull());
        QCOMPARE(j.d.partida.Fichas(), antes);
        // A second click on the small picture removes it too.
        QTest::mouseClick(j.t->frmImagen->imgAyuda, Qt::LeftButton);
        QTest::mouseClick(j.t->frmImagen->imgAyuda, Qt::LeftButton);
        QVERIFY(!j.t->imgAyudaGrande->isVisible());
        // With it gone, a click on the cell left of the blank moves that tile.
        QTest::mouseClick(j.t->cuadro[28], Qt::LeftButton);
        QCOMPARE(Libre(j.d.partida.Tablero()), 28);
    }

    // While the whole picture lies over the board it takes the keys as it takes the clicks.
    void unaFlechaQuitaLaImagenSobreElTablero_data() {
        QTest::addColumn<int>("desde"); // 0 main window, 1 clock window, 2 reference window
        QTest::addColumn<int>("tecla");
        QTest::newRow("right, main window") << 0 << int(Qt::Key_Right);
        QTest::newRow("down, clock window") << 1 << int(Qt::Key_Down);
        QTest::newRow("right, reference window") << 2 << int(Qt::Key_Right);
        QTest::newRow("left, no tile to move") << 0 << int(Qt::Key_Left);
    }
    void unaFlechaQuitaLaImagenSobreElTablero() {
        QFETCH(int, desde);
        QFETCH(int, tecla);
        Juego j;
        j.t->show();
        j.t->mnuVerImagen->trigger();
        QTest::mouseClick(j.t->frmImagen->imgAyuda, Qt::LeftButton);
        QVERIFY(j.t->imgAyudaGrande->isVisible());
        const auto antes = j.d.partida.Fichas();
        QWidget* ventanas[] = {j.t.get(), j.t->frmTiempo.Obtiene(), j.t->frmImagen.Obtiene()};
        QTest::keyClick(ventanas[desde], Qt::Key(tecla));
        QVERIFY(!j.t->imgAyudaGrande->isVisible());
        QVERIFY(j.t->imgAyudaGrande->pixmap().isNull());
        QCOMPARE(j.d.partida.Fichas(), antes);
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("0"));
        QVERIFY(!j.d.partida.RelojEnMarcha());
        // With it gone, the next arrow slides the tile next to the blank.
        QTest::keyClick(ventanas[desde], Qt::Key_Right);
        QCOMPARE(Libre(j.d.partida.Tablero()), 28);
    }

    // Held with Alt, Ctrl or the logo key an arrow is the menus', the desktop's or a screen reader's; the
    // keypad's arrows are arrows like the others.
    void unaFlechaConModificadorNoMueve_data() {
        QTest::addColumn<int>("modificador");
        QTest::addColumn<int>("libre"); // after Down in the main window and in the clock window
        QTest::newRow("Alt") << int(Qt::AltModifier) << 29;
        QTest::newRow("Ctrl") << int(Qt::ControlModifier) << 29;
        QTest::newRow("logo key") << int(Qt::MetaModifier) << 29;
        QTest::newRow("keypad") << int(Qt::KeypadModifier) << 17;
        QTest::newRow("Shift") << int(Qt::ShiftModifier) << 17;
    }
    void unaFlechaConModificadorNoMueve() {
        QFETCH(int, modificador);
        QFETCH(int, libre);
        Juego j;
        j.t->show();
        QTest::keyClick(j.t.get(), Qt::Key_Down, Qt::KeyboardModifiers(modificador));
        QTest::keyClick(j.t->frmTiempo.Obtiene(), Qt::Key_Down, Qt::KeyboardModifiers(modificador));
        QCOMPARE(Libre(j.d.partida.Tablero()), libre);
    }

    // With a screen reader listening, the accessibility bridge holds every key from the window system
    // and sends a copy of it again once the reader lets it through. Alt then Down still opens "Juego",
    // and slides nothing.
    void altYAbajoAbrenJuegoAunqueLaTeclaLlegueDosVeces() {
        Juego j;
        j.t->show();
        j.t->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(j.t.get()));
        QWindow* ventana = j.t->windowHandle();
        const auto antes = j.d.partida.Fichas();
        QTest::keyClick(ventana, Qt::Key_Alt);
        QCoreApplication::postEvent(ventana, new QKeyEvent(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier));
        QCoreApplication::postEvent(ventana, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier));
        QCoreApplication::processEvents();
        QTest::keyClick(ventana, Qt::Key_Down);
        QMenu* juego = j.t->menuBar()->actions().value(0)->menu();
        QTRY_VERIFY(juego->isVisible());
        QCOMPARE(j.d.partida.Fichas(), antes);
        juego->close();
    }

    // Every clickable image counts a double click as one click, pressed as a player presses: through
    // the window, so that the second press goes to whatever lies under the pointer by then.
    void unDobleClicEsUnClic_data() {
        QTest::addColumn<bool>("conImagenGrande");
        QTest::addColumn<bool>("enLaReferencia");
        QTest::addColumn<bool>("quedaImagenGrande");
        QTest::addColumn<int>("movidas");
        // The first click removes the overlay; the second press lands on the cell left of the blank.
        QTest::newRow("sobre la imagen grande") << true << false << false << 0;
        // The first click shows the overlay; the second does not take it away again.
        QTest::newRow("en la imagen de referencia") << false << true << true << 0;
        QTest::newRow("en una celda") << false << false << false << 1;
    }
    void unDobleClicEsUnClic() {
        QFETCH(bool, conImagenGrande);
        QFETCH(bool, enLaReferencia);
        QFETCH(bool, quedaImagenGrande);
        QFETCH(int, movidas);
        Juego j;
        j.t->show();
        j.t->mnuVerImagen->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(j.t.get()));
        QVERIFY(QTest::qWaitForWindowExposed(j.t->frmImagen->imgAyuda->window()));
        QCOMPARE(Libre(j.d.partida.Tablero()), 29);
        if (conImagenGrande) j.t->frmImagen->alClicAyuda();
        QCOMPARE(j.t->imgAyudaGrande->isVisible(), conImagenGrande);
        const auto antes = j.d.partida.Fichas();

        QWidget* blanco = enLaReferencia ? static_cast<QWidget*>(j.t->frmImagen->imgAyuda)
                                         : static_cast<QWidget*>(j.t->cuadro[28]);
        QWidget* ventana = blanco->window();
        QTest::mouseDClick(ventana->windowHandle(), Qt::LeftButton, {},
                           blanco->mapTo(ventana, blanco->rect().center()));
        QCOMPARE(j.t->imgAyudaGrande->isVisible(), quedaImagenGrande);
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QString::number(movidas));
        QCOMPARE(Libre(j.d.partida.Tablero()), movidas ? 28 : 29);
        if (!movidas) QCOMPARE(j.d.partida.Fichas(), antes);
        // A click after the double click is a click again.
        QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, {},
                          blanco->mapTo(ventana, blanco->rect().center()));
        QCOMPARE(j.t->imgAyudaGrande->isVisible(), enLaReferencia ? !quedaImagenGrande : false);
    }

    void laImagenSobreElTableroSobreviveAUnJuegoNuevo() {
        Juego j;
        j.t->show();
        j.t->frmImagen->alClicAyuda();
        const QImage antes = j.t->imgAyudaGrande->pixmap().toImage();
        j.t->mnuNuevo->trigger();
        QVERIFY(j.t->imgAyudaGrande->isVisible());
        const QString ruta = j.dir.filePath("otra.png");
        ImagenDePrueba().mirrored(true, false).save(ruta, "PNG");
        j.Elige(ruta);
        QVERIFY(j.t->imgAyudaGrande->isVisible());
        QCOMPARE(j.t->imgAyudaGrande->pixmap().toImage(), antes); // the former picture until clicked away
        QCOMPARE(j.t->frmImagen->ImagenAyuda().pixel(0, 0),
                 ImagenDePrueba().mirrored(true, false).pixel(0, 0));
    }

    void losMenusNoTocanElTableroDuranteUnDeslizamiento() {
        // A menu command that arrives while a tile slides (from a screen reader, say) changes nothing.
        Juego j;
        j.pantalla.espera = true;
        j.t->mnuAnim[2]->trigger();
        j.t->show();
        QTimer::singleShot(100, j.t.get(), [&] { j.t->mnuNuevo->trigger(); });
        j.t->cuadro_Click(24);
        QCOMPARE(std::count(j.d.partida.Fichas().begin(), j.d.partida.Fichas().end(), int16_t(29)), 1);
        QCOMPARE(Libre(j.d.partida.Tablero()), 24);
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("5"));
    }

    // The board keeps playing the picture it has while a chosen one is read: its clicks move tiles, its
    // timers fire, the pointer shows it is busy; the new game starts when the picture is read.
    void unaImagenElegidaSeLeeMientrasSeJuega() {
        Juego j;
        j.t->show();
        const QString lenta = Escribe(j.dir, "Lenta.jpg", JpegLenta());
        QVERIFY(!lenta.isEmpty());
        const QImage antes = j.t->imagen.Picture();
        j.selector.archivo = lenta;
        QElapsedTimer reloj;
        reloj.start();
        j.t->mnuElegir->trigger();
        QVERIFY(j.t->LeyendoImagen());
        QCOMPARE(j.t->centralWidget()->cursor().shape(), Qt::BusyCursor);
        // A pulse of its own, as the clock's: the longest the event loop went without it.
        qint64 ultimo = reloj.elapsed(), mayorHueco = 0;
        int pulsos = 0;
        QTimer pulso;
        connect(&pulso, &QTimer::timeout, [&] {
            mayorHueco = std::max(mayorHueco, reloj.elapsed() - ultimo);
            ultimo = reloj.elapsed();
            ++pulsos;
        });
        pulso.start(20);
        j.t->cuadro_Click(28);
        QCOMPARE(Libre(j.d.partida.Tablero()), 28);
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("1"));
        QCOMPARE(j.t->imagen.Picture(), antes);
        // A new game meanwhile is one more game of the picture the board has.
        j.t->mnuNuevo->trigger();
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("0"));
        QCOMPARE(QString::fromStdString(j.d.NombreImagen), QStringLiteral("default"));
        j.t->cuadro_Click(28);
        QVERIFY(j.t->LeyendoImagen());
        QTRY_VERIFY_WITH_TIMEOUT(!j.t->LeyendoImagen(), 60000);
        const qint64 lectura = reloj.elapsed();
        pulso.stop();
        QVERIFY2(j.avisos.mostrados.isEmpty(), qPrintable(j.avisos.mostrados.value(0).texto));
        QVERIFY2(mayorHueco < lectura / 2 && pulsos > 5,
                 qPrintable(QStringLiteral("read in %1 ms; %2 pulses, the longest gap %3 ms")
                                .arg(lectura)
                                .arg(pulsos)
                                .arg(mayorHueco)));
        QCOMPARE(QString::fromStdString(j.d.NombreImagen), QStringLiteral("Lenta"));
        QVERIFY(j.t->imagen.Picture() != antes);
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("0"));
        QCOMPARE(Libre(j.d.partida.Tablero()), 29);
        QCOMPARE(j.t->centralWidget()->cursor().shape(), Qt::ArrowCursor);
    }

    // A choice made while another is read takes its place: the first picture is never played.
    void unaEleccionDuranteUnaLecturaLaReemplaza() {
        Juego j;
        const QString lenta = Escribe(j.dir, "Lenta.jpg", JpegLenta());
        const QString otra = j.dir.filePath("Otra.png");
        QVERIFY(ImagenDePrueba().mirrored(true, false).save(otra, "PNG"));
        j.selector.archivo = lenta;
        j.t->mnuElegir->trigger();
        j.t->cuadro_Click(28);
        j.Elige(otra);
        QCOMPARE(QString::fromStdString(j.d.NombreImagen), QStringLiteral("Otra"));
        QCOMPARE(j.t->imagen.Picture().pixel(0, 0), ImagenDePrueba().mirrored(true, false).pixel(0, 0));
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("0"));
        // Nothing more comes: the slow picture was dropped.
        QTest::qWait(200);
        QCOMPARE(QString::fromStdString(j.d.NombreImagen), QStringLiteral("Otra"));
        QVERIFY(j.avisos.mostrados.isEmpty());
    }

    // A picture that arrives while the player is being congratulated waits: the game won is recorded
    // under its own picture, and the new one comes after.
    void unaImagenQueLlegaAlGanarEspera() {
        Juego j;
        j.Pon(Juego::CasiResuelto());
        const QString otra = j.dir.filePath("Otra.png");
        QVERIFY(ImagenDePrueba().mirrored(true, false).save(otra, "PNG"));
        std::string durante;
        j.avisos.alMostrar = [&] {
            if (!durante.empty()) return;
            // The picture is read in a moment; the congratulation stays up a while longer.
            QTest::qWait(500);
            durante = j.d.NombreImagen;
        };
        j.selector.archivo = otra;
        j.t->mnuElegir->trigger();
        j.t->cuadro_Click(29);
        QCOMPARE(durante, std::string("default"));
        QTRY_VERIFY_WITH_TIMEOUT(!j.t->LeyendoImagen(), 30000);
        QCOMPARE(QString::fromStdString(j.d.NombreImagen), QStringLiteral("Otra"));
        QCOMPARE(Libre(j.d.partida.Tablero()), 29);
    }

    // The board closed, and gone, while a picture is read: nothing is left behind to reach it.
    void cerrarMientrasSeLeeUnaImagen() {
        Juego j;
        j.t->show();
        j.selector.archivo = Escribe(j.dir, "Lenta.jpg", JpegLenta());
        j.t->mnuElegir->trigger();
        QVERIFY(j.t->LeyendoImagen());
        j.t->close();
        QCOMPARE(j.cerrar, 1);
        j.t.reset();
        QTest::qWait(100);
    }

    void elegirOtraImagen() {
        Juego j;
        const QString ruta = j.dir.filePath("Otra.Foto.png");
        ImagenDePrueba(7, 5).save(ruta, "PNG");
        j.t->cuadro_Click(28);
        j.Elige(ruta);
        QVERIFY(j.avisos.mostrados.isEmpty());
        QCOMPARE(QString::fromStdString(j.d.NombreImagen), QStringLiteral("Otra"));
        QCOMPARE(j.t->imagen.Picture().size(), QSize(480, 360));
        // A reference window built after the choice shows the new picture, and one already built (hidden)
        // is given it.
        QVERIFY(!j.t->frmImagen.Existe());
        QCOMPARE(j.t->frmImagen->ImagenAyuda(), j.t->imagen.Picture());
        const QString otra = j.dir.filePath("Tercera.png");
        ImagenDePrueba(9, 5).save(otra, "PNG");
        j.Elige(otra);
        QVERIFY(j.t->frmImagen.Existe() && !j.t->frmImagen->isVisible());
        QCOMPARE(j.t->frmImagen->ImagenAyuda(), j.t->imagen.Picture());
        QVERIFY(!j.t->mnuVerImagen->isChecked());
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("0"));
        QVERIFY(!j.d.partida.RelojEnMarcha());
        QCOMPARE(Libre(j.d.partida.Tablero()), 29);
        QCOMPARE(j.t->cuadro[0]->pixmap().size(), QSize(80, 72));
    }

    // Run at 1, 1.5 and 2 device pixels to a pixel (QT_SCALE_FACTOR, set by the build for this function
    // alone): a photo larger than the board is cut in the screen's own pixels, so columns one screen
    // pixel wide stay black and white, where a board cut at 480 x 360 and drawn enlarged would smear them
    // grey; the cells, the overlay and the reference window keep the board's layout.
    void unaFotoSeVeNitidaEnCualquierPantalla() {
        const qreal escala = qApp->devicePixelRatio();
        const QSize enPixeles = TableroEnPixeles(escala);
        // Twice the board in the screen's pixels, in stripes two pixels wide: reduced by half, each
        // screen pixel is one stripe.
        Juego j(false, {}, [&](const QString& ruta) {
            QImage rayas(enPixeles * 2, QImage::Format_RGB32);
            for (int x = 0; x < rayas.width(); ++x)
                for (int y = 0; y < rayas.height(); ++y)
                    rayas.setPixel(x, y, (x / 2) % 2 ? qRgb(255, 255, 255) : 0);
            QVERIFY(rayas.save(ruta, "PNG"));
        });
        QVERIFY(j.avisos.mostrados.isEmpty());
        QCOMPARE(j.t->imagen.Picture().size(), enPixeles);
        QCOMPARE(j.t->imagen.Picture().devicePixelRatio(), qreal(enPixeles.width()) / 480);
        const QPixmap celda = j.t->cuadro[Libre(j.d.partida.Tablero()) == 0 ? 1 : 0]->pixmap();
        QCOMPARE(celda.deviceIndependentSize().toSize(), QSize(80, 72));
        QCOMPARE(celda.devicePixelRatio(), j.t->imagen.Picture().devicePixelRatio());
        const QImage pixeles = celda.toImage();
        int nitidas = 0;
        for (int x = 0; x < pixeles.width(); ++x) {
            const int gris = qGray(pixeles.pixel(x, pixeles.height() / 2));
            if (gris < 48 || gris > 208) ++nitidas;
        }
        QVERIFY2(nitidas >= pixeles.width() * 9 / 10,
                 qPrintable(QStringLiteral("%1 de %2 columnas nítidas").arg(nitidas).arg(pixeles.width())));
        QCOMPARE(j.t->cuadro[0]->size(), QSize(80, 72));

        j.t->show();
        j.t->mnuVerImagen->trigger();
        const QPixmap chica = j.t->frmImagen->imgAyuda->pixmap();
        QCOMPARE(chica.devicePixelRatio(), celda.devicePixelRatio());
        QCOMPARE(chica.deviceIndependentSize().toSize(), j.t->frmImagen->imgAyuda->contentsRect().size());
        j.t->frmImagen->alClicAyuda();
        QVERIFY(j.t->imgAyudaGrande->isVisible());
        QCOMPARE(j.t->imgAyudaGrande->size(), QSize(480, 360));
    }

    void cadaImagenSeVeEnteraYCadaCeldaTomaSusClics_data() { prueba::CasosDeImagen(); }
    void cadaImagenSeVeEnteraYCadaCeldaTomaSusClics() {
        QFETCH(QByteArray, datos);
        Juego j;
        j.t->show();
        QFile f(j.dir.filePath("foto.tlr"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(datos);
        f.close();
        j.Elige(f.fileName());
        QVERIFY(j.avisos.mostrados.isEmpty());
        const QImage& entera = j.t->imagen.Picture();
        QCOMPARE(entera.size(), QSize(480, 360));
        // The reference window shows the same picture, in the board's proportions within a pixel.
        QCOMPARE(j.t->frmImagen->ImagenAyuda(), entera);
        const QSize pequena = j.t->frmImagen->imgAyuda->pixmap().size();
        QVERIFY2(std::abs(pequena.width() * 360 - pequena.height() * 480) <= 480,
                 qPrintable(QStringLiteral("%1 x %2").arg(pequena.width()).arg(pequena.height())));
        // The overlay shows it whole, covering the board.
        j.t->frmImagen->alClicAyuda();
        QCOMPARE(j.t->imgAyudaGrande->pixmap().toImage().convertToFormat(QImage::Format_RGB32), entera);
        QCOMPARE(j.t->imgAyudaGrande->geometry(), QRect(0, 0, 480, 360));
        j.t->frmImagen->alClicAyuda(); // a second click takes it away
        QVERIFY(!j.t->imgAyudaGrande->isVisible());

        // A click on each cell's far corner moves its tile into the blank beside it. Pieces 0 and 1 stay
        // swapped, so no move ends the game.
        QWidget* lienzo = j.t->centralWidget();
        for (int16_t c = 0; c < 30; ++c) {
            auto fichas = Juego::Ordenado();
            std::swap(fichas[0], fichas[1]);
            const int16_t vecina = c % 6 < 5 ? c + 1 : c - 1;
            std::swap(fichas[vecina], fichas[29]);
            j.Pon(fichas);
            const QPoint esquina = QPoint(80 * (c % 6) + 79, 72 * (c / 6) + 71);
            QWidget* bajo = lienzo->childAt(esquina);
            QCOMPARE(bajo, j.t->cuadro[c]);
            QTest::mouseClick(bajo, Qt::LeftButton, {}, bajo->mapFrom(lienzo, esquina));
            QCOMPARE(Libre(j.d.partida.Tablero()), c);
        }
    }

    void unaImagenQueNoSePuedeLeerNoTocaElJuego_data() {
        QTest::addColumn<QByteArray>("datos");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("hola");
    }
    void unaImagenQueNoSePuedeLeerNoTocaElJuego() {
        QFETCH(QByteArray, datos);
        Juego j;
        j.t->cuadro_Click(28);
        const auto antes = j.d.partida.Fichas();
        const QImage imagenAntes = j.t->imagen.Picture();
        QFile f(j.dir.filePath("rota.tlr"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(datos);
        f.close();
        j.Elige(f.fileName());
        QCOMPARE(j.avisos.mostrados.size(), 1);
        QVERIFY(j.avisos.mostrados[0].texto.contains(QStringLiteral("rota.tlr")));
        QCOMPARE(j.d.partida.Fichas(), antes);
        QCOMPARE(j.t->imagen.Picture(), imagenAntes);
        QCOMPARE(QString::fromStdString(j.d.NombreImagen), QStringLiteral("default"));
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("1"));
        QVERIFY(j.d.partida.RelojEnMarcha());
    }

    // Named on the command line, a picture is played as if chosen before the first shuffle; one that
    // can't be says why, and the game starts on its own.
    void unaImagenDeLaLineaDeOrdenes_data() {
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("picture") << QByteArray("PNG") << "Gato";
        QTest::newRow("text") << QByteArray("hola") << "default";
        QTest::newRow("missing") << QByteArray() << "default";
    }
    void unaImagenDeLaLineaDeOrdenes() {
        QFETCH(QByteArray, datos);
        QFETCH(QString, nombre);
        QTemporaryDir fotos;
        const QString ruta = fotos.filePath("Gato.de.casa.jpg");
        if (datos == "PNG")
            QVERIFY(ImagenDePrueba().mirrored(true, false).save(ruta, "PNG"));
        else if (!datos.isEmpty()) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size());
        }
        Juego j(true, {}, {}, ruta);
        QCOMPARE(QString::fromStdString(j.d.NombreImagen), nombre);
        QCOMPARE(j.leidas.value(0), ruta); // the picture read ahead is asked for first
        if (nombre == "default") {
            QCOMPARE(j.avisos.mostrados.size(), 1);
            QVERIFY(j.avisos.mostrados[0].texto.startsWith(
                QStringLiteral("No se pudo abrir la imagen «%1».").arg(ruta)));
            QCOMPARE(j.leidas.value(1), j.dir.filePath("default.tlr"));
            QCOMPARE(j.t->imagen.Picture().pixel(0, 0), ImagenDePrueba().pixel(0, 0));
            QVERIFY(j.selector.carpeta.isEmpty());
        } else {
            QVERIFY(j.avisos.mostrados.isEmpty());
            QCOMPARE(j.leidas.size(), 1);
            QCOMPARE(j.t->imagen.Picture().pixel(0, 0), ImagenDePrueba().mirrored(true, false).pixel(0, 0));
            QCOMPARE(j.selector.carpeta, fotos.path());
        }
        // Either way a shuffled game, ready to play.
        QCOMPARE(Libre(j.d.partida.Tablero()), 29);
        QVERIFY(j.d.partida.Fichas() != Juego::Ordenado());
        j.t->cuadro_Click(28);
        QCOMPARE(Libre(j.d.partida.Tablero()), 28);
    }

    // One local file dropped on the board or on the picture window is a chosen picture: a new game on
    // its own table. Anything else is refused while it is dragged, and so is a move, which would have
    // the file manager delete the player's file.
    void soltarUnaImagen_data() {
        QTest::addColumn<QString>("donde");
        QTest::addColumn<QString>("que");
        QTest::addColumn<int>("acciones");
        QTest::addColumn<bool>("toma");
        const int copiaOMueve = Qt::CopyAction | Qt::MoveAction;
        for (const char* donde : {"board", "picture window"})
            QTest::addRow("%s: one picture", donde) << donde << "picture" << copiaOMueve << true;
        QTest::newRow("link only") << "board"
                                   << "picture" << int(Qt::LinkAction) << true;
        QTest::newRow("move only") << "board"
                                   << "picture" << int(Qt::MoveAction) << false;
        QTest::newRow("two files") << "board"
                                   << "two" << copiaOMueve << false;
        QTest::newRow("folder") << "picture window"
                                << "folder" << copiaOMueve << false;
        QTest::newRow("remote URL") << "board"
                                    << "remote" << copiaOMueve << false;
        QTest::newRow("missing file") << "board"
                                      << "missing" << copiaOMueve << false;
        QTest::newRow("plain text") << "board"
                                    << "text" << copiaOMueve << false;
    }
    void soltarUnaImagen() {
        QFETCH(QString, donde);
        QFETCH(QString, que);
        QFETCH(int, acciones);
        QFETCH(bool, toma);
        Juego j;
        j.t->cuadro_Click(28);
        const QString ruta = j.dir.filePath("Soltada.png");
        QVERIFY(ImagenDePrueba().mirrored(true, false).save(ruta, "PNG"));
        const QUrl url = QUrl::fromLocalFile(ruta);
        std::unique_ptr<QMimeData> datos;
        if (que == "picture") datos = Uris({url});
        if (que == "two") datos = Uris({url, QUrl::fromLocalFile(j.dir.filePath("default.tlr"))});
        if (que == "folder") datos = Uris({QUrl::fromLocalFile(j.dir.path())});
        if (que == "remote") datos = Uris({QUrl(QStringLiteral("https://example.org/Soltada.png"))});
        if (que == "missing") datos = Uris({QUrl::fromLocalFile(j.dir.filePath("no.png"))});
        if (que == "text") {
            datos = std::make_unique<QMimeData>();
            datos->setText(ruta);
        }
        QWidget* w = donde == "board" ? static_cast<QWidget*>(j.t.get()) : j.t->frmImagen.Obtiene();
        const Soltado s = Suelta(w, *datos, Qt::DropActions(acciones));
        QCOMPARE(s.tomadoAlPasar, toma);
        QCOMPARE(s.tomadoAlSoltar, toma);
        if (toma) QVERIFY(s.accion == Qt::CopyAction || s.accion == Qt::LinkAction);
        // Played once the drop is over, never inside it.
        QCOMPARE(QString::fromStdString(j.d.NombreImagen), QStringLiteral("default"));
        QCoreApplication::processEvents();
        QTRY_VERIFY_WITH_TIMEOUT(!j.t->LeyendoImagen(), 30000);
        QVERIFY(j.avisos.mostrados.isEmpty());
        QCOMPARE(QString::fromStdString(j.d.NombreImagen),
                 toma ? QStringLiteral("Soltada") : QStringLiteral("default"));
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), toma ? QStringLiteral("0") : QStringLiteral("1"));
        if (toma) {
            QCOMPARE(j.t->frmImagen->ImagenAyuda(), j.t->imagen.Picture());
            QCOMPARE(j.selector.carpeta, j.dir.path());
        }
    }

    void soltarAlgoQueNoEsImagenDiceQuePorQue() {
        Juego j;
        const QString ruta = j.dir.filePath("notas.txt");
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("hola") == 4);
        f.close();
        j.t->cuadro_Click(28);
        const auto antes = j.d.partida.Fichas();
        QVERIFY(Suelta(j.t.get(), *Uris({QUrl::fromLocalFile(ruta)})).tomadoAlSoltar);
        QCoreApplication::processEvents();
        QTRY_VERIFY_WITH_TIMEOUT(!j.t->LeyendoImagen(), 30000);
        QCOMPARE(j.avisos.mostrados.size(), 1);
        QVERIFY(j.avisos.mostrados[0].texto.startsWith(
            QStringLiteral("No se pudo abrir la imagen «%1».").arg(ruta)));
        QCOMPARE(j.d.partida.Fichas(), antes);
    }

    // A drop that comes during a slide or while a dialog is open is refused: the board never changes
    // under either.
    void soltarDuranteUnDeslizamientoOUnDialogo() {
        Juego j;
        const QString ruta = j.dir.filePath("Soltada.png");
        QVERIFY(ImagenDePrueba().save(ruta, "PNG"));
        const auto datos = Uris({QUrl::fromLocalFile(ruta)});
        j.pantalla.espera = true;
        j.t->show();
        Soltado enMedio{};
        QTimer::singleShot(100, j.t.get(), [&] { enMedio = Suelta(j.t.get(), *datos); });
        j.t->cuadro_Click(24);
        QCoreApplication::processEvents();
        QVERIFY(!enMedio.tomadoAlPasar && !enMedio.tomadoAlSoltar);
        QCOMPARE(Libre(j.d.partida.Tablero()), 24);
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("5"));

        QDialog dialogo(j.t.get());
        dialogo.setModal(true);
        dialogo.show();
        QVERIFY(!Suelta(j.t.get(), *datos).tomadoAlSoltar);
        QVERIFY(!Suelta(j.t->frmImagen.Obtiene(), *datos).tomadoAlSoltar);
        // And one taken just before a dialog came up is let go.
        dialogo.hide();
        QVERIFY(Suelta(j.t.get(), *datos).tomadoAlSoltar);
        dialogo.show();
        QCoreApplication::processEvents();
        QVERIFY(!j.t->LeyendoImagen());
        QCOMPARE(QString::fromStdString(j.d.NombreImagen), QStringLiteral("default"));
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("5"));
    }

    void cancelarElDialogoNoCambiaNada() {
        Juego j;
        j.t->cuadro_Click(28);
        const auto antes = j.d.partida.Fichas();
        j.t->mnuElegir->trigger();
        QCOMPARE(j.selector.abierto, 1);
        QCOMPARE(j.d.partida.Fichas(), antes);
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("1"));
        QVERIFY(j.avisos.mostrados.isEmpty());
    }

    void sinImagenInicialSeJuegaIgual_data() {
        QTest::addColumn<EnLugarDeImagen>("pon");
        QTest::addColumn<QString>("dice");
        QTest::newRow("missing") << EnLugarDeImagen() << "El archivo no existe.";
        QTest::newRow("FIFO") << EnLugarDeImagen([](const QString& ruta) {
            ::mkfifo(QFile::encodeName(ruta).constData(), 0600);
        }) << "Es una tubería (FIFO), no un archivo común.";
        QTest::newRow("folder") << EnLugarDeImagen([](const QString& ruta) { QDir().mkdir(ruta); })
                                << "Es una carpeta, no un archivo común.";
        QTest::newRow("link loop") << EnLugarDeImagen([](const QString& ruta) { QFile::link(ruta, ruta); })
                                   << "bucle";
    }
    void sinImagenInicialSeJuegaIgual() {
        QFETCH(EnLugarDeImagen, pon);
        QFETCH(QString, dice);
        Juego j(false, {}, pon);
        QCOMPARE(j.avisos.mostrados.size(), 1);
        QVERIFY(j.avisos.mostrados[0].texto.contains(QStringLiteral("default.tlr")));
        QVERIFY2(j.avisos.mostrados[0].texto.contains(dice), qPrintable(j.avisos.mostrados[0].texto));
        QCOMPARE(Libre(j.d.partida.Tablero()), 29);
        j.t->cuadro_Click(28);
        QCOMPARE(Libre(j.d.partida.Tablero()), 28);
    }

    void salirMuestraElCierre() {
        Juego j;
        j.t->show();
        j.t->mnuVerImagen->trigger();
        j.t->mnuSalir->trigger();
        QVERIFY(!j.t->isVisible());
        QVERIFY(!j.t->frmTiempo.Existe() && !j.t->frmImagen.Existe());
        QVERIFY(!j.t->mnuVerTiempo->isChecked() && !j.t->mnuVerImagen->isChecked());
        QCOMPARE(j.cerrar, 1);
    }

    void cerrarDuranteUnDeslizamiento() {
        // Closed in the middle of a slow slide: the slide ends at once, the board stays whole, and the
        // closing screen shows once.
        Juego j;
        j.pantalla.espera = true;
        j.t->mnuAnim[3]->trigger();
        j.t->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.t.get()));
        CuentaPintadas pintadas(j.t->extra);
        int pintadasAlCerrar = -1;
        QTimer::singleShot(150, j.t.get(), [&] {
            QVERIFY(j.t->Animando());
            j.t->close();
            pintadasAlCerrar = pintadas.veces;
        });
        j.t->cuadro_Click(24);
        // After the request no frame is painted or waited for: the rest of the slide is done at once.
        QVERIFY(pintadasAlCerrar > 0);
        QCOMPARE(pintadas.veces, pintadasAlCerrar);
        QCOMPARE(Libre(j.d.partida.Tablero()), 24);
        QVERIFY(!j.t->Timer1.isActive()); // the pulse ends with the window
        QVERIFY(!j.t->isVisible());
        QCOMPARE(j.cerrar, 1);
        QCOMPARE(j.t->frmTiempo.Existe(), false);
    }

    void losSonidosSePreparanAlCargarYSeCierranAlSalir() {
        Juego j;
        const QDir dir(j.dir.path());
        QCOMPARE(j.sonido.llamadas,
                 (std::vector<QString>{"cierra", "abre " + dir.filePath("ltor.wav"),
                                       "abre " + dir.filePath("rtol.wav"), "abre " + dir.filePath("utod.wav"),
                                       "abre " + dir.filePath("dtou.wav")}));
        // The shuffle of the load and of "Nuevo" plays nothing.
        j.sonido.Olvida();
        j.t->mnuNuevo->trigger();
        QVERIFY(j.sonido.llamadas.empty());
        j.t->show();
        j.t->mnuSalir->trigger();
        QCOMPARE(j.sonido.llamadas, std::vector<QString>{"cierra"});
    }

    void cadaDireccionSuenaLaSuya_data() {
        QTest::addColumn<QList<int>>("clics");
        QTest::addColumn<QList<int>>("sonidos"); // 1 right, 2 left, 3 down, 4 up
        QTest::newRow("tile moves right") << QList<int>{28} << QList<int>{1};
        QTest::newRow("tile moves down") << QList<int>{23} << QList<int>{3};
        QTest::newRow("and back: left") << QList<int>{28, 29} << QList<int>{1, 2};
        QTest::newRow("and back: up") << QList<int>{23, 29} << QList<int>{3, 4};
        QTest::newRow("a row of five, one each") << QList<int>{24} << QList<int>{1, 1, 1, 1, 1};
        QTest::newRow("a column of four, one each") << QList<int>{5} << QList<int>{3, 3, 3, 3};
        QTest::newRow("a click that moves nothing") << QList<int>{22} << QList<int>{};
    }
    void cadaDireccionSuenaLaSuya() {
        QFETCH(QList<int>, clics);
        QFETCH(QList<int>, sonidos);
        Juego j;
        j.sonido.Olvida();
        for (int c : clics) j.t->cuadro_Click(c);
        QCOMPARE(QList<int>(j.sonido.reproducidos.begin(), j.sonido.reproducidos.end()), sonidos);
    }

    void sinSonidoNoSuenaNadaYElJuegoSigueIgual() {
        Juego j;
        j.t->mnuSonido->trigger();
        QVERIFY(!j.t->mnuSonido->isChecked());
        j.sonido.Olvida();
        int cuadros = 0;
        j.pantalla.alMostrarCuadro = [&](QPoint) { ++cuadros; };
        j.t->cuadro_Click(24);
        QVERIFY(j.sonido.llamadas.empty());
        QCOMPARE(cuadros, 5 * 21);
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("5"));
        j.t->mnuSonido->trigger();
        j.t->cuadro_Click(25);
        QCOMPARE(j.sonido.reproducidos, std::vector<int16_t>{2});
    }

    void unSonidoQueFaltaCallaSoloSuDireccion() {
        Juego j(true, {"ltor.wav"});
        j.sonido.Olvida();
        j.t->cuadro_Click(28); // right: the missing sound's device 0, which plays nothing
        j.t->cuadro_Click(29); // left
        j.t->cuadro_Click(23); // down
        QCOMPARE(j.sonido.reproducidos, (std::vector<int16_t>{0, 2, 3}));
    }

    void cadaCeldaSeNombraPorLaPiezaQueTiene() {
        Juego j; // shuffled
        for (int16_t i = 0; i < 30; ++i) {
            QAccessibleInterface* c = QAccessible::queryAccessibleInterface(j.t->cuadro[i]);
            QVERIFY(c);
            QCOMPARE(c->role(), QAccessible::Button);
            const int16_t p = j.d.partida.Fichas()[i];
            const QString lugar = QStringLiteral("fila %1, columna %2").arg(i / 6 + 1).arg(i % 6 + 1);
            QCOMPARE(c->text(QAccessible::Name),
                     p == 29 ? "Hueco, " + lugar : QStringLiteral("Pieza %1, ").arg(p + 1) + lugar);
        }
        j.Pon(Juego::CasiResuelto());
        QCOMPARE(NombreAccesible(j.t->cuadro[7]), QStringLiteral("Pieza 8, fila 2, columna 2"));
        QCOMPARE(NombreAccesible(j.t->cuadro[28]), QStringLiteral("Hueco, fila 5, columna 5"));
        QCOMPARE(NombreAccesible(j.t->cuadro[29]), QStringLiteral("Pieza 29, fila 5, columna 6"));
    }

    // A screen reader still sees the cells under the whole picture; its press takes the picture away
    // and moves nothing, as an arrow does.
    void pulsarUnaCeldaBajoLaImagenSoloLaQuita() {
        Juego j;
        j.t->show();
        j.t->mnuVerImagen->trigger();
        QTest::mouseClick(j.t->frmImagen->imgAyuda, Qt::LeftButton);
        QVERIFY(j.t->imgAyudaGrande->isVisible());
        const auto antes = j.d.partida.Fichas();
        Pulsa(j.t->cuadro[24]);
        QTRY_VERIFY(!j.t->imgAyudaGrande->isVisible());
        QTest::qWait(50);
        QCOMPARE(j.d.partida.Fichas(), antes);
        QVERIFY(!j.d.partida.RelojEnMarcha());
        Pulsa(j.t->cuadro[24]);
        QTRY_COMPARE(Libre(j.d.partida.Tablero()), 24);
    }

    void pulsarUnaCeldaEsUnClicYSeAnuncia() {
        Juego j;
        j.t->show();
        const int16_t pieza = j.d.partida.Fichas()[24];
        QSignalSpy anuncios(j.t->lblAnuncio, &Anunciador::anunciado);
        QList<QLabel*> dijeron;
        connect(j.t->lblAnuncio, &Anunciador::anunciado, [&] { dijeron.append(j.t->lblAnuncio->Ultima()); });
        Pulsa(j.t->cuadro[24]); // a row of five slides right
        QTRY_COMPARE(Libre(j.d.partida.Tablero()), 24);
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("5"));
        QVERIFY(j.d.partida.RelojEnMarcha());
        QCOMPARE(NombreAccesible(j.t->cuadro[24]), QStringLiteral("Hueco, fila 5, columna 1"));
        QCOMPARE(NombreAccesible(j.t->cuadro[25]),
                 QStringLiteral("Pieza %1, fila 5, columna 2").arg(pieza + 1));
        // Each single move is told, the nearest tile to the blank first, by a notification, which screen
        // readers speak as it shows.
        QCOMPARE(anuncios.size(), 5);
        QVERIFY(anuncios.first().value(0).toString().endsWith(QStringLiteral(" a fila 5, columna 6")));
        QCOMPARE(anuncios.last().value(0).toString(),
                 QStringLiteral("Pieza %1 a fila 5, columna 2").arg(pieza + 1));
        // Each on a notification of its own, which still reads that move once the slide is over: a reader
        // that falls behind reads them late.
        QSet<QLabel*> avisos(dijeron.begin(), dijeron.end());
        QCOMPARE(avisos.size(), 5);
        for (int k = 0; k < 5; ++k) {
            QAccessibleInterface* aviso = QAccessible::queryAccessibleInterface(dijeron[k]);
            QCOMPARE(aviso->role(), QAccessible::Notification);
            QCOMPARE(aviso->text(QAccessible::Name), anuncios[k].value(0).toString());
        }
    }

    void unaPulsacionDuranteUnDeslizamientoEsperaSuFin() {
        // The accessibility bus is served while a tile slides; its press waits, as a click would.
        Juego j;
        j.pantalla.espera = true;
        j.t->mnuAnim[1]->trigger();
        j.t->show();
        bool pulsadaDurante = false;
        QTimer::singleShot(30, j.t.get(), [&] {
            pulsadaDurante = j.t->Animando();
            Pulsa(j.t->cuadro[25]);
        });
        j.t->cuadro_Click(24);
        QVERIFY(pulsadaDurante);
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("5"));
        // Then it is the click on the cell right of the blank.
        QTRY_COMPARE(Libre(j.d.partida.Tablero()), 25);
        QCOMPARE(j.t->frmTiempo->lblMovimientos->text(), QStringLiteral("6"));
    }

    void elFinDelJuegoSeAnuncia() {
        Juego j;
        j.Pon(Juego::CasiResuelto());
        QSignalSpy anuncios(j.t->lblAnuncio, &Anunciador::anunciado);
        Pulsa(j.t->cuadro[29]);
        QTRY_VERIFY(j.d.partida.Terminado());
        QCOMPARE(anuncios.size(), 2);
        QCOMPARE(anuncios[0].value(0).toString(), QStringLiteral("Pieza 29 a fila 5, columna 5"));
        QCOMPARE(anuncios[1].value(0).toString(), QStringLiteral("Rompecabezas resuelto"));
    }

    void elRelojSeLeeConSusNombres() {
        Juego j;
        j.t->show();
        j.t->mnuVerImagen->trigger();
        for (int16_t c : {24, 29, 28, 29}) j.t->cuadro_Click(c); // 5 + 5 + 1 + 1 moves
        for (int i = 0; i < 65; ++i) j.t->Timer1_Timer();
        QAccessibleInterface* reloj = QAccessible::queryAccessibleInterface(j.t->frmTiempo.Obtiene());
        QCOMPARE(reloj->role(), QAccessible::Window);
        QCOMPARE(reloj->text(QAccessible::Name), QStringLiteral("Tiempo de juego"));
        QCOMPARE(NombreAccesible(j.t->frmTiempo->lblTiempo), QStringLiteral("Tiempo de juego 0:01:05"));
        QCOMPARE(NombreAccesible(j.t->frmTiempo->lblMovimientos), QStringLiteral("Movimientos 12"));
        QCOMPARE(QAccessible::queryAccessibleInterface(j.t->frmImagen.Obtiene())->role(),
                 QAccessible::Window);
        // A new game reads zero again.
        j.t->mnuNuevo->trigger();
        QCOMPARE(NombreAccesible(j.t->frmTiempo->lblTiempo), QStringLiteral("Tiempo de juego 0:00:00"));
        QCOMPARE(NombreAccesible(j.t->frmTiempo->lblMovimientos), QStringLiteral("Movimientos 0"));
    }

    void lasVentanasSeColocanPorSusMarcos() {
        Juego j;
        j.t->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.t.get()));
        QCOMPARE(j.t->frameGeometry().topLeft(), QPoint(3, 41)); // 45, 615 twips
        // The clock's frame just right of the board's, top edges level; the picture's just below it.
        QWidget* reloj = j.t->frmTiempo.Obtiene();
        QVERIFY(reloj->isVisible());
        QCOMPARE(reloj->frameGeometry().topLeft(), j.t->frameGeometry().topRight() + QPoint(1, 0));
        j.t->mnuVerImagen->trigger();
        QWidget* imagen = j.t->frmImagen.Obtiene();
        QCOMPARE(imagen->frameGeometry().topLeft(), reloj->frameGeometry().bottomLeft() + QPoint(0, 1));

        // The board dragged elsewhere: the companions stay until they are next shown, then follow it.
        j.t->move(150, 200);
        QCOMPARE(reloj->frameGeometry().topLeft(),
                 QPoint(j.t->frameGeometry().topRight().x() - 150 + 3 + 1, 41));
        j.t->mnuVerTiempo->trigger();
        j.t->mnuVerTiempo->trigger();
        QCOMPARE(reloj->frameGeometry().topLeft(), j.t->frameGeometry().topRight() + QPoint(1, 0));
        j.t->showMinimized();
        j.t->showNormal();
        QCOMPARE(imagen->frameGeometry().topLeft(), reloj->frameGeometry().bottomLeft() + QPoint(0, 1));

        // A companion the player moved stays where it was put while the board stays put.
        reloj->move(600, 500);
        j.t->mnuVerTiempo->trigger();
        j.t->mnuVerTiempo->trigger();
        QCOMPARE(reloj->frameGeometry().topLeft(), QPoint(600, 500));

        // With the clock closed, the picture goes where it would stand below the clock.
        const int altoReloj = reloj->frameGeometry().height();
        reloj->close();
        j.t->move(20, 60);
        j.t->mnuVerImagen->trigger();
        j.t->mnuVerImagen->trigger();
        QVERIFY(!j.t->frmTiempo.Existe());
        QCOMPARE(j.t->frmImagen->frameGeometry().topLeft(),
                 j.t->frameGeometry().topRight() + QPoint(1, altoReloj));
    }

    // Some window managers hand a hidden companion back a frame's height from where it stood. Shown
    // again, from its menu item or with the board brought back, it stands where it stood, however often.
    void unCompaneroMostradoDeNuevoVuelveASuSitio_data() {
        QTest::addColumn<bool>("conElTablero");
        QTest::newRow("from its menu item") << false;
        QTest::newRow("with the board minimised and brought back") << true;
    }
    void unCompaneroMostradoDeNuevoVuelveASuSitio() {
        QFETCH(bool, conElTablero);
        Juego j;
        j.t->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.t.get()));
        j.t->mnuVerImagen->trigger();
        QWidget* reloj = j.t->frmTiempo.Obtiene();
        QWidget* imagen = j.t->frmImagen.Obtiene();
        QVERIFY(QTest::qWaitForWindowExposed(imagen));
        const QRect marcoReloj = reloj->frameGeometry();
        const QRect marcoImagen = imagen->frameGeometry();
        for (int vez = 0; vez < 3; ++vez) {
            if (conElTablero)
                j.t->showMinimized();
            else
                j.t->mnuVerTiempo->trigger();
            QVERIFY(!reloj->isVisible());
            // What the toolkit believes once such a window manager has let the window go.
            reloj->setGeometry(reloj->geometry().translated(0, -35));
            imagen->setGeometry(imagen->geometry().translated(0, -35));
            if (conElTablero)
                j.t->showNormal();
            else
                j.t->mnuVerTiempo->trigger();
            QVERIFY(reloj->isVisible());
            QCOMPARE(reloj->frameGeometry(), marcoReloj);
            if (conElTablero) QCOMPARE(imagen->frameGeometry(), marcoImagen);
        }
    }

    // The picture stands below where the clock stands or would stand, whether the clock is hidden,
    // closed by its close box, or made again and never shown; the board has not moved.
    void laImagenVaBajoElRelojAunqueNoSeVea_data() {
        QTest::addColumn<int>("reloj"); // 0 hidden, 1 closed, 2 closed and made again, hidden
        QTest::newRow("clock hidden") << 0;
        QTest::newRow("clock closed by its close box") << 1;
        QTest::newRow("clock made again, never shown") << 2;
    }
    void laImagenVaBajoElRelojAunqueNoSeVea() {
        QFETCH(int, reloj);
        Juego j;
        j.t->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.t.get()));
        QVERIFY(QTest::qWaitForWindowExposed(j.t->frmTiempo.Obtiene()));
        const QRect marcoReloj = j.t->frmTiempo->frameGeometry();
        if (reloj == 0) {
            j.t->mnuVerTiempo->trigger();
        } else {
            j.t->frmTiempo->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!j.t->frmTiempo.Existe());
        }
        if (reloj == 2) {
            j.t->showMinimized(); // the board's minimising makes the clock again, to hide it
            j.t->showNormal();
            QVERIFY(j.t->frmTiempo.Existe() && !j.t->frmTiempo->isVisible());
        }
        j.t->mnuVerImagen->trigger();
        QCOMPARE(j.t->frmImagen->frameGeometry().topLeft(), marcoReloj.bottomLeft() + QPoint(0, 1));
        // Shown again, the clock stands in its place above the picture.
        j.t->mnuVerTiempo->trigger();
        QCOMPARE(j.t->frmTiempo->frameGeometry().topLeft(), marcoReloj.topLeft());
    }

    // Near the screen's right edge the companions stand left of the board, rather than over it.
    void sinSitioALaDerechaLosCompanerosVanALaIzquierda() {
        Juego j;
        j.t->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.t.get()));
        QWidget* reloj = j.t->frmTiempo.Obtiene();
        j.t->mnuVerImagen->trigger();
        QWidget* imagen = j.t->frmImagen.Obtiene();
        const QRect area = j.t->screen()->availableGeometry();
        j.t->move(area.right() - j.t->frameGeometry().width() - 20, 100);
        j.t->mnuVerTiempo->trigger();
        j.t->mnuVerTiempo->trigger();
        j.t->mnuVerImagen->trigger();
        j.t->mnuVerImagen->trigger();
        QCOMPARE(reloj->frameGeometry().topRight(), j.t->frameGeometry().topLeft() - QPoint(1, 0));
        QCOMPARE(imagen->frameGeometry().topLeft(), reloj->frameGeometry().bottomLeft() + QPoint(0, 1));
        QVERIFY(!reloj->frameGeometry().intersects(j.t->frameGeometry()));
        QVERIFY(!imagen->frameGeometry().intersects(j.t->frameGeometry()));

        // Back where the column fits on the right, it goes there again.
        j.t->move(50, 100);
        j.t->mnuVerTiempo->trigger();
        j.t->mnuVerTiempo->trigger();
        QCOMPARE(reloj->frameGeometry().topLeft(), j.t->frameGeometry().topRight() + QPoint(1, 0));
    }

    void losDialogosSeAbrenSobreElTablero() {
        Juego j;
        j.t->show();
        j.t->move(200, 150);
        j.Pon(Juego::CasiResuelto());
        // Each modal window where it stands as the player here closes it.
        struct MiraCierres : QObject {
            QMap<QString, QPoint> centros;
            bool eventFilter(QObject* o, QEvent* e) override {
                auto* w = qobject_cast<QWidget*>(o);
                if (e->type() == QEvent::Close && w && w->isWindow() && w->isModal())
                    centros[w->objectName()] = w->frameGeometry().center();
                return false;
            }
        } mira;
        qApp->installEventFilter(&mira);
        QMap<QString, QPoint>& centros = mira.centros;
        j.t->mnuMejores->trigger();
        j.t->cuadro_Click(29); // the win: the name, then the best times again
        const QPoint centro = j.t->frameGeometry().center();
        QCOMPARE(centros.keys(), QStringList({"frmIngresaNombre", "frmMejores"}));
        for (const QPoint& c : centros)
            QVERIFY2((c - centro).manhattanLength() <= 2,
                     qPrintable(QStringLiteral("%1, %2").arg(c.x()).arg(c.y())));
    }

    // A dialog larger than the board, against the board and its companions on a free area of 1400 × 700
    // below a panel: centred on the board where it fits; else beside them all, nearest the board's centre;
    // else centred on the area.
    void unDialogoGrandeNoTapaMasDeLoQueDebe_data() {
        QTest::addColumn<QRect>("tablero");
        QTest::addColumn<QRect>("juego"); // the board and its companions
        QTest::addColumn<QPoint>("esquina");
        QTest::newRow("centred on the board")
            << QRect(300, 200, 480, 400) << QRect(300, 200, 630, 400) << QPoint(239, 199);
        QTest::newRow("corner: beside, on the right")
            << QRect(0, 30, 480, 400) << QRect(0, 30, 630, 400) << QPoint(630, 30);
        QTest::newRow("right edge: beside, on the left")
            << QRect(920, 30, 480, 400) << QRect(770, 30, 630, 400) << QPoint(170, 30);
        QTest::newRow("no room at the sides: below")
            << QRect(0, 30, 480, 300) << QRect(0, 30, 1300, 300) << QPoint(0, 330);
        QTest::newRow("no room beside: centred on the area")
            << QRect(0, 30, 480, 400) << QRect(0, 30, 1300, 400) << QPoint(400, 180);
    }
    void unDialogoGrandeNoTapaMasDeLoQueDebe() {
        QFETCH(QRect, tablero);
        QFETCH(QRect, juego);
        QFETCH(QPoint, esquina);
        const QRect area(0, 30, 1400, 700);
        const QSize dialogo(600, 400);
        const QPoint p = LugarDelDialogo(dialogo, tablero, juego, area);
        QCOMPARE(p, esquina);
        QVERIFY(area.contains(QRect(p, dialogo)));
    }

    void unMarcoQuedaEnLaPantalla_data() {
        QTest::addColumn<QRect>("marco");
        QTest::addColumn<QPoint>("esquina");
        const QRect area(0, 30, 800, 570); // a panel across the top
        QTest::newRow("inside") << QRect(100, 100, 200, 150) << QPoint(100, 100);
        QTest::newRow("past the right edge") << QRect(700, 100, 200, 150) << QPoint(600, 100);
        QTest::newRow("past the bottom") << QRect(100, 500, 200, 150) << QPoint(100, 450);
        QTest::newRow("title bar under the panel") << QRect(100, 10, 200, 150) << QPoint(100, 30);
        QTest::newRow("left of the screen") << QRect(-50, 100, 200, 150) << QPoint(0, 100);
        QTest::newRow("larger than the area: title bar kept") << QRect(300, 300, 900, 700) << QPoint(0, 30);
    }
    void unMarcoQuedaEnLaPantalla() {
        QFETCH(QRect, marco);
        QFETCH(QPoint, esquina);
        QCOMPARE(DentroDelArea(marco, QRect(0, 30, 800, 570)), esquina);
    }
};

QTEST_MAIN(TstTablero)
#include "tst_tablero.moc"
