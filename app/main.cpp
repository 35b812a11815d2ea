// The program's entry: the application, its services, and Main, which shows the splash, loads the board
// and shows it.
#include "board/tablero.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

using namespace teselario;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Teselario"));
    QIcon icono;
    icono.addFile(QStringLiteral(":/icono16.png"));
    icono.addFile(QStringLiteral(":/icono32.png"));
    QApplication::setWindowIcon(icono);

    Definiciones d;
    d.DirectorioPrograma = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdString();
    AvisosReales avisos;
    dlgAbrir selector;
    std::unique_ptr<DispositivoSonido> sonido = CreaSonidoReal();

    ServiciosTablero servicios;
    servicios.avisos = &avisos;
    servicios.selector = &selector;
    servicios.sonido = sonido.get();

    tablero principal(d, servicios);
    principal.Form_Load();
    principal.show();
    return app.exec();
}
