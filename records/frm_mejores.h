// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The best-times window: the current picture's ten best times, listed in order.
#pragma once

#include "definiciones.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace teselario {

class frmMejores : public QDialog {
    Q_OBJECT
public:
    // Shows d.NombreImagen and the table d.Mejores as it stands; the caller reads the file first.
    explicit frmMejores(const Definiciones& d, QWidget* padre = nullptr);

    void CargaLista();

    QLabel* Label4;
    QLabel* lblNombreImagen;
    QLabel* Label2;
    QLabel* Label1;
    QLabel* Label3;
    QListWidget* lstMejores;
    QPushButton* cmdAceptar;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cmdAceptar_Click();

    const Definiciones& d_;
};

} // namespace teselario
