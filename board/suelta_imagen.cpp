// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "suelta_imagen.h"

#include "ruta_local.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QWidget>

namespace teselario {

QString ArchivoSoltado(const QMimeData& datos) {
    if (!datos.hasUrls()) return {};
    const QList<QUrl> urls = datos.urls();
    if (urls.size() != 1) return {};
    const std::optional<QString> ruta = RutaLocal(urls.constFirst());
    if (!ruta) return {};
    // Only the file's kind is looked at here, never its content: a FIFO would wait for a writer.
    if (!QFileInfo(*ruta).isFile()) return {};
    return *ruta;
}

Qt::DropAction AccionAlSoltar(Qt::DropActions posibles) {
    if (posibles & Qt::CopyAction) return Qt::CopyAction;
    if (posibles & Qt::LinkAction) return Qt::LinkAction;
    return Qt::IgnoreAction;
}

RecibeImagenes::RecibeImagenes(std::function<bool()> puede, std::function<void(const QString&)> juega,
                               QObject* padre)
    : QObject(padre), puede_(std::move(puede)), juega_(std::move(juega)) {}

void RecibeImagenes::Vigila(QWidget& ventana) {
    ventana.setAcceptDrops(true);
    ventana.installEventFilter(this);
}

bool RecibeImagenes::eventFilter(QObject* objeto, QEvent* e) {
    const QEvent::Type tipo = e->type();
    if (tipo != QEvent::DragEnter && tipo != QEvent::DragMove && tipo != QEvent::Drop)
        return QObject::eventFilter(objeto, e);
    auto* soltar = static_cast<QDropEvent*>(e);
    const Qt::DropAction accion = AccionAlSoltar(soltar->possibleActions());
    const QString ruta = accion == Qt::IgnoreAction ? QString() : ArchivoSoltado(*soltar->mimeData());
    if (ruta.isEmpty() || !puede_()) {
        soltar->ignore();
        return true;
    }
    soltar->setDropAction(accion);
    soltar->accept();
    // Played once the drop is over: the file manager waits for its answer, and reading the picture, or
    // a message that it can't be, would keep it waiting.
    // A slide or a dialog begun meanwhile is never broken into: the drop is then let go.
    if (tipo == QEvent::Drop)
        QTimer::singleShot(0, this, [this, ruta] {
            if (puede_()) juega_(ruta);
        });
    return true;
}

} // namespace teselario
