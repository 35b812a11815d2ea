// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// A picture file dropped on a window of the game, as a file manager drops one: a list of one file of
// this machine's. The pointer shows whether a drop would be taken before it is made.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

namespace teselario {

// The one local file the data names, or nothing: several files, a folder, a remote URL or text that
// names no file are no picture to play.
QString ArchivoSoltado(const QMimeData& datos);

// Copy or link, whichever the source offers first; never a move, which would have the source delete
// the player's file once it was dropped.
Qt::DropAction AccionAlSoltar(Qt::DropActions posibles);

class RecibeImagenes : public QObject {
public:
    // `puede` says whether a drop would be taken now; `juega` plays the file once the drop is over.
    RecibeImagenes(std::function<bool()> puede, std::function<void(const QString& ruta)> juega,
                   QObject* padre);
    // Drops anywhere on the window come here.
    void Vigila(QWidget& ventana);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    std::function<bool()> puede_;
    std::function<void(const QString&)> juega_;
};

} // namespace teselario
