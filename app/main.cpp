// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The program's entry: the application and its services, then Main, which shows the splash, loads the
// board behind it and shows the board.
#include "abridor_enlaces.h"
#include "escritorio.h"
#include "estilo.h"
#include "frm_about.h"
#include "frm_cerrar.h"
#include "frm_splash.h"
#include "idioma.h"
#include "lectura_anticipada.h"
#include "linea_ordenes.h"
#include "recursos.h"
#include "sonido_pulso.h"
#include "tablero.h"
#include "ubica_programa.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QIcon>
#include <QScreen>

#include <cstdio>

#include <malloc.h>
#include <pthread.h>

using namespace teselario;

namespace {

// The toolkit paints, scales and converts in a pool of as many threads as there are cores, and waits for
// each piece of work it hands out: a thread that can't start leaves the game waiting for ever. At the
// system's usual 8 MB a stack, sixteen threads take 128 MB of address space, more than a game under a
// memory limit can spare; none of them goes deep. And the C library gives each thread that allocates a
// heap of its own, with 64 MB of address space reserved apiece: the event queue's, the session bus's and
// the two that look up the fonts and read the first picture at start reserved 260 MB between them, room
// that a game under a limit then lacks for a large picture and for the pool. They all allocate little, so
// they share the one heap.
void AligeraLosHilos() {
#ifdef M_ARENA_MAX
    mallopt(M_ARENA_MAX, 1);
#endif
    pthread_attr_t atributos;
    if (pthread_getattr_default_np(&atributos) != 0) return;
    pthread_attr_setstacksize(&atributos, 512 * 1024);
    pthread_setattr_default_np(&atributos);
    pthread_attr_destroy(&atributos);
}

// TESELARIO_TIEMPOS=1 prints what each step of the start-up costs, for the start-up benchmark.
class Cronometro {
public:
    Cronometro() : activo_(qEnvironmentVariableIsSet("TESELARIO_TIEMPOS")) { reloj_.start(); }
    void Marca(const char* paso) {
        if (activo_) std::fprintf(stderr, "%8.2f ms  %s\n", reloj_.nsecsElapsed() / 1e6, paso);
    }

private:
    bool activo_;
    QElapsedTimer reloj_;
};

} // namespace

int main(int argc, char** argv) {
    // Answered before the application is made: help needs no display.
    QStringList argumentos;
    for (int i = 1; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
    const LineaOrdenes linea = LeeLineaOrdenes(argumentos, QDir::currentPath());
    if (linea.salida) {
        std::fputs(linea.texto.toLocal8Bit().constData(), *linea.salida == 0 ? stdout : stderr);
        return *linea.salida;
    }
    AligeraLosHilos();
    Cronometro cronometro;
    const bool plataformaElegida = EligePlataforma();
    const bool sinMemoriaCompartida = PintaSinMemoriaCompartida();
    QApplication app(argc, argv);
    if (plataformaElegida) DejaLaPlataforma();
    if (sinMemoriaCompartida) DejaLaMemoriaCompartida();
    // Before any thread reads a picture, and never again: the toolkit's bound is the whole process's.
    FijaGuardaDeLectura();
    // With a single core to run on, the helpers would only take turns with the start-up they stand beside.
    const bool aparte = CpusDelPrograma() > 1;
    std::jthread fuentes = aparte ? BuscaLasFuentesAparte() : std::jthread();
    QApplication::setApplicationName(QStringLiteral("Teselario"));
    // Lets the desktop match the windows with the menu entry and its icon: on Wayland it is the windows'
    // app id; on X11 the menu entry names their class instead.
    QGuiApplication::setDesktopFileName(QStringLiteral(TESELARIO_ID));
    PonEstiloDeLaInterfaz();
    HablaEspanol();
    PonFuenteDeLaInterfaz();
    QApplication::setWindowIcon(IconoAplicacion());
    cronometro.Marca("aplicación");

    // Found from the executable's own path, never from the working directory: the program may be started
    // from anywhere.
    const CarpetasPrograma carpetas =
        UbicaPrograma(QCoreApplication::applicationDirPath().toStdString(), TESELARIO_DATOS_RELATIVOS);
    Definiciones d;
    d.DirectorioPrograma = carpetas.datos;
    d.Instalado = carpetas.instalado;
    // The board's picture, the one named on the command line or else the game's own, is decoded and
    // fitted on another core while this one puts up the splash, whose first paint waits for the fonts to
    // be found.
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    LecturaAnticipada imagenInicial(linea.imagen.isEmpty() ? RutaImagenInicial(d.DirectorioPrograma)
                                                           : linea.imagen,
                                    pantalla ? pantalla->devicePixelRatio() : 1, aparte);
    AvisosReales avisos;
    dlgAbrir selector;
    AbridorEnlacesEscritorio abridor;
    // TESELARIO_SIN_SONIDO=1 measures the start-up without the sound set-up.
    SinSonido sinSonido;
    std::unique_ptr<DispositivoSonido> sonido;
    if (!qEnvironmentVariableIsSet("TESELARIO_SIN_SONIDO")) sonido = CreaSonidoPulso();

    ServiciosTablero servicios{
        .avisos = avisos, .selector = selector, .sonido = sonido ? *sonido : sinSonido};
    // TESELARIO_SEMILLA=n repeats one shuffle, for the check that solves a game in the real program.
    bool conSemilla = false;
    const qulonglong semilla = qEnvironmentVariable("TESELARIO_SEMILLA").toULongLong(&conSemilla);
    if (conSemilla) servicios.semilla = semilla;
    servicios.leeImagenInicial = [&](const QString& ruta, qreal escala) {
        return imagenInicial.Toma(ruta, escala);
    };
    servicios.imagenElegida = linea.imagen;
    servicios.muestraCerrar = [&] { (new frmCerrar(abridor, avisos))->show(); };
    servicios.muestraAcercaDe = [&](QWidget* padre) { MuestraAcercaDe(padre, avisos); };

    // Main: the splash is on the screen while the board loads behind it.
    Ventana<frmSplash> splash([] { return new frmSplash; });
    splash->show();
    cronometro.Marca("splash show");
    splash->PintaAhora();
    cronometro.Marca("splash");
    tablero principal(d, servicios);
    principal.Form_Load();
    cronometro.Marca("tablero cargado");
    splash.Descarga();
    principal.show();
    cronometro.Marca("tablero mostrado");
    return app.exec();
}
