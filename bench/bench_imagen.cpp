// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// What a photo costs the game: from the file to the 29 cell pictures, beside the decoder alone at the
// size the game asks it for, and the peak memory that reading adds. Prints figures; the goals are at most
// 1.3 x the decoder's time for the JPEGs and under 12 MB more for the large JPEG than for the small one.
//   bench_imagen [ROUNDS]         the whole run, pictures made in a temporary folder
//   bench_imagen --memoria FILE   one read in this process: prints the KB its peak memory grew by, whether
//                                 the picture was read or refused, the milliseconds it took, and the refusal
// Then the costly pictures a small file can be, each read in a fresh process: the goals are an answer
// within 5 s and a peak under 300 MB for the whole game (the start-up's peak and what the read adds).
#include "ajusta_imagen.h"
#include "comun/imagenes_costosas.h"
#include "fuente_celdas.h"
#include "lee_imagen.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace teselario;

namespace {

long PicoKB() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char linea[256];
    long kb = -1;
    while (std::fgets(linea, sizeof linea, f))
        if (std::strncmp(linea, "VmHWM:", 6) == 0) kb = std::atol(linea + 6);
    std::fclose(f);
    return kb;
}

// Something like a photo to a compressor: broad shading, edges, and sensor noise in every pixel.
QImage Foto(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    QRandomGenerator azar(7);
    for (int y = 0; y < h; ++y) {
        auto* fila = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const int ruido = int(azar.bounded(17)) - 8;
            const int r = int(120 + 90 * std::sin(6.3 * u + 2 * v)) + ruido;
            const int g = int(110 + 80 * std::cos(4.1 * v - 3 * u * u)) + ruido;
            const int b = ((x / 97 + y / 131) % 2 ? 170 : 60) + ruido;
            fila[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return img;
}

bool Guarda(const QImage& img, const QString& ruta, const char* formato, bool progresiva) {
    QImageWriter w(ruta, formato);
    w.setQuality(90);
    w.setProgressiveScanWrite(progresiva);
    return w.write(img);
}

// The game's path: read and fit, hand the picture to the cell source, cut the 29 cells it shows.
bool LeeYCorta(const QString& ruta) {
    const ImagenLeida leida = LeeImagen(ruta);
    if (!leida.Valida()) return false;
    FuenteCeldas fuente;
    fuente.setPicture(leida.imagen);
    for (int16_t n = 0; n < 29; ++n)
        if (fuente.GraphicCell(n).isNull()) return false;
    return true;
}

// The decoder alone, asked for the same size the game asks for.
bool Decodifica(const QString& ruta) {
    QImageReader lector(ruta);
    lector.setAutoTransform(true);
    const QSize tamano = lector.size();
    const QSize cubierta = TamanoCubierta(tamano);
    if (cubierta.width() < tamano.width()) lector.setScaledSize(cubierta);
    return !lector.read().isNull();
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The KB of peak memory one read adds, its milliseconds and its answer, in a fresh process.
struct Lectura {
    long kb = -1;
    double ms = -1;
    QString respuesta;
};

Lectura LeeEnOtroProceso(const QString& programa, const QString& ruta) {
    QProcess p;
    p.start(programa, {QStringLiteral("--memoria"), ruta});
    Lectura l;
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return l;
    const QString salida = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    l.kb = salida.section(QLatin1Char(' '), 0, 0).toLong();
    l.ms = salida.section(QLatin1Char(' '), 1, 1).toDouble();
    l.respuesta = salida.section(QLatin1Char(' '), 2);
    return l;
}

long MemoriaEnOtroProceso(const QString& programa, const QString& ruta) {
    return LeeEnOtroProceso(programa, ruta).kb;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--memoria") == 0) {
        const long antes = PicoKB();
        QElapsedTimer t;
        t.start();
        // A refusal costs memory too.
        const ImagenLeida leida = LeeImagen(QString::fromLocal8Bit(argv[2]));
        if (leida.Valida()) {
            FuenteCeldas fuente;
            fuente.setPicture(leida.imagen);
            for (int16_t n = 0; n < 29; ++n) fuente.GraphicCell(n);
        }
        std::printf("%ld %.1f %s\n", PicoKB() - antes, t.nsecsElapsed() / 1e6,
                    leida.Valida() ? "leída" : qPrintable(leida.motivo));
        return 0;
    }
    const int vueltas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    QTemporaryDir dir;
    const QImage grande = Foto(6000, 4000);
    struct Caso {
        const char* nombre;
        QString ruta;
    };
    const std::vector<Caso> casos = {
        {"6000 x 4000 JPEG", dir.filePath("base.jpg")},
        {"6000 x 4000 JPEG progresivo", dir.filePath("progresiva.jpg")},
        {"6000 x 4000 PNG", dir.filePath("grande.png")},
        {"480 x 360 JPEG", dir.filePath("chica.jpg")},
    };
    if (!Guarda(grande, casos[0].ruta, "jpeg", false) || !Guarda(grande, casos[1].ruta, "jpeg", true) ||
        !Guarda(grande, casos[2].ruta, "png", false) ||
        !Guarda(Foto(480, 360), casos[3].ruta, "jpeg", false)) {
        std::fprintf(stderr, "no se pudieron escribir las imágenes\n");
        return 1;
    }

    std::printf("%d rounds; in each, the game's read and the decoder alone, in turn\n\n", vueltas);
    std::printf("%-30s %10s %12s %12s %7s %12s\n", "picture", "file MB", "game ms", "decoder ms", "ratio",
                "peak +MB");
    std::vector<long> picos;
    for (const Caso& c : casos) {
        std::vector<double> juego, decodificador;
        LeeYCorta(c.ruta); // a first read warms the page cache and the plugins for both
        for (int i = 0; i < vueltas; ++i) {
            QElapsedTimer t;
            t.start();
            if (!LeeYCorta(c.ruta)) {
                std::fprintf(stderr, "%s: the game could not read it\n", c.nombre);
                return 1;
            }
            juego.push_back(t.nsecsElapsed() / 1e6);
            t.start();
            if (!Decodifica(c.ruta)) return 1;
            decodificador.push_back(t.nsecsElapsed() / 1e6);
        }
        const double mj = Mediana(juego), md = Mediana(decodificador);
        const long kb = MemoriaEnOtroProceso(QCoreApplication::applicationFilePath(), c.ruta);
        picos.push_back(kb);
        std::printf("%-30s %10.1f %12.1f %12.1f %6.2fx %12.1f\n", c.nombre, QFileInfo(c.ruta).size() / 1e6,
                    mj, md, mj / md, kb / 1024.0);
    }
    std::printf("\nPeak memory the large JPEG adds beyond the small one: %.1f MB (progressive: %.1f MB).\n",
                (picos[0] - picos[3]) / 1024.0, (picos[1] - picos[3]) / 1024.0);

    // Work bounded by content: a JPEG cut before its end marker, then a sparse tail just within the length
    // bound (walked to its end, then refused) and one of 4 GB (refused before anything is read).
    const QByteArray cortada = [&] {
        QFile f(casos[0].ruta);
        f.open(QIODevice::ReadOnly);
        return f.read(f.size() / 2);
    }();
    for (const qint64 largo : {BytesMaximosArchivo, qint64(4) << 30}) {
        const QString ruta = dir.filePath(QStringLiteral("cola.jpg"));
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(cortada) != cortada.size() ||
            !f.resize(largo))
            return 1;
        f.close();
        const long kb = MemoriaEnOtroProceso(QCoreApplication::applicationFilePath(), ruta);
        QElapsedTimer t;
        t.start();
        const ImagenLeida r = LeeImagen(ruta);
        std::printf("Cut JPEG with a sparse tail to %.0f MB: refused in %.1f ms, peak +%.1f MB: %s\n",
                    largo / 1e6, t.nsecsElapsed() / 1e6, kb / 1024.0, qPrintable(r.motivo));
        QFile::remove(ruta);
    }
    std::printf("A whole 6000 x 4000 decode at 4 bytes a pixel is %.1f MB.\n", 6000.0 * 4000 * 4 / (1 << 20));

    // Small files that are costly pictures, and the slowest progressive JPEG the bounds still let through:
    // 8000 x 6000 with its last scan repeated to 20 scans, each a pass over 48 megapixels' coefficients.
    std::printf("\nCostly pictures, each read in a fresh process\n");
    std::printf("%-40s %9s %10s %10s  %s\n", "picture", "file KB", "ms", "peak +MB", "answer");
    const QImage foto = Foto(8000, 6000);
    const QByteArray progresiva = costosas::JpegProgresiva(foto);
    auto entero = [](const QByteArray& datos) {
        costosas::ConHuecos r;
        r.Pon(datos);
        return r;
    };
    const QByteArray jpegChica = costosas::JpegProgresiva(Foto(480, 360));
    const QByteArray pngChica = [&] {
        QByteArray datos;
        QBuffer b(&datos);
        b.open(QIODevice::WriteOnly);
        Foto(480, 360).save(&b, "PNG");
        return datos;
    }();
    const QByteArray clave("Comment\0", 8);
    const QByteArray textoReal = clave + QByteArray(15 << 20, 'x');
    QByteArray webpLarga = costosas::WebpDeTamano(16, 16);
    webpLarga.replace(4, 4, costosas::Le32(quint32((400 << 20) - 8)));
    costosas::ConHuecos webpConCola = entero(webpLarga);
    webpConCola.Salta((400 << 20) - webpLarga.size());
    // Metadata and canvases, mostly holes on the disk: what the decoders keep beside the pixels.
    const std::vector<std::pair<const char*, costosas::ConHuecos>> metadatos = {
        {"JPEG, 15.9 MB of comments", costosas::JpegConSegmentos(jpegChica, 0xFE, (16 << 20) - 65533)},
        {"JPEG, 100 MB of comments", costosas::JpegConSegmentos(jpegChica, 0xFE, 100 << 20)},
        {"JPEG, 200 MB of Exif segments", costosas::JpegConSegmentos(jpegChica, 0xE1, 200 << 20)},
        {"JPEG, 200 MB of ICC segments", costosas::JpegConSegmentos(jpegChica, 0xE2, 200 << 20)},
        {"PNG, a 10 MB eXIf chunk", costosas::PngConTrozo(pngChica, "eXIf", "MM\0*", 10 << 20)},
        {"PNG, a 100 MB eXIf chunk", costosas::PngConTrozo(pngChica, "eXIf", "MM\0*", 100 << 20)},
        {"PNG, a 15 MB tEXt chunk",
         entero(pngChica.left(33) + costosas::TrozoPng("tEXt", textoReal) + pngChica.mid(33))},
        {"PNG, a 100 MB tEXt chunk", costosas::PngConTrozo(pngChica, "tEXt", clave, 100 << 20)},
        {"PNG, 999 iTXt inflating to 7.9 MB",
         entero(costosas::PngConTextosComprimidos(pngChica, 999, 7900 * 1000))},
        {"animated WebP, 4900 x 4900 canvas", entero(costosas::WebpAnimada(4900, 4900))},
        {"WebP declaring 400 MB", webpConCola},
        {"TIFF, a 300 MB ICC profile tag", costosas::TiffConEtiqueta(34675, 7, 300 << 20)},
        {"TIFF, a 300 MB description tag", costosas::TiffConEtiqueta(270, 2, 300 << 20)},
    };
    const std::vector<std::pair<const char*, QByteArray>> costosas = {
        {"progressive JPEG, 1000 repeated scans",
         costosas::ConUltimaPasadaRepetida(
             costosas::JpegDeTamano(costosas::JpegProgresiva(Foto(64, 64)), 8000, 8000), 1000)},
        {"progressive JPEG 8000 x 6000, 20 scans", costosas::ConUltimaPasadaRepetida(progresiva, 10)},
        {"progressive JPEG 8000 x 6000, 21 scans", costosas::ConUltimaPasadaRepetida(progresiva, 11)},
        {"progressive JPEG 8000 x 6000, 32 scans", costosas::ConUltimaPasadaRepetida(progresiva, 22)},
        {"16-bit PNG 8000 x 8000", costosas::PngNegro(8000, 8000, 16, false)},
        {"16-bit interlaced PNG 8000 x 8000", costosas::PngNegro(8000, 8000, 16, true)},
        {"16-bit PNG 4000 x 3000", costosas::PngNegro(4000, 3000, 16, false)},
        {"8-bit interlaced PNG 8000 x 8000", costosas::PngNegro(8000, 8000, 8, true)},
        {"8-bit PNG 8000 x 8000", costosas::PngNegro(8000, 8000, 8, false)},
        {"16-bit TIFF 8000 x 8000", costosas::TiffNegro(8000, 8000, 16)},
        {"8-bit TIFF 8000 x 8000", costosas::TiffNegro(8000, 8000, 8)},
        {"8-bit TIFF 6000 x 4000", costosas::TiffNegro(6000, 4000, 8)},
        {"WebP 8000 x 8000 (header)", costosas::WebpDeTamano(8000, 8000)},
        {"RLE BMP 8000 x 8000", costosas::BmpRle8(8000, 8000)},
        {"32-bit BMP 8000 x 7000 (header)", costosas::BmpCabecera32(8000, 7000)},
        {"GIF on a 7500 x 7500 screen", costosas::GifEnPantalla(7500, 7500)},
    };
    double peorMs = 0, peorMB = 0;
    for (const auto& [nombre, datos] : costosas) {
        const QString ruta = dir.filePath(QStringLiteral("costosa.tlr"));
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(datos) != datos.size()) return 1;
        f.close();
        const Lectura l = LeeEnOtroProceso(QCoreApplication::applicationFilePath(), ruta);
        peorMs = std::max(peorMs, l.ms);
        peorMB = std::max(peorMB, l.kb / 1024.0);
        std::printf("%-40s %9.0f %10.1f %10.1f  %s\n", nombre, datos.size() / 1024.0, l.ms, l.kb / 1024.0,
                    qPrintable(l.respuesta.left(60)));
        QFile::remove(ruta);
    }
    for (const auto& [nombre, archivo] : metadatos) {
        const QString ruta = dir.filePath(QStringLiteral("costosa.tlr"));
        if (!archivo.Escribe(ruta)) return 1;
        const Lectura l = LeeEnOtroProceso(QCoreApplication::applicationFilePath(), ruta);
        peorMs = std::max(peorMs, l.ms);
        peorMB = std::max(peorMB, l.kb / 1024.0);
        std::printf("%-40s %9.0f %10.1f %10.1f  %s\n", nombre, archivo.largo / 1024.0, l.ms, l.kb / 1024.0,
                    qPrintable(l.respuesta.left(60)));
        QFile::remove(ruta);
    }
    std::printf(
        "Slowest answer %.0f ms; the most a read added %.1f MB, to a game that peaks at about 38 MB after "
        "start-up.\n",
        peorMs, peorMB);
    return 0;
}
