// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "tablero.h"

#include "ajusta_imagen.h"
#include "escritorio.h"
#include "extrae_nombre.h"
#include "jugadas.h"
#include "lee_imagen.h"
#include "posicion.h"
#include "recursos.h"
#include "registra_tiempos.h"
#include "teclas.h"
#include "tiempo.h"
#include "twips.h"
#include "version.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>
#include <chrono>

namespace teselario {

namespace {

// QT_LOGGING_RULES="teselario.movidas.info=true" traces every move: what the check of the real program reads.
Q_LOGGING_CATEGORY(lcMovidas, "teselario.movidas", QtWarningMsg)

constexpr int AnchoCliente = 481; // 7215 twips
constexpr int AltoCliente = 361;  // 5415 twips
// The clock's timer: one counted tick is one second of play.
constexpr int IntervaloPulso = 1000;

QImage ImagenDeRespaldo(qreal escala) {
    return AjustaAlTablero(QImage(QStringLiteral(":/respaldo.tlr")), escala);
}

} // namespace

tablero::tablero(Definiciones& defs, ServiciosTablero servicios)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      frmTiempo([this] {
          auto* v = new teselario::frmTiempo(estado_, this);
          v->alPresionarTecla = [this](int16_t& k) { Form_KeyPress(k); };
          v->alBajarTecla = [this](int16_t& k) { teclado_.Form_KeyDown(k); };
          v->alDescargar = [this] { mnuVerTiempo->setChecked(false); };
          v->alAbrirMenu = [this] { AbreMenuJuego(); };
          return v;
      }),
      frmImagen([this] {
          auto* v = new teselario::frmImagen(imagen.Picture(), this);
          v->alPresionarTecla = [this](int16_t& k) { Form_KeyPress(k); };
          v->alBajarTecla = [this](int16_t& k) { teclado_.Form_KeyDown(k); };
          v->alDescargar = [this] { mnuVerImagen->setChecked(false); };
          v->alClicAyuda = [this] { imgAyuda_Click(); };
          soltadas_.Vigila(*v);
          v->alAbrirMenu = [this] { AbreMenuJuego(); };
          return v;
      }),
      estado_(defs), servicios_(std::move(servicios)), ritmo_(servicios_.pantalla),
      teclado_(estado_.partida.Tablero(), {.pulsaCelda = [this](int16_t celda) { cuadro_Click(celda); },
                                           .quitaSuperpuesta =
                                               [this] {
                                                   if (!imgAyudaGrande->isVisible()) return false;
                                                   imgAyudaGrande_Click();
                                                   return true;
                                               }}),
      colocador_(*this), soltadas_([this] { return PuedeSoltar(); },
                                   [this](const QString& ruta) { JuegaImagenElegida(ruta); }, this),
      lecturaElegida_(
          [this](const QString& ruta, const ImagenLeida& leida) { RecibeImagenElegida(ruta, leida); }) {
    setWindowTitle(QStringLiteral("Teselario"));
    esperaTablero_.setSingleShot(true);
    esperaTablero_.setInterval(100);
    connect(&esperaTablero_, &QTimer::timeout, this, &tablero::PonImagenLlegada);
    Timer1.setInterval(IntervaloPulso);
    connect(&Timer1, &QTimer::timeout, this, &tablero::Timer1_Timer);

    lienzo_ = new QWidget(this);
    lienzo_->setAutoFillBackground(true);
    lienzo_->setAccessibleName(QStringLiteral("Tablero"));
    QPalette p = lienzo_->palette();
    p.setColor(QPalette::Window, QColor(GrisTablero));
    lienzo_->setPalette(p);
    lienzo_->setFixedSize(AnchoCliente, AltoCliente);
    setCentralWidget(lienzo_);
    ConstruyeMenus();
    ConstruyeCeldas();
    soltadas_.Vigila(*this);
    // The menu bar is the one child that takes the keyboard (after Alt, or a menu closed with Esc); the
    // window sees its keys first all the same, so Esc still minimises.
    menuBar()->installEventFilter(this);
    teclado_.VigilaMenu(*this, *menuBar());
    // The menu bar sits inside the window here, so the window grows by it and the client area keeps its size.
    const int alturaMenu = menuBar()->sizeHint().height();
    resize(AnchoCliente, AltoCliente + alturaMenu);
    setFixedSize(size());
    // The designed place is the frame's, title bar included, whatever the window manager draws.
    colocador_.ColocaTablero(QPoint(Twips(45), Twips(615)));
}

tablero::~tablero() {
    // The companions are children; their unload steps would reach into a window that is going away.
    if (auto* v = frmTiempo.SiExiste()) v->alDescargar = nullptr;
    if (auto* v = frmImagen.SiExiste()) v->alDescargar = nullptr;
}

void tablero::ConstruyeMenus() {
    QMenu* mnuJuego = menuBar()->addMenu(QStringLiteral("Juego"));
    mnuNuevo = mnuJuego->addAction(QStringLiteral("Nuevo"), this, &tablero::mnuNuevo_Click);
    mnuElegir = mnuJuego->addAction(QStringLiteral("Elegir imagen"), this, &tablero::mnuElegir_Click);
    mnuMejores = mnuJuego->addAction(QStringLiteral("Mejores tiempos"), this, &tablero::mnuMejores_Click);
    mnuJuego->addSeparator();
    mnuSalir = mnuJuego->addAction(QStringLiteral("Salir"), this, &tablero::mnuSalir_Click);

    QMenu* mnuOpciones = menuBar()->addMenu(QStringLiteral("Opciones"));
    auto marcable = [](QAction* a, bool marcado) {
        a->setCheckable(true);
        a->setChecked(marcado);
        return a;
    };
    // A checkable item inverts its own mark as it is chosen; its handler then acts on the new mark.
    mnuVerTiempo = marcable(mnuOpciones->addAction(QStringLiteral("&Tiempo")), true);
    mnuVerImagen = marcable(mnuOpciones->addAction(QStringLiteral("&Imagen")), false);
    mnuSonido = marcable(mnuOpciones->addAction(QStringLiteral("&Sonido")), true);
    connect(mnuVerTiempo, &QAction::triggered, this, [this] { mnuVerTiempo_Click(); });
    connect(mnuVerImagen, &QAction::triggered, this, [this] { mnuVerImagen_Click(); });
    connect(mnuSonido, &QAction::triggered, this, [this] { mnuSonido_Click(); });
    mnuOpciones->addSeparator();
    QMenu* mnuAnimac = mnuOpciones->addMenu(QStringLiteral("Vel. Animación"));
    const char* titulos[] = {"0 - Sin Animación", "1 - Rápida", "2 - Intermedia", "3 - Lenta"};
    for (int16_t i = 0; i < 4; ++i) {
        mnuAnim[i] = marcable(mnuAnimac->addAction(QString::fromUtf8(titulos[i])), i == 2);
        connect(mnuAnim[i], &QAction::triggered, this, [this, i] { mnuAnim_Click(i); });
    }

    QMenu* mnuAyuda = menuBar()->addMenu(QStringLiteral("Ayuda"));
    mnuSobre = mnuAyuda->addAction(QStringLiteral("Sobre el Programa"), this, &tablero::mnuSobre_Click);
}

void tablero::ConstruyeCeldas() {
    // Parked below the client area, where it is never seen; it holds the blank-cell picture.
    imgFondo = new QLabel(lienzo_);
    imgFondo->setGeometry(RectTwips(4320, 5640, 1215, 975));
    imgFondo->setScaledContents(true);
    imgFondo->setPixmap(LeeRecurso(QStringLiteral(":/fondo.png"), "png"));
    imgFondo->hide();

    // Created in increasing order, so a cell with a higher index lies above a lower one.
    for (int16_t i = 0; i < CantidadCeldas; ++i) {
        auto* c = new CeldaTablero(lienzo_, i, [this] { return ritmo_.Animando(); });
        c->setGeometry(IzquierdaCelda(i), ArribaCelda(i), Twips(1215), Twips(1095));
        c->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        connect(c, &ImagenClicable::clicked, this, [this, i] { cuadro_Click(i); });
        connect(c, &CeldaTablero::pulsada, this, [this, i] { cuadro_Click(i); });
        cuadro[i] = c;
    }

    auto* ayuda = new ImagenClicable(lienzo_);
    ayuda->setGeometry(0, 0, AnchoCliente, AltoCliente);
    ayuda->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ayuda->hide();
    connect(ayuda, &ImagenClicable::clicked, this, &tablero::imgAyudaGrande_Click);
    imgAyudaGrande = ayuda;

    // The moving tile, drawn above everything; it waits below the board between moves.
    extra = new QLabel(lienzo_);
    extra->setGeometry(RectTwips(2640, 5640, 1200, 1080));
    extra->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    extra->hide();

    lblAnuncio = new Anunciador(lienzo_);
}

void tablero::PonCelda(int16_t celda, const QPixmap& picture) {
    QLabel* c = cuadro[celda];
    c->setPixmap(picture);
    // The whole pitch takes clicks, whatever the picture: a cell never shrinks to a smaller one and leaves a
    // gap that a click falls through; nor does it grow over its neighbours.
    c->resize(AnchoCelda, AltoCelda);
}

// The board's size, the solved arrangement, the speed and the picture's name come with the shared state.
void tablero::Form_Load() {
    setWindowTitle(TextoVersion(QStringLiteral("Teselario v")));
    const uint64_t semilla =
        servicios_.semilla ? *servicios_.semilla : uint64_t(QDateTime::currentMSecsSinceEpoch());
    azar_ = GeneradorUniforme(semilla);
    // A picture that can't be played says why, and the game starts on its own picture.
    if (servicios_.imagenElegida.isEmpty() ||
        !TomaImagenElegida(servicios_.imagenElegida,
                           servicios_.leeImagenInicial(servicios_.imagenElegida, EscalaPantalla()), nullptr))
        CargaImagenInicial();
    EmpiezaJuego();
    frmTiempo.Obtiene();
    // The reference window is built when it is first shown, from the picture then in play: most games
    // never show it, and a start-up without it is lighter.
    AbreSonidos();
}

void tablero::AbreSonidos() {
    servicios_.sonido.CierraTodos();
    const QDir programa(QString::fromStdString(estado_.DirectorioPrograma));
    IdIzqDer = servicios_.sonido.Abre(programa.filePath(QStringLiteral("ltor.wav")));
    IdDerIzq = servicios_.sonido.Abre(programa.filePath(QStringLiteral("rtol.wav")));
    IdArrAba = servicios_.sonido.Abre(programa.filePath(QStringLiteral("utod.wav")));
    IdAbaArr = servicios_.sonido.Abre(programa.filePath(QStringLiteral("dtou.wav")));
}

void tablero::Sonido(int16_t wDevice) {
    // At most one sound at a time: a slide's next tile cuts off the sound of the one before.
    servicios_.sonido.Reproduce(wDevice);
}

QString RutaImagenInicial(const std::string& directorioPrograma) {
    return QDir(QString::fromStdString(directorioPrograma)).filePath(QStringLiteral("default.tlr"));
}

void tablero::CargaImagenInicial() {
    const QString ruta = RutaImagenInicial(estado_.DirectorioPrograma);
    ImagenLeida leida = servicios_.leeImagenInicial(ruta, EscalaPantalla());
    if (leida.Valida()) {
        imagen.setPicture(leida.imagen);
        return;
    }
    // The game still starts, with the copy of the picture that travels inside the program.
    imagen.setPicture(ImagenDeRespaldo(EscalaPantalla()));
    servicios_.avisos.Muestra(
        nullptr,
        QStringLiteral("No se pudo cargar la imagen inicial «%1»: %2\n\nSe juega con la imagen "
                       "incluida en el programa.")
            .arg(QDir::toNativeSeparators(ruta), leida.motivo),
        TituloAplicacion, QMessageBox::Warning);
}

qreal tablero::EscalaPantalla() const {
    // The screen the board is on, or will be on when shown: pictures are fitted in its pixels.
    const QScreen* pantalla = screen();
    return pantalla ? pantalla->devicePixelRatio() : 1;
}

void tablero::CargaImagen() {
    for (int16_t i = 0; i < CantidadCeldas; ++i) {
        const int16_t pieza = estado_.partida.Fichas()[i];
        PonCelda(i, pieza == PiezaLibre ? imgFondo->pixmap() : imagen.GraphicCell(pieza));
        cuadro[i]->Nombra(estado_.partida.Tablero());
    }
}

void tablero::EmpiezaJuego() {
    estado_.partida.Empieza(azar_);
    AjustaPulso();
    CargaImagen();
    frmTiempo->Actualiza();
}

void tablero::Form_KeyPress(int16_t& KeyAscii) {
    if (KeyAscii != TeclaEscape) return;
    minimizado_ = true;
    AjustaPulso();
    setWindowState((windowState() & ~Qt::WindowActive) | Qt::WindowMinimized);
}

bool tablero::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == menuBar() && e->type() == QEvent::KeyPress) {
        int16_t tecla = CodigoTecla(static_cast<QKeyEvent*>(e));
        if (tecla != 0) Form_KeyPress(tecla);
    }
    return QMainWindow::eventFilter(objeto, e);
}

void tablero::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F10 && e->modifiers() == Qt::NoModifier) {
        AbreMenuJuego();
        return;
    }
    int16_t flecha = CodigoFlecha(e);
    if (flecha != 0) teclado_.Form_KeyDown(flecha);
    int16_t tecla = CodigoTecla(e);
    if (tecla != 0) Form_KeyPress(tecla);
}

// F10 opens the first menu, as in GNOME's and KDE's own programs: under a style that gives Alt alone no
// menu bar (KDE's), and with menus that have no access letters, it is the keyboard's way in.
void tablero::AbreMenuJuego() {
    if (menuBar()->actions().isEmpty()) return;
    QAction* juego = menuBar()->actions().constFirst();
    menuBar()->setActiveAction(juego);
    // Opened on its first item, as Alt and Down open it: Return then chooses "Nuevo".
    if (QMenu* menu = juego->menu(); menu && !menu->actions().isEmpty())
        menu->setActiveAction(menu->actions().constFirst());
}

// A Wayland compositor never tells a client it was minimised or brought back, and Qt there reports the
// minimise it was asked for undone in the same instant. So the board stays minimised until the desktop
// gives it back: an X11 window manager says it restored it, or the board is made the active window again
// (a Wayland dock, an X11 task bar).
void tablero::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) {
        if (isMinimized())
            minimizado_ = true;
        else if (!EnWayland())
            minimizado_ = false;
        Form_Resize();
    } else if (e->type() == QEvent::ActivationChange && minimizado_ && isActiveWindow()) {
        minimizado_ = false;
        Form_Resize();
    }
}

void tablero::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!e->spontaneous()) Form_Resize();
}

void tablero::Form_Resize() {
    AjustaPulso();
    if (!descargado_) colocador_.AcompanaAlTablero(minimizado_, {CompaneroImagen(), CompaneroTiempo()});
}

// The pulse beats only while the clock counts, so a board at rest, minimised or won never wakes the
// program. Brought back, it keeps the beat it had: the next second falls when it would have had the
// board stayed on the screen, not a whole second after the restore.
void tablero::AjustaPulso() {
    if (!estado_.partida.RelojEnMarcha() || minimizado_ || descargado_) {
        Timer1.stop();
        return;
    }
    if (Timer1.isActive()) return;
    if (!compas_.isValid()) compas_.start();
    Timer1.start(IntervaloPulso - int(compas_.elapsed() % IntervaloPulso));
}

AccesoCompanero tablero::CompaneroTiempo() {
    return {[this] { return frmTiempo.Obtiene(); }, [this] { return frmTiempo.SiExiste(); }, mnuVerTiempo, 0};
}

AccesoCompanero tablero::CompaneroImagen() {
    return {[this] { return frmImagen.Obtiene(); }, [this] { return frmImagen.SiExiste(); }, mnuVerImagen, 1};
}

std::vector<const QWidget*> tablero::CompanerosALaVista() const {
    std::vector<const QWidget*> vistos;
    const QWidget* companeros[] = {frmTiempo.SiExiste(), frmImagen.SiExiste()};
    for (const QWidget* c : companeros)
        if (c && c->isVisible()) vistos.push_back(c);
    return vistos;
}

void tablero::closeEvent(QCloseEvent* e) {
    // A close asked for in the middle of a slide waits for the slide's end: the frames still refer to this
    // window. The slide sees the request and finishes without waiting. (The window manager's close box
    // counts as user input, which waits in the queue until the move is over.)
    if (ritmo_.Animando()) {
        ritmo_.Abrevia();
        e->ignore();
        return;
    }
    descargado_ = true;
    AjustaPulso();
    frmImagen.Descarga();
    frmTiempo.Descarga();
    hide();
    servicios_.muestraCerrar();
    servicios_.sonido.CierraTodos();
    e->accept();
}

void tablero::cuadro_Click(int16_t index) {
    if (ritmo_.Animando() || descargado_) return;
    // A chosen picture that arrives meanwhile waits until the click is answered: the record is the
    // picture's whose game was won.
    ++enClic_;
    struct AlSalir {
        int& n;
        ~AlSalir() { --n; }
    } alSalir{enClic_};
    // While the whole picture lies over the board it takes the input: a screen reader's press on a cell
    // the player can't see takes it away, as a click on it or an arrow does, and moves nothing.
    if (imgAyudaGrande->isVisible()) {
        imgAyudaGrande_Click();
        return;
    }
    for (const Movida& m : estado_.partida.MovidasDeClic(index)) MueveFicha(m.origen, m.destino);
    // A close asked for during the slide was put off until the tiles reached their cells.
    if (ritmo_.Abreviado()) {
        close();
        return;
    }
    if (!estado_.partida.CompruebaFin()) return;
    AjustaPulso();
    lblAnuncio->Anuncia(QStringLiteral("Rompecabezas resuelto"));
    DaTiempoAlLector();
    // "Tesselario", with two s's, is this box's title alone, unlike the "Teselario" of every other window:
    // deliberate, not a slip to correct.
    const std::string eltiempo = TextoTiempo(estado_.partida.TiempoJuego());
    servicios_.avisos.Muestra(
        this, QStringLiteral("Felicitaciones!! Tiempo Total: ") + QString::fromStdString(eltiempo),
        QStringLiteral("Tesselario"), QMessageBox::Warning);
    RegistraTiempos(this, estado_, servicios_.avisos, eltiempo);
}

int16_t tablero::SonidoDe(Direccion direccion) const {
    switch (direccion) {
    case Direccion::IzqDer:
        return IdIzqDer;
    case Direccion::DerIzq:
        return IdDerIzq;
    case Direccion::ArrAba:
        return IdArrAba;
    case Direccion::AbaArr:
        return IdAbaArr;
    }
    return 0;
}

// A screen reader takes a window that opens ahead of whatever else it has still to say (Orca 48 does): the
// congratulation would be told before the winning move and the end of the game. So the reader gets a
// moment to take them first. The game is over and its clock stopped; the player's input waits meanwhile.
void tablero::DaTiempoAlLector() {
    if (!QAccessible::isActive()) return;
    QEventLoop espera;
    QTimer::singleShot(std::chrono::milliseconds(600), &espera, &QEventLoop::quit);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
}

void tablero::MueveFicha(int16_t a, int16_t b) {
    const bool enMarcha = estado_.partida.RelojEnMarcha();
    // The game takes the move before a frame is drawn: one it refuses shows nothing.
    if (!estado_.partida.Juega({a, b})) return;
    if (!enMarcha) {
        // The beat starts over with the clock, so its first second is a whole one.
        compas_.start();
        AjustaPulso();
        qCInfo(lcMovidas) << "reloj en marcha";
    }
    const Deslizamiento des = CalculaDeslizamiento(a, b, estado_.VelAnimacion);
    const QPixmap pieza = imagen.GraphicCell(estado_.partida.Fichas()[b]);

    // The box covers cell a before the cell loses the tile, and cell b shows the tile before the box is
    // hidden: the tile is never missing from the screen.
    const QPoint inicio = cuadro[a]->pos();
    extra->setPixmap(pieza);
    extra->move(inicio);
    extra->show();
    extra->raise();
    PonCelda(a, imgFondo->pixmap());

    if (mnuSonido->isChecked()) Sonido(SonidoDe(des.direccion));
    const int cuadros = ritmo_.MuestraCuadros(*extra, des, inicio);

    PonCelda(b, pieza);
    extra->hide();
    // The count is shown once the tile is home: the clock window never counts a tile still on its way.
    cuadro[a]->Nombra(estado_.partida.Tablero());
    cuadro[b]->Nombra(estado_.partida.Tablero());
    lblAnuncio->Anuncia(TextoMovida(estado_.partida.Tablero(), b));
    if (frmTiempo.Existe()) {
        frmTiempo->Actualiza();
        if (frmTiempo->isVisible()) frmTiempo->repaint();
    }
    qCInfo(lcMovidas, "movida %d -> %d: %d cuadros, contador %s", a, b, cuadros,
           frmTiempo.Existe() ? qPrintable(frmTiempo->lblMovimientos->text()) : "(cerrado)");
}

void tablero::Timer1_Timer() {
    // A pulse resumed part-way through a second beats whole seconds again from its first tick.
    if (Timer1.interval() != IntervaloPulso) Timer1.setInterval(IntervaloPulso);
    if (estado_.partida.Tic(minimizado_) && frmTiempo.Existe()) frmTiempo->MuestraTiempo();
}

// Mouse and keys wait while a tile slides, but a menu command may still come from elsewhere (a screen
// reader, say); one that changed the board under a slide would leave it with two blanks.
void tablero::mnuNuevo_Click() {
    if (!ritmo_.Animando()) EmpiezaJuego();
}

void tablero::mnuElegir_Click() {
    if (ritmo_.Animando()) return;
    servicios_.selector.ShowOpen(this);
    const QString archivo = servicios_.selector.FileName();
    if (archivo.isEmpty()) return;
    JuegaImagenElegida(archivo);
}

void tablero::JuegaImagenElegida(const QString& ruta) {
    if (descargado_ || ruta.isEmpty()) return;
    // A picture read before this choice and not yet played is no longer wanted.
    llegada_.reset();
    esperaTablero_.stop();
    // The board still takes clicks while the picture is read: the pointer says so.
    lienzo_->setCursor(Qt::BusyCursor);
    lecturaElegida_.Pide(ruta, EscalaPantalla());
}

void tablero::RecibeImagenElegida(const QString& ruta, const ImagenLeida& leida) {
    llegada_ = ImagenLlegada{ruta, leida};
    PonImagenLlegada();
}

void tablero::PonImagenLlegada() {
    if (!llegada_) return;
    if (descargado_) {
        llegada_.reset();
        return;
    }
    // Not under a slide, a click's answer or a dialog: the new game starts once the board is free.
    if (ritmo_.Animando() || enClic_ > 0 || QApplication::activeModalWidget()) {
        esperaTablero_.start();
        return;
    }
    const ImagenLlegada llegada = std::move(*llegada_);
    llegada_.reset();
    if (!lecturaElegida_.Leyendo()) lienzo_->unsetCursor();
    if (TomaImagenElegida(llegada.ruta, llegada.leida, this)) EmpiezaJuego();
}

bool tablero::TomaImagenElegida(const QString& ruta, const ImagenLeida& leida, QWidget* padre) {
    if (!leida.Valida()) {
        // Nothing has changed yet: the game in progress goes on as it was.
        servicios_.avisos.Muestra(padre,
                                  QStringLiteral("No se pudo abrir la imagen «%1».\n\n%2")
                                      .arg(QDir::toNativeSeparators(ruta), leida.motivo),
                                  TituloAplicacion, QMessageBox::Warning);
        return false;
    }
    imagen.setPicture(leida.imagen);
    // The reference window gets the picture already read rather than reading the file a second time; one
    // not built yet takes it from the board when it is.
    if (auto* v = frmImagen.SiExiste()) v->PonImagen(leida.imagen);
    estado_.NombreImagen = ExtraeNombre(ruta).toStdString();
    // The chooser opens next where the picture was, however it came.
    servicios_.selector.AbreEn(QFileInfo(ruta).absolutePath());
    qCInfo(lcMovidas, "imagen elegida: %s", estado_.NombreImagen.c_str());
    return true;
}

bool tablero::PuedeSoltar() const {
    return !ritmo_.Animando() && enClic_ == 0 && !descargado_ && !QApplication::activeModalWidget();
}

void tablero::mnuMejores_Click() {
    if (!ritmo_.Animando()) MuestraMejores(this, estado_, servicios_.avisos);
}

void tablero::mnuSalir_Click() {
    close();
}

void tablero::mnuVerTiempo_Click() {
    colocador_.SigueSuMarca(CompaneroTiempo(), {CompaneroTiempo(), CompaneroImagen()});
}

void tablero::mnuVerImagen_Click() {
    colocador_.SigueSuMarca(CompaneroImagen(), {CompaneroTiempo(), CompaneroImagen()});
}

// The mark is all there is: each move reads it before its sound, and a sound already playing goes on.
void tablero::mnuSonido_Click() {}

void tablero::mnuAnim_Click(int16_t index) {
    for (int16_t i = 0; i < 4; ++i) mnuAnim[i]->setChecked(i == index);
    estado_.VelAnimacion = index;
}

void tablero::mnuSobre_Click() {
    if (!ritmo_.Animando()) servicios_.muestraAcercaDe(this);
}

void tablero::imgAyuda_Click() {
    if (imgAyudaGrande->isVisible()) {
        imgAyudaGrande_Click();
        return;
    }
    // The picture was fitted to the board when it was read: unscaled from the corner, it covers the board.
    imgAyudaGrande->setPixmap(QPixmap::fromImage(frmImagen->ImagenAyuda()));
    imgAyudaGrande->resize(imgAyudaGrande->pixmap().deviceIndependentSize().toSize());
    imgAyudaGrande->show();
    imgAyudaGrande->raise();
    extra->raise();
    qCInfo(lcMovidas) << "imagen sobre el tablero";
}

void tablero::imgAyudaGrande_Click() {
    imgAyudaGrande->hide();
    imgAyudaGrande->setPixmap(QPixmap());
    qCInfo(lcMovidas) << "imagen quitada";
}

} // namespace teselario
