// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The name dialog of a new record.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace teselario {

class frmIngresaNombre : public QDialog {
    Q_OBJECT
public:
    explicit frmIngresaNombre(QWidget* padre = nullptr);

    std::array<QLabel*, 1> lblLabels;
    QLineEdit* txtNombre;
    QPushButton* cmdOK;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void cmdOK_Click();
};

// Shows the dialog modally and returns the name in its box, however the dialog was closed.
QString PideNombre(QWidget* padre);

} // namespace teselario
