// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The companion windows beside the board: shown while their Opciones items are checked, hidden while the
// board is minimised, and placed against the board's frame.
#pragma once

#include <QAction>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "espera_colocacion.h"

#include <array>
#include <functional>
#include <vector>

namespace teselario {

struct AccesoCompanero {
    // Reaches the window through its holder, which creates it when it isn't there: a companion that
    // isn't needed is left unmade.
    std::function<QWidget*()> obtiene;
    // The window if it is there, without making it.
    std::function<QWidget*()> existente;
    const QAction* marca;
    // Its place in the column down the board's right edge: 0 level with the board's top, 1 below it.
    int piso;
};

// Where the board and its companions stand, and against what: the board's frame, and the margins each
// frame was reckoned with. The window manager frames a window only once it is on the screen, after the
// companion beside it was placed; when a frame turns out other than reckoned, the companions are placed
// again. A companion shown again while the board stays put goes back where it stood when it was hidden:
// some window managers hand a window back a frame's height off when they let it go.
class ColocadorCompaneros : public QObject {
public:
    explicit ColocadorCompaneros(QWidget& tablero);

    // The board's frame at its designed corner. Until the board is on the screen, this corner is the one
    // the companions go by: the toolkit may still take it for the client area's.
    void ColocaTablero(QPoint esquina);
    // The board was minimised, restored or shown: the companions go with it, and the board stays in front.
    // Minimised is the game's own word for it, not the platform's. They come back once the board is on
    // the screen and placed, not before: the window manager takes a window for the board's only if it
    // already manages the board when the window comes, some window managers report the board minimised
    // while they frame it, and framed again just after, and a Wayland compositor, which places a new
    // window where it covers no other, sees the others only once it has placed them. There they come one
    // at a time for that reason, each once the one before is placed.
    void AcompanaAlTablero(bool minimizado, const std::vector<AccesoCompanero>& companeros);
    // A companion's item was chosen; its mark is already the new one.
    void SigueSuMarca(const AccesoCompanero& companero, const std::vector<AccesoCompanero>& todos);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    struct Lugar {
        QPointer<QWidget> ventana;
        QRect marcoTablero;
        QMargins margenesTablero;
        QMargins margenesPropios;
        QRect marcoDeArriba;
        // The corner its frame was put at, and whether that was its place in the column (else the place
        // it was brought back to).
        QPoint esquina;
        bool enLaColumna = false;
        // A window not framed yet when placed may take the corner it was given for its client area's; it
        // is checked once it is framed, just once, so a window the player drags stays.
        bool porConfirmar = false;
        // Where its frame stood when it was last hidden, and the margins of that frame; none until then.
        QRect marcoAlOcultarse;
        QMargins margenesAlOcultarse;
        // The size of its frame when last seen: the one below still goes by it once this one is closed.
        QSize tamanoMarco;
    };

    void Coloca(QWidget& ventana, int piso);
    void Devuelve(QWidget& ventana, int piso);
    void Conoce(QWidget& ventana, int piso);
    void ColocaSiHaceFalta(QWidget& ventana, int piso);
    void ColocaLosQueSeMuestran(const std::vector<AccesoCompanero>& companeros,
                                const AccesoCompanero* solo = nullptr);
    void MuestraLosMarcados(const std::vector<AccesoCompanero>& companeros);
    QRect MarcoDelTablero() const;
    QPoint EsquinaDeLaColumna(int ancho) const;
    QRect MarcoDeArriba(int piso, QPoint esquinaDeArriba);
    QRect MarcoPrevistoDe(int piso) const;
    bool Reubicado(int piso) const;
    bool Visible(const Lugar& l) const { return l.ventana && l.ventana->isVisible(); }
    bool Asentado() const;
    void MuestraSiAsentado();
    void SigueLaFila();
    void MuestraLosSiguientes();

    QWidget& tablero_;
    QPoint esquinaTablero_;
    bool tableroColocado_ = false;
    mutable bool haSidoExpuesto_ = false;
    std::array<Lugar, 2> pisos_;
    EsperaColocacion colocacionTablero_;
    // The companions that come back with the board once it is on the screen; none while none waits.
    std::vector<AccesoCompanero> porMostrar_;
    // Those still to be shown, each once the one before is placed.
    std::vector<AccesoCompanero> fila_;
};

} // namespace teselario
