#include "tablero.h"

#include "ajusta_imagen.h"
#include "extrae_nombre.h"
#include "jugadas.h"
#include "lee_imagen.h"
#include "registra_tiempos.h"
#include "tiempo.h"
#include "twips.h"
#include "version.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>

#include <cmath>

namespace teselario {

namespace {

// QT_LOGGING_RULES="teselario.movidas.info=true" traces every move: what the check of the real program reads.
Q_LOGGING_CATEGORY(lcMovidas, "teselario.movidas", QtWarningMsg)

constexpr int AnchoCliente = 481; // 7215 twips
constexpr int AltoCliente = 361;  // 5415 twips

QImage ImagenDeRespaldo() {
    return AjustaAlTablero(QImage(QStringLiteral(":/respaldo.tlr")));
}

} // namespace

tablero::tablero(Definiciones& defs, ServiciosTablero servicios)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      frmTiempo([this] {
          auto* v = new teselario::frmTiempo(d, this);
          v->alPresionarTecla = [this](int16_t& k) { Form_KeyPress(k); };
          v->alBajarTecla = [this](int16_t& k) { Form_KeyDown(k); };
          v->alDescargar = [this] { mnuVerTiempo->setChecked(false); };
          return v;
      }),
      frmImagen([this] {
          auto* v = new teselario::frmImagen(imagen.Picture(), this);
          v->alPresionarTecla = [this](int16_t& k) { Form_KeyPress(k); };
          v->alBajarTecla = [this](int16_t& k) { Form_KeyDown(k); };
          v->alDescargar = [this] { mnuVerImagen->setChecked(false); };
          v->alClicAyuda = [this] { imgAyuda_Click(); };
          return v;
      }),
      d(defs), s(std::move(servicios)) {
    setWindowTitle(QStringLiteral("Teselario"));
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &tablero::Timer1_Timer);

    lienzo_ = new QWidget(this);
    lienzo_->setAutoFillBackground(true);
    QPalette p = lienzo_->palette();
    p.setColor(QPalette::Window, QColor(GrisTablero));
    lienzo_->setPalette(p);
    lienzo_->setFixedSize(AnchoCliente, AltoCliente);
    setCentralWidget(lienzo_);
    ConstruyeMenus();
    ConstruyeCeldas();
    // The menu bar is the one child that takes the keyboard (after Alt, or a menu closed with Esc); the
    // window sees its keys first all the same, so Esc still minimises.
    menuBar()->installEventFilter(this);
    // The menu bar sits inside the window here, so the window grows by it and the client area keeps its size.
    const int alturaMenu = menuBar()->sizeHint().height();
    // Placed by its client area, not by its frame, so the board opens where it was designed whatever the
    // window manager's title bar.
    setGeometry(Twips(45), std::max(0, Twips(615) - alturaMenu), AnchoCliente, AltoCliente + alturaMenu);
    setFixedSize(size());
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
    imgFondo->setPixmap(QPixmap(QStringLiteral(":/fondo.jpg")));
    imgFondo->hide();

    // Created in increasing order, so a cell with a higher index lies above a lower one.
    for (int16_t i = 0; i < 30; ++i) {
        auto* c = new ImagenClicable(lienzo_);
        c->setGeometry(Twips(1200 * (i % 6)), Twips(1080 * (i / 6)), Twips(1215), Twips(1095));
        c->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        connect(c, &ImagenClicable::clicked, this, [this, i] { cuadro_Click(i); });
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
}

void tablero::PonCelda(int16_t celda, const QPixmap& picture) {
    QLabel* c = cuadro[celda];
    c->setPixmap(picture);
    // The whole pitch takes clicks, whatever the picture: a cell never shrinks to a smaller one and leaves a
    // gap that a click falls through; nor does it grow over its neighbours.
    c->resize(AnchoCelda, AltoCelda);
}

void tablero::Form_Load() {
    d.Filas = 5;
    d.Columnas = 6;
    d.VelAnimacion = 2;
    setWindowTitle(TextoVersion(QStringLiteral("Teselario v")));
    const uint64_t semilla = s.semilla ? *s.semilla : uint64_t(QDateTime::currentMSecsSinceEpoch());
    azar_ = GeneradorUniforme(semilla);
    PonOrdenado(d);
    CargaImagenInicial();
    d.NombreImagen = "default";
    Mezclar(d, azar_);
    CargaImagen();
    frmTiempo.Obtiene();
    frmImagen.Obtiene();
    if (s.sonido) PreparaSonidos(d, *s.sonido);
}

void tablero::CargaImagenInicial() {
    const QString ruta =
        QDir(QString::fromStdString(d.DirectorioPrograma)).filePath(QStringLiteral("default.tlr"));
    ImagenLeida leida = LeeImagen(ruta);
    if (leida.Valida()) {
        imagen.setPicture(leida.imagen);
        return;
    }
    // The game still starts, with the copy of the picture that travels inside the program.
    imagen.setPicture(ImagenDeRespaldo());
    if (s.avisos)
        s.avisos->Muestra(
            nullptr,
            QStringLiteral("No se pudo cargar la imagen inicial «%1»: %2\n\nSe juega con la imagen "
                           "incluida en el programa.")
                .arg(QDir::toNativeSeparators(ruta), leida.motivo),
            TituloAplicacion, QMessageBox::Warning);
}

void tablero::CargaImagen() {
    for (int16_t i = 0; i < 30; ++i)
        PonCelda(i, d.Fichas[i] == PiezaLibre ? imgFondo->pixmap() : imagen.GraphicCell(d.Fichas[i]));
    d.TiempoJuego = 0;
    Timer1.stop();
    d.Terminado = false;
    d.Movimientos = 0;
    frmTiempo->Actualiza();
}

void tablero::Form_KeyPress(int16_t& KeyAscii) {
    if (KeyAscii == 27) setWindowState((windowState() & ~Qt::WindowActive) | Qt::WindowMinimized);
}

bool tablero::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == menuBar() && e->type() == QEvent::KeyPress) {
        int16_t tecla = CodigoTecla(static_cast<QKeyEvent*>(e));
        if (tecla != 0) Form_KeyPress(tecla);
    }
    return QMainWindow::eventFilter(objeto, e);
}

void tablero::keyPressEvent(QKeyEvent* e) {
    int16_t flecha = CodigoFlecha(e);
    if (flecha != 0) Form_KeyDown(flecha);
    int16_t tecla = CodigoTecla(e);
    if (tecla != 0) Form_KeyPress(tecla);
}

void tablero::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) Form_Resize();
}

void tablero::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!e->spontaneous()) Form_Resize();
}

void tablero::Form_Resize() {
    if (descargado_) return;
    if (isMinimized()) {
        frmImagen->hide();
        frmTiempo->hide();
        return;
    }
    if (!isVisible()) return;
    if (mnuVerImagen->isChecked()) MuestraCompanero(frmImagen.Obtiene());
    if (mnuVerTiempo->isChecked()) MuestraCompanero(frmTiempo.Obtiene());
    activateWindow();
    raise();
}

void tablero::MuestraCompanero(QWidget* ventana) {
    // A window manager may have minimised the companion itself; shown again, it comes back whole.
    ventana->setWindowState(ventana->windowState() & ~Qt::WindowMinimized);
    ventana->show();
}

void tablero::closeEvent(QCloseEvent* e) {
    // A close asked for in the middle of a slide waits for the slide's end: the frames still refer to this
    // window. The slide sees the request and finishes without waiting. (The window manager's close box
    // counts as user input, which waits in the queue until the move is over.)
    if (animando_) {
        cierrePendiente_ = true;
        e->ignore();
        return;
    }
    descargado_ = true;
    Timer1.stop();
    frmImagen.Descarga();
    frmTiempo.Descarga();
    hide();
    if (s.muestraCerrar) s.muestraCerrar();
    if (s.sonido) CierraSonidos(*s.sonido);
    e->accept();
}

void tablero::cuadro_Click(int16_t index) {
    if (d.Terminado || animando_ || descargado_) return;
    const Movidas movidas = CalculaMovidas(d, index, Libre(d));
    for (const Movida& m : movidas) MueveFicha(m.origen, m.destino);
    if (cierrePendiente_) {
        close();
        return;
    }
    if (!EstaOrdenado(d)) return;
    Timer1.stop();
    d.Terminado = true;
    if (s.avisos)
        s.avisos->Muestra(this,
                          QStringLiteral("Felicitaciones!! Tiempo Total: ") +
                              QString::fromStdString(TextoTiempo(d.TiempoJuego)),
                          QStringLiteral("Tesselario"), QMessageBox::Warning);
    const std::string eltiempo = TextoTiempo(d.TiempoJuego);
    if (s.avisos) RegistraTiempos(this, d, *s.avisos, eltiempo);
}

int16_t tablero::DispositivoDe(Direccion direccion) const {
    switch (direccion) {
    case Direccion::IzqDer:
        return d.IdIzqDer;
    case Direccion::DerIzq:
        return d.IdDerIzq;
    case Direccion::ArrAba:
        return d.IdArrAba;
    case Direccion::AbaArr:
        return d.IdAbaArr;
    }
    return 0;
}

void tablero::MueveFicha(int16_t a, int16_t b) {
    if (!Timer1.isActive()) {
        Timer1.start();
        qCInfo(lcMovidas) << "reloj en marcha";
    }
    const Deslizamiento des = CalculaDeslizamiento(a, b, d.VelAnimacion);
    MueveFichaMezclando(d, a, b);
    const int16_t p = d.Fichas[b];
    const QPixmap pieza = imagen.GraphicCell(p);

    // The box covers cell a before the cell loses the tile, and cell b shows the tile before the box is
    // hidden: the tile is never missing from the screen.
    const QPoint inicio = cuadro[a]->pos();
    extra->setPixmap(pieza);
    extra->move(inicio);
    extra->show();
    extra->raise();
    PonCelda(a, imgFondo->pixmap());

    if (mnuSonido->isChecked() && s.sonido) Sonido(*s.sonido, DispositivoDe(des.direccion));
    const int cuadros = MuestraCuadros(des, inicio);

    PonCelda(b, pieza);
    extra->hide();
    ++d.Movimientos;
    if (frmTiempo.Existe()) {
        frmTiempo->Actualiza();
        if (frmTiempo->isVisible()) frmTiempo->repaint();
    }
    qCInfo(lcMovidas, "movida %d -> %d: %d cuadros, contador %s", a, b, cuadros,
           frmTiempo.Existe() ? qPrintable(frmTiempo->lblMovimientos->text()) : "(cerrado)");
}

int tablero::MuestraCuadros(const Deslizamiento& des, QPoint inicio) {
    QScreen* pantalla = screen();
    const double hz = std::clamp(pantalla ? pantalla->refreshRate() : 60.0, 24.0, 480.0);
    const auto intervalo = qint64(std::llround(1e9 / hz));
    animando_ = true;
    QElapsedTimer reloj;
    reloj.start();
    int cuadros = 0;
    qint64 base = 0;
    for (int16_t pos : des.posiciones) {
        const QRect antes = extra->geometry();
        extra->move(des.horizontal ? QPoint(pos, inicio.y()) : QPoint(inicio.x(), pos));
        ++cuadros;
        if (alMostrarCuadro) alMostrarCuadro(extra->pos());
        if (!esperaCuadros_ || cierrePendiente_) continue;
        // Painted now, inside the frame: the next frame is not computed before this one is on the screen.
        lienzo_->repaint(antes.united(extra->geometry()));
        // After a stall the schedule starts again from this frame, rather than catching up with frames
        // that would follow one another with no refresh between them.
        const qint64 retraso = reloj.nsecsElapsed() - (base + (cuadros - 1) * intervalo);
        if (retraso > intervalo) base += retraso;
        EsperaHasta(base + cuadros * intervalo, reloj);
    }
    animando_ = false;
    return cuadros;
}

void tablero::EsperaHasta(qint64 nanosegundos, const QElapsedTimer& reloj) {
    // The window system goes on being served while the tile moves (no "not responding"), but clicks and
    // keys wait in the queue until the move is over.
    const qint64 falta = nanosegundos - reloj.nsecsElapsed();
    // Whole milliseconds, rounded down: the next deadline counts from the start, so nothing adds up.
    const int ms = int(falta / 1'000'000);
    if (ms <= 0) return;
    QEventLoop espera;
    QTimer::singleShot(ms, Qt::PreciseTimer, &espera, &QEventLoop::quit);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
}

void tablero::Timer1_Timer() {
    if (isMinimized()) return;
    d.TiempoJuego = SumaSegundo(d.TiempoJuego);
    if (frmTiempo.Existe()) frmTiempo->Actualiza();
}

// Mouse and keys wait while a tile slides, but a menu command may still come from elsewhere (a screen
// reader, say); one that changed the board under a slide would leave it with two blanks.
void tablero::mnuNuevo_Click() {
    if (animando_) return;
    Mezclar(d, azar_);
    CargaImagen();
}

void tablero::mnuElegir_Click() {
    if (animando_ || !s.selector) return;
    s.selector->ShowOpen(this);
    const QString archivo = s.selector->FileName();
    if (archivo.isEmpty()) return;
    ImagenLeida leida = LeeImagen(archivo);
    if (!leida.Valida()) {
        // Nothing has changed yet: the game in progress goes on as it was.
        if (s.avisos)
            s.avisos->Muestra(this,
                              QStringLiteral("No se pudo abrir la imagen «%1».\n\n%2")
                                  .arg(QDir::toNativeSeparators(archivo), leida.motivo),
                              TituloAplicacion, QMessageBox::Warning);
        return;
    }
    imagen.setPicture(leida.imagen);
    // The reference window gets the picture already read rather than reading the file a second time.
    frmImagen->PonImagen(leida.imagen);
    d.NombreImagen = ExtraeNombre(archivo).toStdString();
    Mezclar(d, azar_);
    CargaImagen();
}

void tablero::mnuMejores_Click() {
    if (!animando_ && s.avisos) MuestraMejores(this, d, *s.avisos);
}

void tablero::mnuSalir_Click() {
    close();
}

void tablero::mnuVerTiempo_Click() {
    if (mnuVerTiempo->isChecked())
        MuestraCompanero(frmTiempo.Obtiene());
    else
        frmTiempo->hide();
}

void tablero::mnuVerImagen_Click() {
    if (mnuVerImagen->isChecked())
        MuestraCompanero(frmImagen.Obtiene());
    else
        frmImagen->hide();
}

// The mark is all there is: each move reads it before its sound, and a sound already playing goes on.
void tablero::mnuSonido_Click() {}

void tablero::mnuAnim_Click(int16_t index) {
    for (int16_t i = 0; i < 4; ++i) mnuAnim[i]->setChecked(i == index);
    d.VelAnimacion = index;
}

void tablero::mnuSobre_Click() {
    if (!animando_ && s.muestraAcercaDe) s.muestraAcercaDe(this);
}

void tablero::imgAyuda_Click() {
    if (imgAyudaGrande->isVisible()) {
        imgAyudaGrande_Click();
        return;
    }
    // The picture was fitted to the board when it was read: unscaled from the corner, it covers the board.
    imgAyudaGrande->setPixmap(QPixmap::fromImage(frmImagen->ImagenAyuda()));
    imgAyudaGrande->resize(imgAyudaGrande->pixmap().size());
    imgAyudaGrande->show();
    imgAyudaGrande->raise();
    extra->raise();
}

void tablero::imgAyudaGrande_Click() {
    imgAyudaGrande->hide();
    imgAyudaGrande->setPixmap(QPixmap());
}

} // namespace teselario
