// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// An image that answers a click: the board's cells and overlay, and the small picture beside the board.
#pragma once

#include "clic.h"

#include <QLabel>

namespace teselario {

// A click is a press and release of the left button on the image. The second press of a double click is
// no click of its own.
class ImagenClicable : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Clic clic_;
};

} // namespace teselario
