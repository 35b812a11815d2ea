// Loading a picture by its content, whatever its extension, fitted to the board, or the reason it can't
// be played.
#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

namespace teselario {

struct ImagenLeida {
    QImage imagen;  // always the board's size (in the screen's pixels), opaque
    QString motivo; // empty when the picture was read; a Spanish sentence otherwise
    bool Valida() const { return motivo.isEmpty(); }
};

// The largest picture we accept: a camera photo plays, an absurd header is refused before any allocation.
constexpr qint64 PixelesMaximos = 64LL * 1000 * 1000;
// The largest decoded form: 16 bits a channel with alpha, as 16-bit PNG and TIFF decode.
constexpr int BytesPorPixelMaximos = 8;
// No accepted picture can fill a longer file: the largest, stored uncompressed, and room for its
// headers and metadata. A longer file is refused before anything is decoded.
constexpr qint64 BytesMaximosArchivo = PixelesMaximos * BytesPorPixelMaximos + 8LL * 1024 * 1024;

// `escala` is the screen's device pixels to a pixel: the picture is fitted to the board in those pixels.
ImagenLeida LeeImagen(const QString& ruta, qreal escala = 1);

// The same, from a device already open for reading (a file's content; the tests' counting device).
ImagenLeida LeeImagenDe(QIODevice& origen, qreal escala = 1);

} // namespace teselario
