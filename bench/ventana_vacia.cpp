// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The yardstick for start-up: a bare Qt window with a menu bar, and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Ventana vacia"));
    w.menuBar()->addMenu(QStringLiteral("Juego"));
    w.resize(481, 381);
    w.show();
    return app.exec();
}
