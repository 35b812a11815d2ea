#include "ritmo_cuadros.h"

#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace teselario {

int RitmoCuadros::MuestraCuadros(QWidget& movil, const Deslizamiento& des, QPoint inicio) {
    QScreen* pantalla = movil.screen();
    const double hz = std::clamp(pantalla ? pantalla->refreshRate() : 60.0, 24.0, 480.0);
    const auto intervalo = qint64(std::llround(1e9 / hz));
    animando_ = true;
    QElapsedTimer reloj;
    reloj.start();
    int cuadros = 0;
    qint64 base = 0;
    for (int16_t pos : des.posiciones) {
        const QRect antes = movil.geometry();
        movil.move(des.horizontal ? QPoint(pos, inicio.y()) : QPoint(inicio.x(), pos));
        ++cuadros;
        if (alMostrarCuadro) alMostrarCuadro(movil.pos());
        if (!espera_ || abreviado_) continue;
        // Painted now, inside the frame: the next frame is not computed before this one is on the screen.
        movil.parentWidget()->repaint(antes.united(movil.geometry()));
        // After a stall the schedule starts again from this frame, rather than catching up with frames
        // that would follow one another with no refresh between them.
        const qint64 retraso = reloj.nsecsElapsed() - (base + (cuadros - 1) * intervalo);
        if (retraso > intervalo) base += retraso;
        EsperaHasta(base + cuadros * intervalo, reloj);
    }
    animando_ = false;
    return cuadros;
}

void RitmoCuadros::EsperaHasta(qint64 nanosegundos, const QElapsedTimer& reloj) {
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

} // namespace teselario
