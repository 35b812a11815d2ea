#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# Makes the seed files of the picture and sound fuzz targets: a few tiny, real-shaped files of each kind
# the game reads. Their bytes are committed; this only says how they were made.
#   bash fuzz/genera_corpus.sh      (needs ImageMagick's convert and python3)
set -euo pipefail
cd "$(dirname "$0")/corpus"
rm -f imagen/* wav/*

# A 12 × 10 gradient with a red corner: enough for 6 × 5 cells, small enough to mutate quickly.
fuente=(-size 12x10 gradient:blue-yellow -fill red -draw "rectangle 0,0 3,3" +set date:create +set date:modify)
convert "${fuente[@]}" -strip -quality 60 imagen/diminuta.jpg
convert "${fuente[@]}" -strip -quality 60 -interlace JPEG imagen/progresiva.jpg
convert "${fuente[@]}" -strip -define png:exclude-chunks=date,time imagen/diminuta.png
convert "${fuente[@]}" -strip -colors 8 imagen/diminuta.gif
convert "${fuente[@]}" -strip -quality 50 imagen/diminuta.webp
convert "${fuente[@]}" -strip -compress lzw imagen/diminuta.tif
# Smaller than the board's 6 × 5 cells: scaled up like any other.
convert -size 4x3 xc:green -strip imagen/chica.png
# Deep and interlaced: 16 bits a channel, weighed by what they decode to; a palette BMP in runs.
convert "${fuente[@]}" -strip -depth 16 -interlace PNG -define png:exclude-chunks=date,time \
  png48:imagen/honda_entrelazada.png
convert "${fuente[@]}" -strip -depth 16 -compress zip imagen/honda.tif
convert "${fuente[@]}" -strip -colors 8 -type Palette -compress RLE bmp3:imagen/runs.bmp

python3 - <<'PY'
import math, struct
# The JPEG again with an EXIF block that says "turned a quarter": the reader turns the picture upright.
tiff = b'II*\0' + struct.pack('<IHHHII', 8, 1, 0x0112, 3, 1, 6) + struct.pack('<I', 0)
app1 = b'Exif\0\0' + tiff
jpeg = open('imagen/diminuta.jpg', 'rb').read()
open('imagen/girada.jpg', 'wb').write(jpeg[:2] + b'\xff\xe1' + struct.pack('>H', len(app1) + 2) + app1 + jpeg[2:])
# The progressive JPEG with its last scan repeated past the bound on scans.
prog = open('imagen/progresiva.jpg', 'rb').read()
ultima, fin = prog.rfind(b'\xff\xda'), prog.rfind(b'\xff\xd9')
open('imagen/pasadas.jpg', 'wb').write(prog[:fin] + prog[ultima:fin] * 30 + prog[fin:])
def wav(nombre, bits, canales, muestreo=8000, n=64):
    datos = bytearray()
    for i in range(n):
        v = math.sin(2 * math.pi * 440 * i / muestreo)
        for c in range(canales):
            if bits == 8:
                datos += struct.pack('<B', int(128 + 100 * v))
            elif bits == 16:
                datos += struct.pack('<h', int(20000 * v))
            else:
                datos += struct.pack('<i', int(4000000 * v))[:3]
    bloque = canales * bits // 8
    fmt = struct.pack('<HHIIHH', 1, canales, muestreo, muestreo * bloque, bloque, bits)
    cuerpo = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'data' + struct.pack('<I', len(datos)) + datos
    open('wav/' + nombre, 'wb').write(b'RIFF' + struct.pack('<I', len(cuerpo)) + cuerpo)
for bits in (8, 16, 24):
    for canales, cual in ((1, 'mono'), (2, 'estereo')):
        wav(f'pcm{bits}_{cual}.wav', bits, canales)
PY
ls -l imagen wav
