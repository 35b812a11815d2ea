// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "lectura_de_fondo.h"

#include <QMetaObject>

#include <system_error>

namespace teselario {

LecturaDeFondo::LecturaDeFondo(std::function<void(const QString&, const ImagenLeida&)> alLeer, QObject* padre)
    : QObject(padre), alLeer_(std::move(alLeer)) {}

LecturaDeFondo::~LecturaDeFondo() {
    // What the thread posts back is dropped with this object.
    if (hilo_.joinable()) hilo_.join();
}

void LecturaDeFondo::Pide(const QString& ruta, qreal escala) {
    if (hilo_.joinable()) {
        siguiente_ = Pedido{ruta, escala};
        return;
    }
    Empieza({ruta, escala});
}

void LecturaDeFondo::Empieza(const Pedido& p) {
    try {
        hilo_ = std::thread([this, p] {
            ImagenLeida leida = LeeImagen(p.ruta, p.escala);
            QMetaObject::invokeMethod(
                this, [this, ruta = p.ruta, leida = std::move(leida)] { Termina(ruta, leida); },
                Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        // No thread to be had: read here, as without this.
        Termina(p.ruta, LeeImagen(p.ruta, p.escala));
    }
}

void LecturaDeFondo::Termina(const QString& ruta, const ImagenLeida& leida) {
    if (hilo_.joinable()) hilo_.join();
    if (siguiente_) {
        const Pedido p = *siguiente_;
        siguiente_.reset();
        Empieza(p);
        return;
    }
    alLeer_(ruta, leida);
}

} // namespace teselario
