// What the shell's windows share: opening centred on the screen, and the program's icon as a logo.
#pragma once

#include <QPixmap>

class QLabel;
class QWidget;

namespace teselario {

void CentraEnPantalla(QWidget& ventana);

// The layouts were measured with a narrower dialog font than the desktop's: a one-line label whose text
// would be cut short grows to the right just enough to show all of it.
void EnsanchaSiHaceFalta(QLabel& etiqueta);

// The 32 × 32 picture of the program's icon, or the application's icon when the picture is not built in.
QPixmap IconoPrograma();

} // namespace teselario
