// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The click every window takes, on the clickable image the board's cells, its overlay and the small
// picture share: the left button pressed and released on it, a double click counted once.
#include "imagen_clicable.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace teselario;

class TstClic : public QObject {
    Q_OBJECT
private slots:
    void unClicEsPresionarYSoltarEncima_data() {
        QTest::addColumn<int>("boton");
        QTest::addColumn<QPoint>("suelta"); // where the button is released; pressed at the centre
        QTest::addColumn<bool>("doble");
        QTest::addColumn<int>("clics");
        QTest::newRow("left, on the image") << int(Qt::LeftButton) << QPoint(20, 15) << false << 1;
        QTest::newRow("left, released off the image") << int(Qt::LeftButton) << QPoint(60, 15) << false << 0;
        QTest::newRow("right button") << int(Qt::RightButton) << QPoint(20, 15) << false << 0;
        QTest::newRow("double click: one click") << int(Qt::LeftButton) << QPoint(20, 15) << true << 1;
    }
    void unClicEsPresionarYSoltarEncima() {
        QFETCH(int, boton);
        QFETCH(QPoint, suelta);
        QFETCH(bool, doble);
        QFETCH(int, clics);
        ImagenClicable imagen;
        imagen.resize(40, 30);
        imagen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&imagen));
        QSignalSpy clicado(&imagen, &ImagenClicable::clicked);
        // Through the window, as the window system delivers a player's presses.
        QWindow* ventana = imagen.windowHandle();
        const auto b = Qt::MouseButton(boton);
        if (doble) {
            QTest::mouseDClick(ventana, b, {}, QPoint(20, 15));
        } else {
            QTest::mousePress(ventana, b, {}, QPoint(20, 15));
            QTest::mouseRelease(ventana, b, {}, suelta);
        }
        QCOMPARE(clicado.size(), clics);
        // A click after it is a click again.
        QTest::mouseClick(ventana, Qt::LeftButton, {}, QPoint(20, 15));
        QCOMPARE(clicado.size(), clics + 1);
    }
};

QTEST_MAIN(TstClic)
#include "tst_clic.moc"
