// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Where a picture's data ends, for the formats whose decoders would read on past it, and a device that
// stops there.
#pragma once

#include <QIODevice>
#include <QSize>

#include <algorithm>

namespace teselario {

// What a walk through a JPEG's segments learns on its way to the end marker.
struct RecorridoJpeg {
    qint64 fin = -1; // just past the end marker; -1 when the data stops before it (a cut-off file)
    int pasadas = 0; // the scans of the picture; once past the bound the walk stops counting
    QSize tamano;    // as its frame header declares it
    // What the decoder keeps of a picture of more than one scan: every block's 64 coefficients of
    // 2 bytes each, whole, whatever size it is asked to decode at. 0 for a picture of one scan.
    qint64 bytesCoeficientes = 0;
    // The application and comment segments' bytes (Exif, ICC, XMP, comments), wherever they stand: the
    // decoder keeps them, and copies them into the picture's text and colour space.
    qint64 metadatos = 0;
};

// Segments are stepped over by their lengths; only the coded data of the scans is read, in blocks, so a
// walk reads at most one block past the end marker and never what follows. A walk that meets scan
// number `pasadasMaximas` + 1 stops there, with `fin` -1: each scan costs the decoder a pass over the
// whole picture, and such a file is refused before it is decoded. So does a walk whose metadata passes
// `metadatosMaximos`.
RecorridoJpeg RecorreJpeg(QIODevice& origen, int pasadasMaximas, qint64 metadatosMaximos);

// What the PNG decoder keeps beside the picture: its text, Exif, ICC profile and suggested palettes, each
// compressed one counted inflated as well. The chunks are stepped over by their lengths; the walk stops
// at the end chunk, at a chunk it can't make out (the decoder then judges it), or once the count passes
// `maximo`, and only compressed data is inflated, never more of it than the count has room for.
qint64 MetadatosPng(QIODevice& origen, qint64 maximo);

// What the TIFF decoder reads of the first directory's tags beside the picture: every value too long to
// stand in its entry (a description, an ICC profile, XMP, a maker's blocks), but the places and lengths
// of the strips or tiles, which are the picture's own. Counted up to past `maximo`.
qint64 MetadatosTiff(QIODevice& origen, qint64 maximo);

// An animated WebP's first frame, which its decoder makes beside the canvas it composes it on; an empty
// size for a WebP that is no animation, or whose first frame isn't found.
struct CuadroWebp {
    QSize tamano;
    bool sinPerdida = false; // the lossless decoder keeps a frame's worth of its own
};
CuadroWebp PrimerCuadroWebp(QIODevice& origen);

// The offset just past a GIF's trailer, its blocks stepped over by their lengths, or -1 when none is
// found (the decoder then judges the whole file).
qint64 FinDeGif(QIODevice& origen);

// The first `fin` bytes of another device, and nothing after them: a decoder that reads ahead, or reads
// everything it is given, still stops at the picture's end.
class DispositivoAcotado : public QIODevice {
public:
    // Past `fin` it reads zeros, up to `largoMinimo` bytes in all, for a reader that will not look at a
    // shorter file.
    DispositivoAcotado(QIODevice& origen, qint64 fin, qint64 largoMinimo = 0);
    bool isSequential() const override { return false; }
    qint64 size() const override { return std::max(fin_, largoMinimo_); }

protected:
    qint64 readData(char* datos, qint64 maximo) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& origen_;
    qint64 fin_;
    qint64 largoMinimo_;
    // The decoders ask for a few bytes at a time, the PNG decoder for one byte at a time in places: they
    // are answered from a block of the source read at once.
    QByteArray bloque_;
    qint64 inicioBloque_ = 0;
};

} // namespace teselario
