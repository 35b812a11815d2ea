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

#include <optional>

namespace teselario {

class frmMejores : public QDialog {
    Q_OBJECT
public:
    // Shows d.NombreImagen and the table d.Mejores as it stands; the caller reads the file first. A new
    // record, when one was just stored, is the list's current line.
    explicit frmMejores(const Definiciones& d, QWidget* padre = nullptr,
                        std::optional<RegTiempo> nuevo = std::nullopt);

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
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void cmdAceptar_Click();
    void DiceLineaActual();

    const Definiciones& d_;
    std::optional<RegTiempo> nuevo_;
};

} // namespace teselario
