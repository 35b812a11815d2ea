#include "avisos.h"

#include "posicion.h"

namespace teselario {

namespace {

// The toolkit centres a box before it has measured its text, so the box ends up lower than centre; it
// is placed again once its size is known, still before it reaches the screen.
class CajaCentrada : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        if (parentWidget()) CentraSobre(*this, parentWidget());
    }
};

} // namespace

void AvisosReales::Muestra(QWidget* padre, const QString& texto, const QString& titulo,
                           QMessageBox::Icon icono) {
    CajaCentrada caja(icono, titulo, texto, QMessageBox::Ok, padre);
    caja.exec();
}

} // namespace teselario
