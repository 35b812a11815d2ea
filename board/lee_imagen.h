// Loading a picture by its content, whatever its extension, or the reason it can't be played.
#pragma once

#include <QImage>
#include <QString>

namespace teselario {

struct ImagenLeida {
    QImage imagen;
    QString motivo; // empty when the picture was read; a Spanish sentence otherwise
    bool Valida() const { return motivo.isEmpty(); }
};

// The largest picture we accept: a camera photo plays, an absurd header is refused before any allocation.
constexpr qint64 PixelesMaximos = 64LL * 1000 * 1000;

ImagenLeida LeeImagen(const QString& ruta);

} // namespace teselario
