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
