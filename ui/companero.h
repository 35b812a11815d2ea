// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// What the two companion windows share: their keys go to the board window first, and their close box
// unloads them.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

namespace teselario {

class VentanaCompanera : public QWidget {
    Q_OBJECT
public:
    explicit VentanaCompanera(QWidget* padre);

    std::function<void(int16_t&)> alPresionarTecla; // the main window's key handlers
    std::function<void(int16_t&)> alBajarTecla;
    std::function<void()> alDescargar;
    // Closed by its close box, and waiting to be deleted.
    bool Descargada() const { return descargada_; }
    // F10: the board's first menu, which the keys reach from every window of the game.
    std::function<void()> alAbrirMenu;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool descargada_ = false;
};

// The window the companions stand with: a dialog placed against it keeps clear of those on the screen.
class ConCompaneros {
public:
    virtual std::vector<const QWidget*> CompanerosALaVista() const = 0;

protected:
    ~ConCompaneros() = default;
};

} // namespace teselario
