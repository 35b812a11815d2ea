#include "companeros.h"

#include "posicion.h"

#include <QEvent>
#include <QPointer>
#include <QWindow>

#include <array>

namespace teselario {

namespace {

// Where the companions went, and against what: the board's frame, and the margins each frame was
// reckoned with. The window manager frames a window only once it is on the screen, after the companion
// beside it was placed; when a frame turns out other than reckoned, the companions are placed again.
class Colocador : public QObject {
public:
    static Colocador& De(QWidget& tablero) {
        auto* c = dynamic_cast<Colocador*>(
            tablero.findChild<QObject*>(QStringLiteral("colocador"), Qt::FindDirectChildrenOnly));
        return c ? *c : *new Colocador(tablero);
    }

    void Coloca(QWidget& ventana, int piso) {
        Conoce(ventana, piso);
        Lugar& l = pisos_[piso];
        const QMargins delTablero = MargenesDeMarco(tablero_);
        const QMargins propios = MargenesPrevistos(ventana, delTablero);
        QPoint esquina = EsquinaDeLaColumna(ventana.size().grownBy(propios).width());
        if (piso > 0) esquina = MarcoDeArriba(piso, esquina).bottomLeft() + QPoint(0, 1);
        ColocaMarco(ventana, esquina, propios);
        l.porConfirmar = !Enmarcada(ventana);
        l.marcoTablero = MarcoDelTablero();
        l.margenesTablero = delTablero;
        l.margenesPropios = propios;
    }

    // A companion that is there, placed or not: the one below it goes by its frame.
    void Conoce(QWidget& ventana, int piso) {
        Lugar& l = pisos_[piso];
        if (l.ventana == &ventana) return;
        l = Lugar{};
        l.ventana = &ventana;
        ventana.installEventFilter(this);
    }

    // Shown again: placed again only if the board has moved since, so a companion the player moved stays.
    void ColocaSiHaceFalta(QWidget& ventana, int piso) {
        const Lugar& l = pisos_[piso];
        if (l.ventana != &ventana || l.marcoTablero.isNull() || l.marcoTablero != MarcoDelTablero())
            Coloca(ventana, piso);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override {
        if (e->type() == QEvent::Expose && objeto == tablero_.windowHandle()) {
            if (Expuesta(tablero_)) haSidoExpuesto_ = true;
            return false;
        }
        if (objeto == &tablero_ && e->type() == QEvent::Show && tablero_.windowHandle())
            tablero_.windowHandle()->installEventFilter(this);
        if (e->type() != QEvent::Move && e->type() != QEvent::Show && e->type() != QEvent::Resize)
            return false;
        if (objeto == &tablero_) {
            // Until the board is on the screen, its moves are the toolkit's and the window manager's
            // putting it where it was placed, and the companions go along. After that only a change of
            // frame moves them: a board the player drags leaves them where they are until next shown.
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
            // Framed for the first time since it was placed, or framed anew: where it went is checked
            // once, and the one below it follows.
            const bool confirma = l.porConfirmar || MargenesDeMarco(*l.ventana) != l.margenesPropios;
            if (!confirma) continue;
            l.porConfirmar = false;
            if (l.ventana->frameGeometry().topLeft() != EsquinaPedida(*l.ventana) ||
                MargenesDeMarco(*l.ventana) != l.margenesPropios)
                Coloca(*l.ventana, piso);
            if (piso + 1 < int(pisos_.size()) && Visible(pisos_[piso + 1]) && Reubicado(piso + 1))
                Coloca(*pisos_[piso + 1].ventana, piso + 1);
        }
        return false;
    }

private:
    struct Lugar {
        QPointer<QWidget> ventana;
        QRect marcoTablero;
        QMargins margenesTablero;
        QMargins margenesPropios;
        QRect marcoDeArriba;
        // A window not framed yet when placed may take the corner it was given for its client area's; it
        // is checked once it is framed, just once, so a window the player drags stays.
        bool porConfirmar = false;
    };

    explicit Colocador(QWidget& tablero) : QObject(&tablero), tablero_(tablero) {
        setObjectName(QStringLiteral("colocador"));
        tablero.installEventFilter(this);
        if (tablero.windowHandle()) tablero.windowHandle()->installEventFilter(this);
    }

    // Until the board is first on the screen, the toolkit may still take the corner its frame was given for
    // its client area's: that corner is the one to go by. Once it has been on the screen its frame is
    // known, also while it is hidden again: a board restored from the taskbar is not on the screen yet
    // when its companions come back, and they go beside where it is, not where it started.
    QRect MarcoDelTablero() const {
        const QRect marco = tablero_.frameGeometry();
        if (Expuesta(tablero_)) haSidoExpuesto_ = true;
        const QVariant pedida = tablero_.property("esquinaPedida");
        if (haSidoExpuesto_ || !pedida.isValid()) return marco;
        return QRect(pedida.toPoint(), marco.size());
    }

    // The column of companions stands right of the board. Where the screen ends too soon for it there
    // and there is room on the left, it stands left of the board instead: kept on the screen at the right,
    // it would cover the board's close button and its last column.
    QPoint EsquinaDeLaColumna(int ancho) const {
        const QRect marco = MarcoDelTablero();
        const QPoint derecha = marco.topRight() + QPoint(1, 0);
        const QRect area = AreaLibre(tablero_, marco.center());
        if (area.isEmpty() || derecha.x() + ancho - 1 <= area.right()) return derecha;
        const QPoint izquierda = marco.topLeft() - QPoint(ancho, 0);
        return izquierda.x() >= area.left() ? izquierda : derecha;
    }

    static bool Enmarcada(const QWidget& v) { return !MargenesDeMarco(v).isNull(); }
    static bool Expuesta(const QWidget& v) { return v.windowHandle() && v.windowHandle()->isExposed(); }
    static bool Visible(const Lugar& l) { return l.ventana && l.ventana->isVisible(); }

    // A window not framed yet is reckoned with the margins of one that is: one window manager draws both.
    static QMargins MargenesPrevistos(const QWidget& v, const QMargins& otros) {
        return Enmarcada(v) ? MargenesDeMarco(v) : otros;
    }

    // The frame of the companion above: where it is while it shows, else where it would go.
    QRect MarcoDeArriba(int piso, QPoint esquinaDeArriba) {
        Lugar& l = pisos_[piso];
        const QWidget* arriba = pisos_[piso - 1].ventana;
        QRect marco;
        if (arriba && arriba->isVisible())
            marco = MarcoPrevisto(*arriba, MargenesPrevistos(*arriba, MargenesDeMarco(tablero_)));
        else if (arriba)
            marco =
                QRect(esquinaDeArriba,
                      MarcoPrevisto(*arriba, MargenesPrevistos(*arriba, MargenesDeMarco(tablero_))).size());
        else
            marco = QRect(esquinaDeArriba, l.marcoDeArriba.size());
        l.marcoDeArriba = marco;
        return marco;
    }

    // The companion above has moved or been framed since this one was placed below it.
    bool Reubicado(int piso) {
        const QWidget* arriba = pisos_[piso - 1].ventana;
        return arriba && MarcoPrevisto(*arriba, MargenesPrevistos(*arriba, MargenesDeMarco(tablero_))) !=
                             pisos_[piso].marcoDeArriba;
    }

    QWidget& tablero_;
    mutable bool haSidoExpuesto_ = false;
    std::array<Lugar, 2> pisos_;
};

void MuestraCompanero(QWidget& ventana) {
    // A window manager may have minimised the companion itself; shown again, it comes back whole.
    ventana.setWindowState(ventana.windowState() & ~Qt::WindowMinimized);
    ventana.show();
}

// Each window about to show is placed first, from the top of the column down, since each frame goes
// below the one above it.
void ColocaLosQueSeMuestran(QWidget& tablero, std::initializer_list<CompaneroDelTablero> companeros,
                            const CompaneroDelTablero* solo = nullptr) {
    Colocador& colocador = Colocador::De(tablero);
    for (const CompaneroDelTablero& c : companeros)
        if (QWidget* v = c.existente()) colocador.Conoce(*v, c.piso);
    for (int piso = 0; piso < 2; ++piso)
        for (const CompaneroDelTablero& c : companeros)
            if (c.piso == piso && c.marca->isChecked() && (!solo || solo->marca == c.marca))
                colocador.ColocaSiHaceFalta(*c.obtiene(), piso);
}

} // namespace

void AcompanaAlTablero(QWidget& tablero, bool minimizado,
                       std::initializer_list<CompaneroDelTablero> companeros) {
    if (minimizado) {
        for (const CompaneroDelTablero& c : companeros) c.obtiene()->hide();
        return;
    }
    if (!tablero.isVisible()) return;
    ColocaLosQueSeMuestran(tablero, companeros);
    for (const CompaneroDelTablero& c : companeros)
        if (c.marca->isChecked()) MuestraCompanero(*c.obtiene());
    tablero.activateWindow();
    tablero.raise();
}

void SigueSuMarca(QWidget& tablero, const CompaneroDelTablero& companero,
                  std::initializer_list<CompaneroDelTablero> todos) {
    if (!companero.marca->isChecked()) {
        companero.obtiene()->hide();
        return;
    }
    ColocaLosQueSeMuestran(tablero, todos, &companero);
    MuestraCompanero(*companero.obtiene());
}

} // namespace teselario
