// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The reference window: the whole picture, scaled down in a small companion window beside the board.
#pragma once

#include "companero.h"
#include "imagen_clicable.h"

#include <QImage>

#include <functional>

namespace teselario {

class frmImagen : public VentanaCompanera {
    Q_OBJECT
public:
    // Loading copies the whole picture it is given (the picture-cell source's).
    frmImagen(const QImage& imagenEntera, QWidget* padre);

    void PonImagen(const QImage& imagen);
    const QImage& ImagenAyuda() const { return imagenAyuda_; }

    ImagenClicable* imgAyuda;

    std::function<void()> alClicAyuda;

private:
    QImage imagenAyuda_;
};

} // namespace teselario
