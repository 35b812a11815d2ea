// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// A long session on the board window, offscreen: random clicks that move tiles and many new games, all
// through the window's own handlers. After every game the board must still be a permutation of the 30
// pieces, the blank where the game core says, every cell showing the piece the core puts there and the
// clock window showing as many moves as the clicks were to make. Prints the memory at the start and at the
// end.
//   QT_QPA_PLATFORM=offscreen bench/bench_resistencia [MOVIDAS] [JUEGOS]
#include "tablero.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

using namespace teselario;

namespace {

class SinAvisos : public Avisos {
public:
    void Muestra(QWidget*, const QString&, const QString&, QMessageBox::Icon) override { ++mostrados; }
    int mostrados = 0;
};

// Slides shown at once: the figures are of the game's work, not of a display's refreshes.
struct SinEspera : PantallaCuadros {
    void Presenta(QWidget&, QRect) override {}
    void EsperaHasta(qint64) override {}
};

// Kilobytes of a /proc/self/status line: VmRSS now, VmHWM the peak.
long Memoria(const char* campo) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& linea : f.readAll().split('\n'))
        if (linea.startsWith(campo))
            return std::atol(linea.mid(int(std::strlen(campo))).trimmed().constData());
    return -1;
}

void ImprimeMemoria(const char* cuando) {
    std::printf("  memoria %-8s VmRSS %6.1f MB, VmHWM %6.1f MB\n", cuando, Memoria("VmRSS:") / 1024.0,
                Memoria("VmHWM:") / 1024.0);
}

// What the window shows against what the game core holds, and the count the clock window shows against
// the single moves this program's clicks made; empty when they agree.
std::string Desacuerdo(tablero& t, const Definiciones& d, long movidasDelJuego) {
    const Partida::Disposicion& fichas = d.partida.Fichas();
    std::array<int16_t, CantidadCeldas> orden = fichas;
    std::sort(orden.begin(), orden.end());
    for (int16_t i = 0; i < CantidadCeldas; ++i)
        if (orden[i] != i) return "el tablero no es una permutación de las 30 piezas";
    const int16_t libre = Libre(d.partida.Tablero());
    if (libre < 0 || libre >= CantidadCeldas || fichas[libre] != PiezaLibre)
        return "el hueco no está donde el juego dice";
    for (int16_t i = 0; i < CantidadCeldas; ++i) {
        const QPixmap debe = fichas[i] == PiezaLibre ? t.imgFondo->pixmap() : t.imagen.GraphicCell(fichas[i]);
        if (t.cuadro[i]->pixmap().cacheKey() != debe.cacheKey())
            return "la celda " + std::to_string(i) + " no muestra la pieza " + std::to_string(fichas[i]);
    }
    if (t.extra->isVisible()) return "la pieza en viaje quedó a la vista";
    if (!t.frmTiempo.Existe()) return "la ventana del reloj se cerró";
    const std::string mostrado = t.frmTiempo->lblMovimientos->text().toStdString();
    if (mostrado != std::to_string(movidasDelJuego))
        return "el reloj muestra " + mostrado + " movimientos tras " + std::to_string(movidasDelJuego) +
               " movidas";
    return {};
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const long movidas = argc > 1 ? std::max(1L, std::atol(argv[1])) : 10000;
    const long juegos = argc > 2 ? std::max(1L, std::atol(argv[2])) : 1000;

    // The program's folder is a scratch copy: a game won by chance writes its record there.
    QTemporaryDir dir;
    const QString origen = QCoreApplication::applicationDirPath() + QStringLiteral("/../default.tlr");
    QFile::copy(origen, dir.filePath(QStringLiteral("default.tlr")));
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("datos")).toLocal8Bit());
    Definiciones d;
    d.DirectorioPrograma = dir.path().toStdString();
    SinAvisos avisos;
    dlgAbrir selector; // never opened
    SinSonido sonido;
    SinEspera pantalla;
    ServiciosTablero s{.avisos = avisos, .selector = selector, .sonido = sonido, .semilla = 20261222};
    s.pantalla = &pantalla;
    tablero t(d, s);
    t.Form_Load();
    t.show();
    // The designed speed, so every slide runs all its frames; none waits for a display.
    t.mnuAnim[2]->trigger();
    // A game won by chance asks for a name and shows the table, both modal: closed as they come up.
    QTimer cierraModales;
    QObject::connect(&cierraModales, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    cierraModales.start(20);
    app.processEvents();

    std::printf("bench_resistencia: %ld movidas al azar en %ld juegos, plataforma %s\n", movidas, juegos,
                qPrintable(QGuiApplication::platformName()));
    ImprimeMemoria("al inicio");
    std::mt19937 azar(20261222);
    QElapsedTimer reloj;
    reloj.start();
    long hechas = 0, clics = 0, ganados = 0;
    for (long juego = 0; juego < juegos; ++juego) {
        t.mnuNuevo->trigger();
        long delJuego = 0;
        // The moves spread evenly over the games, the remainder to the first ones.
        const long cuota = movidas / juegos + (juego < movidas % juegos ? 1 : 0);
        while (delJuego < cuota && !d.partida.Terminado()) {
            // A cell in the blank's row or column, so every click moves one tile or a slide of them, and
            // no further than the game's share of the moves.
            const int16_t libre = Libre(d.partida.Tablero());
            const int16_t fila = libre / ColumnasTablero, columna = libre % ColumnasTablero;
            int16_t celda;
            long distancia;
            do {
                celda = azar() % 2 ? int16_t(fila * ColumnasTablero + azar() % ColumnasTablero)
                                   : int16_t((azar() % FilasTablero) * ColumnasTablero + columna);
                distancia =
                    std::abs(celda % ColumnasTablero - columna) + std::abs(celda / ColumnasTablero - fila);
            } while (celda == libre || distancia > cuota - delJuego);
            // A click in the blank's row or column slides every tile between it and the blank: as many
            // single moves as the cells between them.
            t.cuadro_Click(celda);
            ++clics;
            delJuego += distancia;
            app.processEvents();
        }
        hechas += delJuego;
        if (d.partida.Terminado()) ++ganados;
        const std::string fallo = Desacuerdo(t, d, delJuego);
        if (!fallo.empty()) {
            std::fprintf(stderr, "FALLO en el juego %ld: %s\n", juego + 1, fallo.c_str());
            return 1;
        }
        if (juego + 1 == juegos / 2) ImprimeMemoria("a mitad");
    }
    const double segundos = reloj.elapsed() / 1000.0;
    ImprimeMemoria("al final");
    std::printf(
        "  %ld clics, %ld movidas de una pieza, %ld juegos nuevos (%ld ganados de casualidad) en %.1f s;"
        " tablero y ventana de acuerdo tras cada juego\n",
        clics, hechas, juegos, ganados, segundos);
    return 0;
}
