// One animated move at each speed: its duration beside frames x refresh interval, and the frames shown.
// Run it on a real display (Xvfb is enough): bench/bench_animacion
#include "tablero.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdio>

using namespace teselario;

namespace {
class SinAvisos : public Avisos {
public:
    void Muestra(QWidget*, const QString&, const QString&, QMessageBox::Icon) override {}
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Definiciones d;
    d.DirectorioPrograma = QCoreApplication::applicationDirPath().toStdString() + "/..";
    SinAvisos avisos;
    dlgAbrir selector; // never opened
    SinSonido sonido;
    ServiciosTablero s{.avisos = avisos, .selector = selector, .sonido = sonido, .semilla = 1};
    tablero t(d, s);
    t.Form_Load();
    t.show();
    QElapsedTimer espera;
    espera.start();
    while (espera.elapsed() < 500) app.processEvents();

    const double hz = t.screen()->refreshRate();
    std::printf("Plataforma %s, refresco %.2f Hz (%.2f ms)\n", qPrintable(QGuiApplication::platformName()),
                hz, 1000.0 / hz);
    std::printf("%-6s %-11s %8s %10s %10s %8s\n", "nivel", "sentido", "cuadros", "medido ms", "esperado",
                "desvío");
    for (int16_t nivel = 0; nivel < 4; ++nivel) {
        t.mnuAnim[nivel]->trigger();
        for (int16_t celda : {28, 29, 23, 29}) { // across and back, up and back
            int cuadros = 0;
            t.Ritmo().alMostrarCuadro = [&](QPoint) { ++cuadros; };
            QElapsedTimer reloj;
            reloj.start();
            t.cuadro_Click(celda);
            const double ms = reloj.nsecsElapsed() / 1e6;
            const double esperado = cuadros * 1000.0 / hz;
            std::printf("%-6d %-11s %8d %10.1f %10.1f %7.1f%%\n", nivel,
                        celda == 28   ? "a la derecha"
                        : celda == 23 ? "hacia abajo"
                                      : "de vuelta",
                        cuadros, ms, esperado, 100.0 * (ms - esperado) / esperado);
        }
    }
    return 0;
}
