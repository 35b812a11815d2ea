// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "celdas_accesibles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

#include <utility>

namespace teselario {

namespace {

QString TextoLugar(const Rompecabezas& r, int16_t celda) {
    int16_t x = 0, y = 0;
    CalculaXY(r, celda, x, y);
    return QStringLiteral("fila %1, columna %2").arg(y).arg(x);
}

class CeldaAccesible : public QAccessibleWidget {
public:
    explicit CeldaAccesible(CeldaTablero* celda) : QAccessibleWidget(celda, QAccessible::Button) {}
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& accion) override {
        // Answered at once: the move, with its slide, runs after the caller has its reply.
        if (accion == pressAction())
            QTimer::singleShot(0, widget(), [c = static_cast<CeldaTablero*>(widget())] { c->Pulsa(); });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// A notification, not an alert: screen readers (Orca among them) speak a notification each time it
// shows, and pass over an alert that shows outside a dialog.
class AnunciadorAccesible : public QAccessibleWidget {
public:
    explicit AnunciadorAccesible(QLabel* l) : QAccessibleWidget(l, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* CreaAccesible(const QString&, QObject* objeto) {
    if (auto* c = qobject_cast<CeldaTablero*>(objeto)) return new CeldaAccesible(c);
    if (auto* l = qobject_cast<QLabel*>(objeto); l && qobject_cast<Anunciador*>(l->parent()))
        return new AnunciadorAccesible(l);
    return nullptr;
}

void InstalaFabrica() {
    static const bool instalada = [] {
        QAccessible::installFactory(CreaAccesible);
        return true;
    }();
    (void)instalada;
}

} // namespace

QString NombreCelda(const Rompecabezas& r, int16_t celda) {
    const int16_t p = r.Fichas[celda];
    const QString lugar = TextoLugar(r, celda);
    return p == PiezaLibre ? QStringLiteral("Hueco, ") + lugar
                           : QStringLiteral("Pieza %1, ").arg(p + 1) + lugar;
}

QString TextoMovida(const Rompecabezas& r, int16_t destino) {
    return QStringLiteral("Pieza %1 a ").arg(r.Fichas[destino] + 1) + TextoLugar(r, destino);
}

CeldaTablero::CeldaTablero(QWidget* padre, int16_t celda, std::function<bool()> ocupado)
    : ImagenClicable(padre), celda_(celda), ocupado_(std::move(ocupado)) {
    InstalaFabrica();
}

void CeldaTablero::Nombra(const Rompecabezas& r) {
    setAccessibleName(NombreCelda(r, celda_));
}

void CeldaTablero::Pulsa() {
    // The mouse and the keys wait in the queue while a tile slides; a press from the accessibility bus,
    // which is served even then, does not, so it waits here.
    if (ocupado_ && ocupado_()) {
        QTimer::singleShot(20, this, &CeldaTablero::Pulsa);
        return;
    }
    emit pulsada();
}

Anunciador::Anunciador(QWidget* padre) : QWidget(padre) {
    InstalaFabrica();
    // Nothing to see: no size. Each notification is hidden until its first message, so the board's first
    // showing shows no empty notification, which a screen reader would speak as such.
    setGeometry(0, 0, 0, 0);
    for (QLabel*& voz : voces_) {
        voz = new QLabel(this);
        voz->setGeometry(0, 0, 0, 0);
        voz->hide();
    }
}

void Anunciador::Anuncia(const QString& texto) {
    ultima_ = (ultima_ + 1) % voces_.size();
    QLabel* voz = voces_[ultima_];
    voz->setText(texto);
    // The new name first, so a reader that asks for it on hearing the notification finds this message.
    QAccessibleEvent nombre(voz, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nombre);
    if (voz->isHidden()) {
        voz->show(); // which tells assistive technology that it shows
    } else {
        QAccessibleEvent muestra(voz, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&muestra);
    }
    emit anunciado(texto);
}

} // namespace teselario
