// What the shell's windows share: opening centred on the screen, and the program's icon as a logo.
#pragma once

#include <QPixmap>

class QWidget;

namespace teselario {

void CentraEnPantalla(QWidget& ventana);

// The 32 × 32 picture of the program's icon, or the application's icon when the picture is not built in.
QPixmap IconoPrograma();

} // namespace teselario
