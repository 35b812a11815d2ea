#include "companero.h"

#include "ventana.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace teselario {

int16_t CodigoTecla(const QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return 27;
    const QString t = e->text();
    return t.isEmpty() ? 0 : static_cast<int16_t>(t.at(0).unicode());
}

Companero::Companero(QWidget* padre)
    : QWidget(padre, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setAttribute(Qt::WA_DeleteOnClose);
}

void Companero::keyPressEvent(QKeyEvent* e) {
    int16_t tecla = CodigoTecla(e);
    if (tecla != 0 && alPresionarTecla) alPresionarTecla(tecla);
}

void Companero::closeEvent(QCloseEvent* e) {
    MarcaDescargada(this);
    if (alDescargar) alDescargar();
    e->accept();
}

} // namespace teselario
