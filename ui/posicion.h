// Where a window opens when it is not placed against another one.
#pragma once

class QWidget;

namespace teselario {

void CentraEnPantalla(QWidget& ventana);

} // namespace teselario
