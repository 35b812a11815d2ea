// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "sonido.h"

#include <QDir>

namespace teselario {

IdsSonido PreparaSonidos(const QString& directorio, DispositivoSonido& sonido) {
    // Ids from an earlier call are void after this. With SonidoDiferido numbering restarts at 1,
    // and a missing file takes no number: without utod.wav the ids are 1, 2, 0, 3.
    sonido.CierraTodos();
    const QDir programa(directorio);
    IdsSonido ids;
    ids.IdIzqDer = sonido.Abre(programa.filePath(QStringLiteral("ltor.wav")));
    ids.IdDerIzq = sonido.Abre(programa.filePath(QStringLiteral("rtol.wav")));
    ids.IdArrAba = sonido.Abre(programa.filePath(QStringLiteral("utod.wav")));
    ids.IdAbaArr = sonido.Abre(programa.filePath(QStringLiteral("dtou.wav")));
    return ids;
}

int16_t DispositivoDe(const IdsSonido& ids, Direccion direccion) {
    switch (direccion) {
    case Direccion::IzqDer:
        return ids.IdIzqDer;
    case Direccion::DerIzq:
        return ids.IdDerIzq;
    case Direccion::ArrAba:
        return ids.IdArrAba;
    case Direccion::AbaArr:
        return ids.IdAbaArr;
    }
    // Reached only by a value outside the four cases.
    return 0;
}

void Sonido(DispositivoSonido& sonido, int16_t wDevice) {
    // At most one sound at a time: a slide's next tile cuts off the sound of the one before.
    sonido.DetieneTodos();
    // An id of 0 still silences the sound before it, since the stop has already run.
    sonido.Reproduce(wDevice);
}

void CierraSonidos(DispositivoSonido& sonido) {
    // The caller's IdsSonido keeps its old numbers, which must not be played until PreparaSonidos
    // gives new ones.
    sonido.CierraTodos();
}

} // namespace teselario
