// The pace of a slide: each frame reaches the screen on a display refresh before the next is computed.
#pragma once

#include "animacion.h"

#include <QElapsedTimer>
#include <QPoint>

#include <functional>

class QWidget;

namespace teselario {

class RitmoCuadros {
public:
    // Moves the tile through every position of the slide and returns the number of frames shown. The
    // tile's parent is painted with each frame.
    int MuestraCuadros(QWidget& movil, const Deslizamiento& des, QPoint inicio);
    bool Animando() const { return animando_; }

    // The rest of this slide and of every slide after it is shown at once: the window is closing and
    // waits for the tiles to reach their cells.
    void Abrevia() { abreviado_ = true; }
    bool Abreviado() const { return abreviado_; }

    // Frames are paced to the display's refresh; tests and benchmarks may run them without waiting and
    // watch each position the moving tile is shown at.
    void PonEspera(bool espera) { espera_ = espera; }
    std::function<void(QPoint)> alMostrarCuadro;

private:
    static void EsperaHasta(qint64 nanosegundos, const QElapsedTimer& reloj);

    bool animando_ = false;
    bool abreviado_ = false;
    bool espera_ = true;
};

} // namespace teselario
