// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// When the compositor has placed a window. A Wayland compositor places a window as it maps it, and until it
// has done so the window stands, for the compositor, nowhere or where it began: a window shown meanwhile is
// placed as if the first were not there, or lay over it. A compositor gives the keyboard to the window it
// has just put on the screen, and that is the word that it is placed; one that gives none has placed it a
// moment after it was first exposed all the same. Off Wayland a window is placed once it is exposed.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace teselario {

class EsperaColocacion : public QObject {
public:
    // Goes with the window, and tells each time it has been shown and placed.
    EsperaColocacion(QWidget& ventana, std::function<void()> alColocarse);

    // Placed since it was last shown.
    bool Colocada() const { return colocada_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void Empieza();
    void Termina();

    QWidget& ventana_;
    std::function<void()> alColocarse_;
    bool expuesta_ = false;
    bool colocada_ = false;
    QTimer plazo_;
};

} // namespace teselario
