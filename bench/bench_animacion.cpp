// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// One animated move at each speed: its duration beside the moment its last frame is due (frames x 1/60 s,
// on the display's next refresh; frames x the refresh interval on a display slower than 60 Hz), and the
// frames shown, on the screen's own refresh and on a simulated 60, 120 and 144 Hz one. Run it on a real
// display (Xvfb is enough): bench/bench_animacion
#include "tablero.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace teselario;

namespace {
class SinAvisos : public Avisos {
public:
    void Muestra(QWidget*, const QString&, const QString&, QMessageBox::Icon) override {}
};

// The board's screen and the real clock, standing in for a display of another refresh rate (0: the
// screen's own) and counting the frames it shows.
struct OtraPantalla : PantallaCuadros {
    double hz = 0;
    int cuadros = 0;
    double Refresco(const QWidget& movil) const override {
        return hz > 0 ? hz : PantallaCuadros::Refresco(movil);
    }
    void Presenta(QWidget& movil, QRect zona) override {
        ++cuadros;
        PantallaCuadros::Presenta(movil, zona);
    }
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
    OtraPantalla pantalla;
    ServiciosTablero s{.avisos = avisos, .selector = selector, .sonido = sonido, .semilla = 1};
    s.pantalla = &pantalla;
    tablero t(d, s);
    t.Form_Load();
    t.show();
    QElapsedTimer espera;
    espera.start();
    while (espera.elapsed() < 500) app.processEvents();

    const double propio = t.screen()->refreshRate();
    std::printf("Plataforma %s, refresco de la pantalla %.2f Hz (%.2f ms)\n",
                qPrintable(QGuiApplication::platformName()), propio, 1000.0 / propio);
    std::printf("%-9s %-6s %-12s %8s %10s %10s %8s\n", "refresco", "nivel", "sentido", "cuadros", "medido ms",
                "esperado", "desvío");
    for (double hz : {0.0, 60.0, 120.0, 144.0}) {
        pantalla.hz = hz;
        const double refresco = hz > 0 ? hz : propio;
        // A frame lasts at least 1/60 s and is shown on a refresh: on a faster display the last frame waits
        // for the first refresh at or after frames / 60 s (the one frame of level 0 at 144 Hz for the
        // third refresh, 20.8 ms); a slower display shows one frame per refresh.
        const auto esperadoMs = [refresco](int cuadros) {
            const double refrescos = refresco <= 60.0 ? cuadros : std::ceil(cuadros * refresco / 60.0 - 1e-6);
            return refrescos * 1000.0 / refresco;
        };
        for (int16_t nivel = 0; nivel < 4; ++nivel) {
            t.mnuAnim[nivel]->trigger();
            for (int16_t celda : {28, 29, 23, 29}) { // across and back, up and back
                pantalla.cuadros = 0;
                QElapsedTimer reloj;
                reloj.start();
                t.cuadro_Click(celda);
                const int cuadros = pantalla.cuadros;
                const double ms = reloj.nsecsElapsed() / 1e6;
                const double esperado = esperadoMs(cuadros);
                std::printf("%-9s %-6d %-12s %8d %10.1f %10.1f %7.1f%%\n",
                            qPrintable(QString::asprintf(hz > 0 ? "%.0f Hz" : "(%.0f Hz)", refresco)), nivel,
                            celda == 28   ? "a la derecha"
                            : celda == 23 ? "hacia abajo"
                                          : "de vuelta",
                            cuadros, ms, esperado, 100.0 * (ms - esperado) / esperado);
            }
        }
    }
    return 0;
}
