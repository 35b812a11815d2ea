#include "avisos.h"

namespace teselario {

void AvisosReales::Muestra(QWidget* padre, const QString& texto, const QString& titulo,
                           QMessageBox::Icon icono) {
    QMessageBox caja(icono, titulo, texto, QMessageBox::Ok, padre);
    caja.exec();
}

} // namespace teselario
