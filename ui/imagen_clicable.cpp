// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "imagen_clicable.h"

namespace teselario {

void ImagenClicable::mousePressEvent(QMouseEvent* e) {
    clic_.Presiona(e, rect().contains(e->position().toPoint()));
}

void ImagenClicable::mouseDoubleClickEvent(QMouseEvent* e) {
    // The first click may already have hidden the image it landed on: this one then receives a second
    // press it never saw begin, and would move a tile or show the overlay again.
    clic_.PresionaDoble(e);
}

void ImagenClicable::mouseReleaseEvent(QMouseEvent* e) {
    if (clic_.Suelta(e, rect().contains(e->position().toPoint()))) emit clicked();
}

} // namespace teselario
