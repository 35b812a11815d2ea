// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// A click as a button takes it: the left button pressed over a control and released over it again.
#pragma once

#include <QMouseEvent>

namespace teselario {

// Each control says which of its points can be clicked; the press and the release both must be on one.
class Clic {
public:
    void Presiona(QMouseEvent* e, bool dentro) {
        presionado_ = e->button() == Qt::LeftButton && dentro;
        e->accept();
    }
    // The second press of a double click, for a control that counts it as no click of its own: the
    // release after it ends nothing.
    void PresionaDoble(QMouseEvent* e) {
        if (e->button() == Qt::LeftButton) presionado_ = false;
        e->accept();
    }
    // Whether this release ends a click.
    bool Suelta(QMouseEvent* e, bool dentro) {
        const bool clic = presionado_ && e->button() == Qt::LeftButton && dentro;
        presionado_ = false;
        e->accept();
        return clic;
    }

private:
    bool presionado_ = false;
};

} // namespace teselario
