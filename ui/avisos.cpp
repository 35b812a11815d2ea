// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "avisos.h"

#include "gestor_ventanas.h"
#include "posicion.h"

#include <QAbstractButton>
#include <QShowEvent>

namespace teselario {

namespace {

// The toolkit centres a box before it has measured its text, so the box ends up lower than centre; it
// is placed again once its size is known, still before it reaches the screen.
class CajaCentrada : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override {
        // Modal over the board: minimised on its own it would take the whole game off the screen. A box
        // with no board to belong to keeps its minimise box, and its place in the task bar.
        if (!e->spontaneous() && parentWidget()) QuitaMinimizarYMaximizar(*this);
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

bool AvisosReales::Reintenta(QWidget* padre, const QString& texto, const QString& titulo) {
    CajaCentrada caja(QMessageBox::Warning, titulo, texto, QMessageBox::Retry | QMessageBox::Cancel, padre);
    // Named here, not left to a translation the system may lack.
    caja.button(QMessageBox::Retry)->setText(QStringLiteral("&Reintentar"));
    caja.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
    caja.setDefaultButton(QMessageBox::Retry);
    caja.setEscapeButton(QMessageBox::Cancel);
    return caja.exec() == QMessageBox::Retry;
}

} // namespace teselario
