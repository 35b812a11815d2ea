// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Driving modal windows from a test: act on one as soon as it is up, and never hang on one that stays.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace teselario {

// Runs accion on the modal window of class T once it is shown; gives up silently after plazoMs, so the
// test's own checks report what did not happen.
template <class T> void AlAbrirse(std::function<void(T*)> accion, int plazoMs = 5000) {
    auto* sondeo = new QTimer(qApp);
    sondeo->setObjectName(QStringLiteral("sondeoModal"));
    auto reloj = std::make_shared<QElapsedTimer>();
    reloj->start();
    QObject::connect(sondeo, &QTimer::timeout, sondeo, [sondeo, reloj, accion, plazoMs] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        const bool listo = w && w->isVisible();
        if (listo || reloj->elapsed() > plazoMs) {
            sondeo->stop();
            sondeo->deleteLater();
        }
        if (listo) accion(w);
    });
    sondeo->start(5);
}

// A watch left from an earlier test must not act on the next test's windows.
inline void CancelaSondeos() {
    for (QTimer* t : qApp->findChildren<QTimer*>(QStringLiteral("sondeoModal"), Qt::FindDirectChildrenOnly))
        delete t;
}

// Closes every modal window as soon as it is up, for as long as it lives: for a test that passes through
// dialogs it does not look at.
class CierraModales {
public:
    CierraModales() {
        QObject::connect(&sondeo_, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        sondeo_.start(20);
    }

private:
    QTimer sondeo_;
};

// Hides every modal window still up after plazoMs, so that a dialog nobody closes fails the test
// instead of holding it until the time-out of the whole run.
class Vigia {
public:
    explicit Vigia(int plazoMs = 15000) {
        temporizador_.setSingleShot(true);
        QObject::connect(&temporizador_, &QTimer::timeout, [this] {
            vencido = true;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->isModal()) w->hide();
        });
        temporizador_.start(plazoMs);
    }
    bool vencido = false;

private:
    QTimer temporizador_;
};

} // namespace teselario
