// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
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
// The most memory reading one picture may take: what its decoder makes at the size it decodes at, in
// the depth it decodes to, and what the decoder keeps beside it. With the rest of the game, reading any
// picture stays under 300 MB.
constexpr qint64 BytesMaximosLectura = 200LL * 1000 * 1000;
// The most scans a progressive JPEG may have. Cameras write one; editors' progressive files have about
// ten, eighteen for a CMYK one. Each scan is a pass of the decoder over the whole picture, so a small file
// that repeats one costs minutes.
constexpr int PasadasMaximasJpeg = 32;
// Each scan costs the decoder a pass over every coefficient it keeps: the scans times those bytes, at
// most. Ten scans of a 64-megapixel photo fit, with room; 32 scans of a 48-megapixel one take seconds.
constexpr qint64 TrabajoMaximoJpeg = 3000LL * 1000 * 1000;
// The most metadata a picture may carry (Exif, ICC profile, XMP, comments, text), counted as stored and,
// where it is compressed, as inflated. Exif is at most 64 KB and a camera's photo carries far less than a
// megabyte in all; the largest ICC profile a JPEG can hold is 255 segments, just under 16 MB. A decoder
// keeps and copies what a picture carries, several times over, so a longer one is refused before it is
// decoded.
constexpr qint64 BytesMaximosMetadatos = 16LL * 1024 * 1024;
// What the decoders and the toolkit make of each byte of metadata they keep: the decoder's copy, the
// text as the toolkit's strings, and the picture's own copy of those.
constexpr int CopiasDeMetadatos = 6;
// The largest decoded form: 16 bits a channel with alpha, as 16-bit PNG and TIFF decode.
constexpr int BytesPorPixelMaximos = 8;
// No accepted picture can fill a longer file: the largest, stored uncompressed, and room for its
// headers and metadata. A longer file is refused before anything is decoded.
constexpr qint64 BytesMaximosArchivo = PixelesMaximos * BytesPorPixelMaximos + 8LL * 1024 * 1024;

// The toolkit's own bound on what one read may allocate, for the whole process, set once before any
// picture is read (and from then on never changed: every thread's reads share it). It stands above
// what the game's weighing lets through, so that weighing alone decides what the game reads; the
// program's other reads (its icons, a theme's) are held to it too.
void FijaGuardaDeLectura();

// Only JPEG, PNG, BMP, GIF, TIFF and WebP are read, told by their first bytes: no other decoder is
// reached from a player's file. An allocation that fails while the picture is read says so.
// `escala` is the screen's device pixels to a pixel: the picture is fitted to the board in those pixels.
ImagenLeida LeeImagen(const QString& ruta, qreal escala = 1);

// The same, from a device already open for reading (a file's content; the tests' counting device).
ImagenLeida LeeImagenDe(QIODevice& origen, qreal escala = 1);

} // namespace teselario
