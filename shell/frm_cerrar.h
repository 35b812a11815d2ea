// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The closing screen: thanks, title, version, author and the two links; the program ends when it closes.
#pragma once

#include "abridor_enlaces.h"
#include "avisos.h"
#include "ctrl_link.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace teselario {

// Where the program keeps the stored property sets of the closing screen's two links.
inline const QString DatosCerrar = QStringLiteral(":/shell/enlaces.json");

// Shown modeless once the main window is hidden; being the last window, its closing ends the program.
// Deletes itself when closed.
class frmCerrar : public QWidget {
    Q_OBJECT
public:
    frmCerrar(AbridorEnlaces& abridor, Avisos& avisos, QWidget* padre = nullptr);

    void Command1_Click();

    QLabel* Label1;
    QLabel* imgLogo;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QLabel* Label2;
    ctrlLink* ctrlLink1;
    QLabel* Label3;
    QLabel* Label6;
    ctrlLink* ctrlLink2;
    QPushButton* Command1;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Form_Load();
};

} // namespace teselario
