// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "frm_imagen.h"

#include "ajusta_imagen.h"
#include "twips.h"

namespace teselario {

frmImagen::frmImagen(const QImage& imagenEntera, QWidget* padre) : VentanaCompanera(padre) {
    setWindowTitle(QStringLiteral("Imagen"));
    setGeometry(RectTwips(7350, 1785, 2205, 1650));
    setFixedSize(size());

    // One pixel larger than the client area each way, so its right and bottom border lines fall outside.
    imgAyuda = new ImagenClicable(this);
    imgAyuda->setGeometry(RectTwips(0, 0, 2220, 1665));
    imgAyuda->setFrameStyle(QFrame::Box | QFrame::Plain);
    imgAyuda->setLineWidth(1);
    connect(imgAyuda, &ImagenClicable::clicked, this, [this] {
        if (alClicAyuda) alClicAyuda();
    });
    PonImagen(imagenEntera);
}

void frmImagen::PonImagen(const QImage& imagen) {
    imagenAyuda_ = imagen;
    // Scaled once here, smoothly, rather than by the label on every paint. The picture has the board's
    // proportions, and so, within a pixel, has the image: nothing is squashed. Scaled in this thread: the
    // toolkit's smooth scaling waits for a pool thread, for ever when memory is too short to start one.
    // On a HiDPI screen it is scaled to the screen's pixels and drawn at its own size, sharp.
    const qreal escala = imagen.isNull() ? 1 : imagen.devicePixelRatio();
    const QSize dentro = (QSizeF(imgAyuda->contentsRect().size()) * escala).toSize();
    QImage chica;
    if (!imagen.isNull()) {
        chica = EscalaEnEsteHilo(imagen, dentro);
        chica.setDevicePixelRatio(escala);
    }
    imgAyuda->setPixmap(chica.isNull() ? QPixmap() : QPixmap::fromImage(std::move(chica)));
}

} // namespace teselario
