// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "lectura_anticipada.h"

#include <system_error>

namespace teselario {

LecturaAnticipada::LecturaAnticipada(const QString& ruta, qreal escala, bool aparte)
    : ruta_(ruta), escala_(escala) {
    if (!aparte) return;
    try {
        lectura_ = std::async(std::launch::async, [ruta, escala] { return LeeImagen(ruta, escala); });
    } catch (const std::system_error&) {
        // No thread to be had: the picture is read when it is asked for, as without this.
    }
}

LecturaAnticipada::~LecturaAnticipada() {
    if (lectura_.valid()) lectura_.wait();
}

ImagenLeida LecturaAnticipada::Toma(const QString& ruta, qreal escala) {
    if (lectura_.valid()) {
        ImagenLeida leida = lectura_.get();
        if (ruta == ruta_ && escala == escala_) return leida;
    }
    return LeeImagen(ruta, escala);
}

} // namespace teselario
