// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The splash window: title, version, author and icon while the main window loads.
#pragma once

#include "clic.h"

#include <QFrame>
#include <QLabel>
#include <QWidget>

#include <cstdint>

namespace teselario {

// A frame without caption whose bare area answers clicks; its controls keep their own clicks.
class MarcoSplash : public QFrame {
    Q_OBJECT
public:
    explicit MarcoSplash(QWidget* padre);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Clic clic_;
};

// Deletes itself when closed, so a holder's guarded pointer finds it gone after a key or a click.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* padre = nullptr);

    // After show(): brings the window onto the screen and paints it before returning, for a caller that
    // keeps the event loop from turning while it works. Input stays queued meanwhile.
    void PintaAhora();

    void Form_KeyPress(int16_t& KeyAscii);
    void Frame1_Click();

    MarcoSplash* Frame1;
    QLabel* imgLogo;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
};

} // namespace teselario
