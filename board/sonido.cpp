#include "sonido.h"

#include <QDir>

namespace teselario {

void PreparaSonidos(Definiciones& d, DispositivoSonido& sonido) {
    sonido.CierraTodos();
    const QDir programa(QString::fromStdString(d.DirectorioPrograma));
    d.IdIzqDer = sonido.Abre(programa.filePath(QStringLiteral("ltor.wav")));
    d.IdDerIzq = sonido.Abre(programa.filePath(QStringLiteral("rtol.wav")));
    d.IdArrAba = sonido.Abre(programa.filePath(QStringLiteral("utod.wav")));
    d.IdAbaArr = sonido.Abre(programa.filePath(QStringLiteral("dtou.wav")));
}

void Sonido(DispositivoSonido& sonido, int16_t wDevice) {
    // At most one sound at a time: a slide's next tile cuts off the sound of the one before.
    sonido.DetieneTodos();
    sonido.Reproduce(wDevice);
}

void CierraSonidos(DispositivoSonido& sonido) {
    sonido.CierraTodos();
}

} // namespace teselario
