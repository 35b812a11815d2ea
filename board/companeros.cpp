// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "companeros.h"

#include "escritorio.h"
#include "posicion.h"

#include <QEvent>
#include <QWindow>

#include <utility>

namespace teselario {

namespace {

bool Enmarcada(const QWidget& v) {
    return !MargenesDeMarco(v).isNull();
}
bool Expuesta(const QWidget& v) {
    return v.windowHandle() && v.windowHandle()->isExposed();
}

// A window not framed yet is reckoned with the margins of one that is: one window manager draws both.
QMargins MargenesPrevistos(const QWidget& v, const QMargins& otros) {
    return Enmarcada(v) ? MargenesDeMarco(v) : otros;
}

void MuestraCompanero(QWidget& ventana) {
    // A window manager may have minimised the companion itself; shown again, it comes back whole.
    ventana.setWindowState(ventana.windowState() & ~Qt::WindowMinimized);
    ventana.show();
}

} // namespace

ColocadorCompaneros::ColocadorCompaneros(QWidget& tablero)
    : QObject(&tablero), tablero_(tablero), colocacionTablero_(tablero, [this] { MuestraSiAsentado(); }) {
    tablero.installEventFilter(this);
    if (tablero.windowHandle()) tablero.windowHandle()->installEventFilter(this);
}

bool ColocadorCompaneros::Asentado() const {
    return Expuesta(tablero_) && colocacionTablero_.Colocada();
}

void ColocadorCompaneros::MuestraSiAsentado() {
    if (Asentado() && !porMostrar_.empty()) MuestraLosMarcados(std::exchange(porMostrar_, {}));
}

void ColocadorCompaneros::ColocaTablero(QPoint esquina) {
    esquinaTablero_ = ColocaMarco(tablero_, esquina, {});
    tableroColocado_ = true;
}

void ColocadorCompaneros::Coloca(QWidget& ventana, int piso) {
    Conoce(ventana, piso);
    Lugar& l = pisos_[piso];
    const QMargins delTablero = MargenesDeMarco(tablero_);
    const QMargins propios = MargenesPrevistos(ventana, delTablero);
    QPoint esquina = EsquinaDeLaColumna(ventana.size().grownBy(propios).width());
    if (piso > 0) esquina = MarcoDeArriba(piso, esquina).bottomLeft() + QPoint(0, 1);
    l.esquina = ColocaMarco(ventana, esquina, propios);
    l.enLaColumna = true;
    l.porConfirmar = !Enmarcada(ventana);
    l.marcoTablero = MarcoDelTablero();
    l.margenesTablero = delTablero;
    l.margenesPropios = propios;
    l.tamanoMarco = ventana.size().grownBy(propios);
}

void ColocadorCompaneros::Devuelve(QWidget& ventana, int piso) {
    Lugar& l = pisos_[piso];
    const QPoint esquina = ColocaMarco(ventana, l.marcoAlOcultarse.topLeft(), l.margenesAlOcultarse);
    l.enLaColumna = l.enLaColumna && esquina == l.esquina;
    l.esquina = esquina;
    l.margenesPropios = l.margenesAlOcultarse;
    // Whatever the toolkit still believes of the frame it had, where it went is checked once it is framed.
    l.porConfirmar = true;
}

void ColocadorCompaneros::Conoce(QWidget& ventana, int piso) {
    Lugar& l = pisos_[piso];
    if (l.ventana == &ventana) return;
    l = Lugar{};
    l.ventana = &ventana;
    ventana.installEventFilter(this);
    new EsperaColocacion(ventana, [yo = QPointer(this)] {
        if (yo) yo->SigueLaFila();
    });
}

void ColocadorCompaneros::ColocaSiHaceFalta(QWidget& ventana, int piso) {
    const Lugar& l = pisos_[piso];
    const bool tableroQuieto =
        l.ventana == &ventana && !l.marcoTablero.isNull() && l.marcoTablero == MarcoDelTablero();
    if (!tableroQuieto)
        Coloca(ventana, piso);
    else if (!l.marcoAlOcultarse.isNull())
        Devuelve(ventana, piso);
}

bool ColocadorCompaneros::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::Expose && objeto == tablero_.windowHandle()) {
        if (Expuesta(tablero_)) {
            haSidoExpuesto_ = true;
            MuestraSiAsentado();
        }
        return false;
    }
    if (objeto == &tablero_ && e->type() == QEvent::Show && tablero_.windowHandle())
        tablero_.windowHandle()->installEventFilter(this);
    // A board the game hides before it is on the screen takes no companion with it. (The platform's word
    // that it went off the screen is not the game's hiding it.)
    if (objeto == &tablero_ && e->type() == QEvent::Hide && !e->spontaneous()) {
        porMostrar_.clear();
        fila_.clear();
    }
    if (e->type() == QEvent::Hide) {
        for (Lugar& l : pisos_) {
            if (objeto != l.ventana) continue;
            // Hidden before it was framed, it stands where it was put; else where its frame is.
            const bool sinMarco = !Enmarcada(*l.ventana) && l.porConfirmar;
            l.margenesAlOcultarse = sinMarco ? l.margenesPropios : MargenesDeMarco(*l.ventana);
            l.marcoAlOcultarse = sinMarco ? QRect(l.esquina, l.ventana->size().grownBy(l.margenesPropios))
                                          : l.ventana->frameGeometry();
            l.tamanoMarco = l.marcoAlOcultarse.size();
        }
        return false;
    }
    if (e->type() != QEvent::Move && e->type() != QEvent::Show && e->type() != QEvent::Resize) return false;
    if (objeto == &tablero_) {
        // Until the board is on the screen, its moves are the toolkit's and the window manager's putting
        // it where it was placed, and the companions go along. After that only a change of frame moves
        // them: a board the player drags leaves them where they are until next shown.
        const bool asentandose = !Expuesta(tablero_);
        for (int piso = 0; piso < int(pisos_.size()); ++piso) {
            Lugar& l = pisos_[piso];
            if (!Visible(l) || l.marcoTablero == MarcoDelTablero()) continue;
            if (asentandose || MargenesDeMarco(tablero_) != l.margenesTablero) Coloca(*l.ventana, piso);
        }
        return false;
    }
    for (int piso = 0; piso < int(pisos_.size()); ++piso) {
        Lugar& l = pisos_[piso];
        if (objeto != l.ventana || !Visible(l) || !Enmarcada(*l.ventana)) continue;
        l.tamanoMarco = l.ventana->frameGeometry().size();
        // Framed for the first time since it was placed, or framed anew: where it went is checked once,
        // and the one below it follows.
        const bool confirma = l.porConfirmar || MargenesDeMarco(*l.ventana) != l.margenesPropios;
        if (!confirma) continue;
        l.porConfirmar = false;
        const bool fuera = l.ventana->frameGeometry().topLeft() != l.esquina ||
                           MargenesDeMarco(*l.ventana) != l.margenesPropios;
        if (fuera && l.enLaColumna) {
            Coloca(*l.ventana, piso);
        } else if (fuera) {
            l.margenesPropios = MargenesDeMarco(*l.ventana);
            l.esquina = ColocaMarco(*l.ventana, l.esquina, l.margenesPropios);
        }
        if (piso + 1 < int(pisos_.size()) && Visible(pisos_[piso + 1]) && pisos_[piso + 1].enLaColumna &&
            Reubicado(piso + 1))
            Coloca(*pisos_[piso + 1].ventana, piso + 1);
    }
    return false;
}

// Until the board is first on the screen, the toolkit may still take the corner its frame was given for
// its client area's: that corner is the one to go by. Once it has been on the screen its frame is known,
// also while it is off the screen again: a companion shown then goes beside where the board is, not
// where it started.
QRect ColocadorCompaneros::MarcoDelTablero() const {
    const QRect marco = tablero_.frameGeometry();
    if (Expuesta(tablero_)) haSidoExpuesto_ = true;
    if (haSidoExpuesto_ || !tableroColocado_) return marco;
    return QRect(esquinaTablero_, marco.size());
}

// The column of companions stands right of the board. Where the screen ends too soon for it there and
// there is room on the left, it stands left of the board instead: kept on the screen at the right, it
// would cover the board's close button and its last column.
QPoint ColocadorCompaneros::EsquinaDeLaColumna(int ancho) const {
    const QRect marco = MarcoDelTablero();
    const QPoint derecha = marco.topRight() + QPoint(1, 0);
    const QRect area = AreaLibre(tablero_, marco.center());
    if (area.isEmpty() || derecha.x() + ancho - 1 <= area.right()) return derecha;
    const QPoint izquierda = marco.topLeft() - QPoint(ancho, 0);
    return izquierda.x() >= area.left() ? izquierda : derecha;
}

QRect ColocadorCompaneros::MarcoPrevistoDe(int piso) const {
    const QWidget* v = pisos_[piso].ventana;
    return v ? MarcoPrevisto(*v, MargenesPrevistos(*v, MargenesDeMarco(tablero_))) : QRect();
}

// The frame of the companion above: where it is while it shows, else where it would go. Closed, it
// would come back as large as it was.
QRect ColocadorCompaneros::MarcoDeArriba(int piso, QPoint esquinaDeArriba) {
    Lugar& l = pisos_[piso];
    const Lugar& arriba = pisos_[piso - 1];
    QRect marco;
    if (Visible(arriba))
        marco = MarcoPrevistoDe(piso - 1);
    else if (arriba.ventana)
        marco = QRect(esquinaDeArriba, MarcoPrevistoDe(piso - 1).size());
    else if (!arriba.tamanoMarco.isEmpty())
        marco = QRect(esquinaDeArriba, arriba.tamanoMarco);
    else
        marco = QRect(esquinaDeArriba, l.marcoDeArriba.size());
    l.marcoDeArriba = marco;
    return marco;
}

// The companion above has moved or been framed since this one was placed below it.
bool ColocadorCompaneros::Reubicado(int piso) const {
    return pisos_[piso - 1].ventana && MarcoPrevistoDe(piso - 1) != pisos_[piso].marcoDeArriba;
}

// Each window about to show is placed first, from the top of the column down, since each frame goes
// below the one above it.
void ColocadorCompaneros::ColocaLosQueSeMuestran(const std::vector<AccesoCompanero>& companeros,
                                                 const AccesoCompanero* solo) {
    for (const AccesoCompanero& c : companeros)
        if (QWidget* v = c.existente()) Conoce(*v, c.piso);
    for (int piso = 0; piso < int(pisos_.size()); ++piso)
        for (const AccesoCompanero& c : companeros)
            if (c.piso == piso && c.marca->isChecked() && (!solo || solo->marca == c.marca))
                ColocaSiHaceFalta(*c.obtiene(), piso);
}

void ColocadorCompaneros::MuestraLosMarcados(const std::vector<AccesoCompanero>& companeros) {
    ColocaLosQueSeMuestran(companeros);
    fila_ = companeros;
    MuestraLosSiguientes();
}

void ColocadorCompaneros::SigueLaFila() {
    if (!fila_.empty()) MuestraLosSiguientes();
}

// All that are marked; on Wayland the next one alone, and the rest once it is placed.
void ColocadorCompaneros::MuestraLosSiguientes() {
    while (!fila_.empty()) {
        const AccesoCompanero c = fila_.front();
        fila_.erase(fila_.begin());
        if (!c.marca->isChecked()) continue;
        MuestraCompanero(*c.obtiene());
        if (EnWayland()) break;
    }
    tablero_.activateWindow();
    tablero_.raise();
}

void ColocadorCompaneros::AcompanaAlTablero(bool minimizado, const std::vector<AccesoCompanero>& companeros) {
    porMostrar_.clear();
    fila_.clear();
    if (minimizado) {
        for (const AccesoCompanero& c : companeros) c.obtiene()->hide();
        return;
    }
    if (!tablero_.isVisible()) return;
    if (!Asentado()) {
        // Which are marked is read when they come: the marks may change before.
        porMostrar_ = companeros;
        return;
    }
    MuestraLosMarcados(companeros);
}

void ColocadorCompaneros::SigueSuMarca(const AccesoCompanero& companero,
                                       const std::vector<AccesoCompanero>& todos) {
    if (!companero.marca->isChecked()) {
        companero.obtiene()->hide();
        return;
    }
    ColocaLosQueSeMuestran(todos, &companero);
    MuestraCompanero(*companero.obtiene());
}

} // namespace teselario
