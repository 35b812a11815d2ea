// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Writes the costly pictures, and pictures of formats the game doesn't read, into a folder, for the check
// of the real program: one file a line on the standard output, its name and what the game must do with
// it ("lee", "rechaza").
//   genera_costosas CARPETA
#include "comun/imagenes_costosas.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

QImage Degradado(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* fila = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            fila[x] = qRgb(x * 255 / w, y * 255 / h, (x / 97 + y / 131) % 2 ? 170 : 60);
    }
    return img;
}

QByteArray Codifica(const QImage& img, const char* formato) {
    QByteArray datos;
    QBuffer b(&datos);
    b.open(QIODevice::WriteOnly);
    // A format the toolkit can't write leaves datos empty, which escribe counts as a failure.
    img.save(&b, formato);
    return datos;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: genera_costosas CARPETA\n");
        return 2;
    }
    const QDir carpeta(QString::fromLocal8Bit(argv[1]));
    bool bien = true;
    auto escribe = [&](const char* nombre, const QByteArray& datos, const char* que) {
        QFile f(carpeta.filePath(QString::fromLatin1(nombre)));
        bien = bien && !datos.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size();
        std::printf("%s %s\n", nombre, que);
    };
    auto escribeConHuecos = [&](const char* nombre, const costosas::ConHuecos& archivo, const char* que) {
        bien = bien && archivo.Escribe(carpeta.filePath(QString::fromLatin1(nombre)));
        std::printf("%s %s\n", nombre, que);
    };
    const QImage foto = Degradado(6000, 4000);
    escribe("foto_24mp.jpg", Codifica(foto, "JPEG"), "lee");
    escribe("foto_24mp_progresiva.jpg", costosas::JpegProgresiva(foto), "lee");
    escribe("pasada_repetida.jpg",
            costosas::ConUltimaPasadaRepetida(
                costosas::JpegDeTamano(costosas::JpegProgresiva(Degradado(64, 64)), 8000, 8000), 1000),
            "rechaza");
    escribe("png16_1200x900.png", costosas::PngNegro(1200, 900, 16, false), "lee");
    escribe("png16_4000x3000.png", costosas::PngNegro(4000, 3000, 16, false), "lee");
    escribe("png16_8000.png", costosas::PngNegro(8000, 8000, 16, false), "rechaza");
    escribe("png16_entrelazada_8000.png", costosas::PngNegro(8000, 8000, 16, true), "rechaza");
    escribe("png8_entrelazada_8000.png", costosas::PngNegro(8000, 8000, 8, true), "rechaza");
    escribe("png8_8000.png", costosas::PngNegro(8000, 8000, 8, false), "lee");
    escribe("tiff16_8000.tif", costosas::TiffNegro(8000, 8000, 16), "rechaza");
    escribe("tiff8_8000.tif", costosas::TiffNegro(8000, 8000, 8), "rechaza");
    escribe("tiff8_6000x4000.tif", costosas::TiffNegro(6000, 4000, 8), "lee");
    escribe("bmp_rle_8000.bmp", costosas::BmpRle8(8000, 8000), "lee");
    escribe("bmp32_8000x7000.bmp", costosas::BmpCabecera32(8000, 7000), "rechaza");
    escribe("gif_pantalla_7500.gif", costosas::GifEnPantalla(7500, 7500), "rechaza");
    escribe("webp_8000.webp", costosas::WebpDeTamano(8000, 8000), "rechaza");
    // What the decoders keep beside the picture: metadata a hundred megabytes long, mostly holes on the
    // disk, and an animation's canvas.
    const QByteArray jpegChica = Codifica(Degradado(480, 360), "JPEG");
    escribeConHuecos("jpeg_comentarios_100mb.jpg", costosas::JpegConSegmentos(jpegChica, 0xFE, 100 << 20),
                     "rechaza");
    escribeConHuecos("jpeg_exif_200mb.jpg", costosas::JpegConSegmentos(jpegChica, 0xE1, 200 << 20),
                     "rechaza");
    escribeConHuecos("jpeg_icc_200mb.jpg", costosas::JpegConSegmentos(jpegChica, 0xE2, 200 << 20), "rechaza");
    const QByteArray pngChica = Codifica(Degradado(480, 360), "PNG");
    escribeConHuecos("png_exif_100mb.png", costosas::PngConTrozo(pngChica, "eXIf", "MM\0*", 100 << 20),
                     "rechaza");
    escribeConHuecos("png_texto_100mb.png",
                     costosas::PngConTrozo(pngChica, "tEXt", QByteArray("Comment\0", 8), 100 << 20),
                     "rechaza");
    escribe("png_999_textos.png", costosas::PngConTextosComprimidos(pngChica, 999, 7900 * 1000), "rechaza");
    escribe("webp_animada_4900.webp", costosas::WebpAnimada(4900, 4900), "rechaza");
    escribeConHuecos("tiff_icc_300mb.tif", costosas::TiffConEtiqueta(34675, 7, 300 << 20), "rechaza");
    // The slowest the bounds let through, for the chooser: the board plays on while it is read.
    escribe("jpeg_lenta_20_pasadas.jpg", costosas::JpegLenta(), "lee");
    const QImage chica = Degradado(48, 36);
    for (const char* formato : {"ppm", "xpm", "xbm", "wbmp"}) {
        const QByteArray nombre = QByteArray("otra.") + formato;
        escribe(nombre.constData(), Codifica(chica, formato), "rechaza");
    }
    return bien ? 0 : 1;
}
