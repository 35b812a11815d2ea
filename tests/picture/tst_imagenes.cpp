// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Pictures: loading by content, fitting to the board, refusing what can't be played, cutting into
// cells, and their names.
#include "ajusta_imagen.h"
#include "comun/imagenes_costosas.h"
#include "comun/imagenes_prueba.h"
#include "extrae_nombre.h"
#include "fuente_celdas.h"
#include "lectura_anticipada.h"
#include "lee_imagen.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QtEndian>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define CON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CON_ASAN 1
#endif
#endif

using namespace teselario;

namespace {
QImage Mosaico(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, (x * 7 + y * 3) % 256));
    return img;
}

QString Escribe(const QTemporaryDir& dir, const QString& nombre, const QByteArray& datos) {
    const QString ruta = dir.filePath(nombre);
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(datos);
    return ruta;
}

QByteArray Codifica(const QImage& img, const char* formato) {
    QByteArray datos;
    QBuffer b(&datos);
    b.open(QIODevice::WriteOnly);
    img.save(&b, formato, 90);
    return datos;
}

// The JPEG with a camera's thumbnail (a whole small JPEG of its own) in an APP1 segment after its start.
QByteArray ConMiniatura(const QByteArray& jpeg) {
    const QByteArray miniatura = Codifica(Mosaico(32, 24), "JPEG");
    QByteArray app1 = QByteArray("Exif\0\0", 6) + miniatura;
    const int largo = app1.size() + 2;
    app1.prepend(char(largo & 0xFF)).prepend(char(largo >> 8)).prepend("\xFF\xE1");
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

// A PNG whose header claims 100000 x 100000 pixels and carries almost nothing after it.
QByteArray PngDeTamanoAbsurdo() {
    QByteArray png = Codifica(Mosaico(8, 8), "PNG");
    // IHDR data starts at byte 16: width and height, big-endian.
    qToBigEndian<quint32>(100000, png.data() + 16);
    qToBigEndian<quint32>(100000, png.data() + 20);
    return png;
}
// A file's bytes that remembers the furthest byte anyone read.
class DispositivoQueCuenta : public QIODevice {
public:
    explicit DispositivoQueCuenta(QByteArray datos) : datos_(std::move(datos)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return datos_.size(); }
    qint64 hasta = 0;
    qint64 lecturas = 0;

protected:
    qint64 readData(char* destino, qint64 maximo) override {
        ++lecturas;
        const qint64 n = std::min(maximo, qint64(datos_.size()) - pos());
        if (n <= 0) return 0;
        std::memcpy(destino, datos_.constData() + pos(), size_t(n));
        hasta = std::max(hasta, pos() + n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray datos_;
};

// The same tiny GIF the content test reads.
QByteArray GifChico() {
    return QByteArray::fromBase64(
        "R0lGODlhDAAKAPMAAP8AAOMAHMYAOaoAVY4AcXEAjlUAqjkAxhwA4wAA/wAAAAAAAAAAAAAAAAAA"
        "AAAAACH5BAAAAAAALAAAAAAMAAoAAAQmEMhJZbg4X8G750MojiFhnqhZrGy7GnAsw0dt3zWi"
        "77ye/MDgLwIAOw==");
}
// The threads this process has now.
int Hilos() {
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// The address space this process takes now, in bytes.
[[maybe_unused]] qint64 EspacioUsado() {
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray& linea : f.readAll().split('\n'))
        if (linea.startsWith("VmSize:"))
            return linea.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// While it lives, no thread can be started: every new one would ask for a terabyte of stack. Work that
// waits for a thread of the toolkit's pool then waits for ever, and the watchdog, started before, ends the
// test with the reason instead.
class SinHilosNuevos {
public:
    explicit SinHilosNuevos(const char* que)
        : vigia_([this, que] {
              std::unique_lock<std::mutex> l(m_);
              if (!cv_.wait_for(l, std::chrono::seconds(60), [this] { return listo_; })) {
                  std::fprintf(stderr, "FALLO: %s esperó a un hilo que no pudo arrancar\n", que);
                  std::abort();
              }
          }) {
        pthread_getattr_default_np(&antes_);
        pthread_attr_t grande;
        pthread_attr_init(&grande);
        pthread_attr_setstacksize(&grande, size_t(1) << 40);
        pthread_setattr_default_np(&grande);
        pthread_attr_destroy(&grande);
    }
    ~SinHilosNuevos() {
        pthread_setattr_default_np(&antes_);
        pthread_attr_destroy(&antes_);
        {
            std::lock_guard<std::mutex> l(m_);
            listo_ = true;
        }
        cv_.notify_all();
        vigia_.join();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool listo_ = false;
    pthread_attr_t antes_;
    std::thread vigia_;
};

// What a row puts where the chosen picture should be, given that path and a real picture to point at.
using PonEnSuLugar = std::function<void(const QString& ruta, const QString& imagen)>;
} // namespace

Q_DECLARE_METATYPE(PonEnSuLugar)
Q_DECLARE_METATYPE(costosas::ConHuecos)

class TstImagenes : public QObject {
    Q_OBJECT
private slots:
    void seLeePorElContenido_data() {
        QTest::addColumn<QByteArray>("formato");
        for (const char* f : {"JPEG", "PNG", "BMP", "GIF", "TIFF", "WEBP"}) QTest::newRow(f) << QByteArray(f);
    }
    void seLeePorElContenido() {
        QFETCH(QByteArray, formato);
        QTemporaryDir dir;
        // Qt writes no GIF: a 12 x 10 one made once with ImageMagick stands in.
        const QByteArray datos =
            formato == "GIF"
                ? QByteArray::fromBase64(
                      "R0lGODlhDAAKAPMAAP8AAOMAHMYAOaoAVY4AcXEAjlUAqjkAxhwA4wAA/wAAAAAAAAAAAAAAAAAA"
                      "AAAAACH5BAAAAAAALAAAAAAMAAoAAAQmEMhJZbg4X8G750MojiFhnqhZrGy7GnAsw0dt3zWi"
                      "77ye/MDgLwIAOw==")
                : Codifica(Mosaico(480, 360), formato.constData());
        QVERIFY(!datos.isEmpty());
        const ImagenLeida r = LeeImagen(Escribe(dir, "gato.tlr", datos));
        QVERIFY2(r.Valida(), qPrintable(r.motivo));
        QCOMPARE(r.imagen.size(), QSize(480, 360));
    }

    void cadaImagenCubreElTablero_data() { prueba::CasosDeImagen(); }
    void cadaImagenCubreElTablero() {
        QFETCH(QByteArray, datos);
        QFETCH(QRgb, arribaIzquierda);
        QFETCH(bool, yaDelTablero);
        QTemporaryDir dir;
        const QString ruta = Escribe(dir, "foto.tlr", datos);
        const ImagenLeida r = LeeImagen(ruta);
        QVERIFY2(r.Valida(), qPrintable(r.motivo));
        QCOMPARE(r.imagen.size(), QSize(480, 360));
        QVERIFY(!r.imagen.hasAlphaChannel());
        if (yaDelTablero) QCOMPARE(r.imagen, QImage(ruta).convertToFormat(QImage::Format_RGB32));
        // Cut equally from both sides: the source's centre is the board's.
        const QPointF centro = prueba::CentroDeLaMarca(r.imagen);
        QVERIFY2(std::abs(centro.x() - 239.5) <= 1.5 && std::abs(centro.y() - 179.5) <= 1.5,
                 qPrintable(QStringLiteral("mark at %1, %2").arg(centro.x()).arg(centro.y())));
        // The right way round, and not squashed: each quadrant's colour where the board's quadrant is.
        const QRgb esperados[4] = {arribaIzquierda, prueba::Cuadrantes[1], prueba::Cuadrantes[2],
                                   prueba::Cuadrantes[3]};
        for (int q = 0; q < 4; ++q) {
            const QRgb visto = r.imagen.pixel(q % 2 ? 400 : 40, q / 2 ? 320 : 40);
            QVERIFY2(prueba::Parecido(visto, esperados[q]),
                     qPrintable(QStringLiteral("quadrant %1: %2").arg(q).arg(visto, 8, 16)));
        }
    }

    void elCorteDeLaCubierta_data() {
        QTest::addColumn<QSize>("fuente");
        QTest::addColumn<QSize>("cubierta");
        QTest::addColumn<QRect>("corte");
        QTest::newRow("the board") << QSize(480, 360) << QSize(480, 360) << QRect(0, 0, 480, 360);
        QTest::newRow("camera 3:2") << QSize(6000, 4000) << QSize(540, 360) << QRect(333, 0, 5333, 4000);
        QTest::newRow("portrait") << QSize(1000, 2000) << QSize(480, 960) << QRect(0, 625, 1000, 750);
        QTest::newRow("small") << QSize(240, 180) << QSize(480, 360) << QRect(0, 0, 240, 180);
        QTest::newRow("panorama") << QSize(12000, 1000) << QSize(4320, 360) << QRect(5333, 0, 1333, 1000);
        // Covering the board would take it to billions of pixels high: the side stops at a billion.
        QTest::newRow("one column") << QSize(1, 12000000) << QSize(480, 1000000000)
                                    << QRect(0, 5999999, 1, 1);
    }
    void elCorteDeLaCubierta() {
        QFETCH(QSize, fuente);
        QFETCH(QSize, cubierta);
        QFETCH(QRect, corte);
        QCOMPARE(TamanoCubierta(fuente), cubierta);
        QCOMPARE(CorteCentrado(fuente), corte);
        // The covering size is cut to the board itself, with nothing to scale.
        QCOMPARE(CorteCentrado(cubierta).size(), QSize(480, 360));
    }

    // On a HiDPI screen the board is cut in that screen's pixels, a whole number of them a cell; a ratio
    // no screen has falls back to the board's own pixels.
    void elTableroEnLosPixelesDeLaPantalla_data() {
        QTest::addColumn<qreal>("escala");
        QTest::addColumn<QSize>("enPixeles");
        QTest::newRow("1") << 1.0 << QSize(480, 360);
        QTest::newRow("1.25") << 1.25 << QSize(600, 450);
        QTest::newRow("1.5") << 1.5 << QSize(720, 540);
        QTest::newRow("2") << 2.0 << QSize(960, 720);
        QTest::newRow("below 1") << 0.5 << QSize(480, 360);
        QTest::newRow("absurd") << 1000.0 << QSize(480, 360);
        QTest::newRow("not a number") << qQNaN() << QSize(480, 360);
    }
    void elTableroEnLosPixelesDeLaPantalla() {
        QFETCH(qreal, escala);
        QFETCH(QSize, enPixeles);
        QCOMPARE(TableroEnPixeles(escala), enPixeles);
        // A photo larger than the board comes out at that size, drawn at the board's size; a picture of
        // exactly the board keeps every pixel on a screen of 1.
        const QImage foto = prueba::ImagenMarcada(1600, 1200);
        const QImage ajustada = AjustaAlTablero(foto, escala);
        QCOMPARE(ajustada.size(), enPixeles);
        QCOMPARE(ajustada.deviceIndependentSize().toSize(), QSize(480, 360));
        FuenteCeldas f;
        f.setPicture(ajustada);
        const QPixmap celda = f.GraphicCell(7);
        QCOMPARE(celda.size(), QSize(enPixeles.width() / 6, enPixeles.height() / 5));
        QCOMPARE(celda.deviceIndependentSize().toSize(), QSize(80, 72));
    }

    void loQueNoSePuedeJugarDaUnMotivo_data() {
        QTest::addColumn<QByteArray>("datos");
        QTest::newRow("empty .tlr") << QByteArray();
        QTest::newRow("text named .tlr") << QByteArray("esto no es una imagen\n");
        const QByteArray jpeg = Codifica(Mosaico(480, 360), "JPEG");
        QTest::newRow("JPEG cut after its header") << jpeg.left(300);
        QTest::newRow("JPEG cut halfway") << jpeg.left(jpeg.size() / 2);
        QTest::newRow("whole thumbnail, main picture cut halfway")
            << ConMiniatura(jpeg).left(jpeg.size() * 3 / 4);
        QTest::newRow("absurd declared size") << PngDeTamanoAbsurdo();
        // A small frame on a 9000 x 9000 screen, which the decoder would fill: 81 megapixels.
        QByteArray pantallaGrande = GifChico();
        pantallaGrande.replace(6, 4, QByteArray("\x28\x23\x28\x23", 4));
        QTest::newRow("GIF screen past the size limit") << pantallaGrande;
        // Found by the fuzzer: a frame 12 pixels wide and none high, on a screen as empty.
        QTest::newRow("GIF with no rows")
            << QByteArray::fromBase64("R0lGODlhBAAAAAAAECH5BAEAAAAALAAAAAAMAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
                                      "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
                                      "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAACgAAA//Y/+EAAAwAIkUKAA==");
    }
    void loQueNoSePuedeJugarDaUnMotivo() {
        QFETCH(QByteArray, datos);
        QTemporaryDir dir;
        const ImagenLeida r = LeeImagen(Escribe(dir, "malo.tlr", datos));
        QVERIFY(!r.Valida());
        QVERIFY(r.imagen.isNull());
        QVERIFY(!r.motivo.isEmpty());
    }

    void unJpegEnteroConDatosDetras() {
        // A phone's "motion photo" carries a video after the picture's end; bytes like a scan's start in
        // it must not make the picture look cut off.
        QTemporaryDir dir;
        QByteArray datos = ConMiniatura(Codifica(Mosaico(480, 360), "JPEG"));
        for (int i = 0; i < 4096; ++i) datos += char(i % 7 == 0 ? 0xFF : 0xDA);
        const ImagenLeida r = LeeImagen(Escribe(dir, "movil.jpg", datos));
        QVERIFY2(r.Valida(), qPrintable(r.motivo));
    }

    void lasImagenesDiminutasSeJuegan_data() {
        QTest::addColumn<QSize>("tamano");
        QTest::addColumn<QByteArray>("formato");
        // Once refused as too small to cut into 6 x 5 pieces; scaled up, they cover the board like any other.
        for (const QSize t : {QSize(1, 1), QSize(4, 4), QSize(5, 5), QSize(6, 5), QSize(2, 40), QSize(40, 2)})
            QTest::newRow(qPrintable(QStringLiteral("%1 x %2").arg(t.width()).arg(t.height())))
                << t << QByteArray("PNG");
        // A lossless WebP this small is shorter than what newer toolkits look at to learn its size.
        QTest::newRow("1 x 1 WebP") << QSize(1, 1) << QByteArray("WEBP");
    }
    void lasImagenesDiminutasSeJuegan() {
        QFETCH(QSize, tamano);
        QFETCH(QByteArray, formato);
        QImage img(tamano, QImage::Format_RGB32);
        // Left half blue, right half green; a single column or pixel is blue alone.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y,
                             2 * x < img.width() - 1 || img.width() == 1 ? qRgb(0, 0, 200) : qRgb(0, 200, 0));
        QTemporaryDir dir;
        const QByteArray datos = prueba::Codifica(img, formato.constData(), 100);
        QVERIFY(formato != "WEBP" || datos.size() < 40);
        const ImagenLeida r = LeeImagen(Escribe(dir, "chica.tlr", datos));
        QVERIFY2(r.Valida(), qPrintable(r.motivo));
        QCOMPARE(r.imagen.size(), QSize(480, 360));
        QVERIFY(prueba::Parecido(r.imagen.pixel(5, 5), qRgb(0, 0, 200), 8));
        QVERIFY(prueba::Parecido(r.imagen.pixel(5, 354), qRgb(0, 0, 200), 8));
        if (img.width() > 1) QVERIFY(prueba::Parecido(r.imagen.pixel(474, 180), qRgb(0, 200, 0), 8));
        // Cut into the board's cells, every one has its piece of the picture.
        FuenteCeldas f;
        f.setPicture(r.imagen);
        for (int16_t n = 0; n < 29; ++n) QCOMPARE(f.GraphicCell(n).size(), QSize(80, 72));
    }

    void unaImagenSePesaPorLoQueCuestaLeerla_data() {
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<bool>("seJuega");
        // Decoded whole at 8 bytes a pixel: 96 MB plays, 288 MB and 512 MB do not.
        QTest::newRow("16-bit PNG 4000 x 3000") << costosas::PngNegro(4000, 3000, 16, false) << true;
        QTest::newRow("16-bit PNG 6000 x 6000") << costosas::PngNegro(6000, 6000, 16, false) << false;
        QTest::newRow("16-bit PNG 8000 x 8000") << costosas::PngNegro(8000, 8000, 16, false) << false;
        QTest::newRow("interlaced 16-bit PNG 8000 x 8000")
            << costosas::PngNegro(8000, 8000, 16, true) << false;
        // An interlaced PNG is decoded whole, 256 MB; a plain 8-bit one is reduced row by row as it is read.
        QTest::newRow("interlaced 8-bit PNG 8000 x 8000") << costosas::PngNegro(8000, 8000, 8, true) << false;
        QTest::newRow("8-bit PNG 8000 x 8000") << costosas::PngNegro(8000, 8000, 8, false) << true;
        QTest::newRow("16-bit TIFF 8000 x 8000") << costosas::TiffNegro(8000, 8000, 16) << false;
        QTest::newRow("8-bit TIFF 8000 x 8000") << costosas::TiffNegro(8000, 8000, 8) << false;
        QTest::newRow("8-bit TIFF 6000 x 4000") << costosas::TiffNegro(6000, 4000, 8) << true;
        // At a byte a pixel, 64 MB.
        QTest::newRow("RLE BMP 8000 x 8000") << costosas::BmpRle8(8000, 8000) << true;
        QTest::newRow("32-bit BMP 8000 x 7000") << costosas::BmpCabecera32(8000, 7000) << false;
        QTest::newRow("GIF screen 7500 x 7500") << costosas::GifEnPantalla(7500, 7500) << false;
        QTest::newRow("WebP 8000 x 8000") << costosas::WebpDeTamano(8000, 8000) << false;
        // Within the weight as a still picture; an animation's decoder makes its frame beside the canvas.
        QTest::newRow("animated WebP 4900 x 4900") << costosas::WebpAnimada(4900, 4900) << false;
        // A progressive JPEG keeps every coefficient of the whole picture, whatever size it is decoded at:
        // 4:4:4 at 6000 x 6000 is 216 MB of them.
        QByteArray todas = costosas::JpegDeTamano(costosas::JpegProgresiva(Mosaico(64, 64)), 6000, 6000);
        const qsizetype sof = todas.indexOf("\xFF\xC2");
        todas[sof + 11] = char(0x11); // the first component's sampling, like the others'
        QTest::newRow("progressive 4:4:4 JPEG 6000 x 6000") << todas << false;
    }
    void unaImagenSePesaPorLoQueCuestaLeerla() {
        QFETCH(QByteArray, datos);
        QFETCH(bool, seJuega);
        QVERIFY(!datos.isEmpty());
        QTemporaryDir dir;
        const ImagenLeida r = LeeImagen(Escribe(dir, "pesada.tlr", datos));
        if (seJuega) {
            QVERIFY2(r.Valida(), qPrintable(r.motivo));
            QCOMPARE(r.imagen.size(), QSize(480, 360));
        } else {
            QVERIFY(!r.Valida());
            QVERIFY2(r.motivo.contains(QStringLiteral("necesitaría")) &&
                         r.motivo.contains(QStringLiteral("MB")),
                     qPrintable(r.motivo));
        }
    }

    void losMetadatosTienenLimite_data() {
        QTest::addColumn<costosas::ConHuecos>("archivo");
        QTest::addColumn<bool>("seJuega");
        const QByteArray jpeg = Codifica(Mosaico(480, 360), "JPEG");
        const QByteArray png = Codifica(Mosaico(480, 360), "PNG");
        const qint64 limite = BytesMaximosMetadatos;
        QTest::newRow("JPEG, a photo's Exif") << costosas::JpegConSegmentos(jpeg, 0xE1, 60000) << true;
        QTest::newRow("JPEG, comments at the bound")
            << costosas::JpegConSegmentos(jpeg, 0xFE, limite - 65533) << true;
        QTest::newRow("JPEG, comments past the bound")
            << costosas::JpegConSegmentos(jpeg, 0xFE, limite + 1) << false;
        QTest::newRow("JPEG, Exif past the bound")
            << costosas::JpegConSegmentos(jpeg, 0xE1, limite + 1) << false;
        QTest::newRow("JPEG, ICC profile past the bound")
            << costosas::JpegConSegmentos(jpeg, 0xE2, limite + 1) << false;
        auto trozo = [&](const char* tipo, const QByteArray& inicio, qint64 largo) {
            return costosas::PngConTrozo(png, tipo, inicio, largo);
        };
        const QByteArray clave("Comment\0", 8);
        QTest::newRow("PNG, text at the bound") << trozo("tEXt", clave, limite - 1000) << true;
        QTest::newRow("PNG, text past the bound") << trozo("tEXt", clave, limite + 1) << false;
        QTest::newRow("PNG, Exif past the bound") << trozo("eXIf", "MM\0*", limite + 1) << false;
        auto entero = [](const QByteArray& datos) {
            costosas::ConHuecos r;
            r.Pon(datos);
            return r;
        };
        // A few kilobytes each, that inflate past the bound together.
        QTest::newRow("PNG, two compressed texts within the bound")
            << entero(costosas::PngConTextosComprimidos(png, 2, limite / 2 - 65536)) << true;
        QTest::newRow("PNG, three compressed texts past the bound")
            << entero(costosas::PngConTextosComprimidos(png, 3, limite / 2 - 65536)) << false;
        const QByteArray perfil =
            costosas::TrozoPng("iCCP", QByteArray("perfil\0\0", 8) + costosas::DesinflaCeros(limite + 1));
        QTest::newRow("PNG, an ICC profile that inflates past the bound")
            << entero(png.left(33) + perfil + png.mid(33)) << false;
        const QByteArray comprimido =
            costosas::TrozoPng("zTXt", clave + QByteArray(1, '\0') + costosas::DesinflaCeros(limite + 1));
        QTest::newRow("PNG, a compressed text that inflates past the bound")
            << entero(png.left(33) + comprimido + png.mid(33)) << false;
        QTest::newRow("TIFF, a description within the bound")
            << costosas::TiffConEtiqueta(270, 2, 100000) << true;
        QTest::newRow("TIFF, an ICC profile past the bound")
            << costosas::TiffConEtiqueta(34675, 7, limite + 1) << false;
        QTest::newRow("TIFF, XMP past the bound") << costosas::TiffConEtiqueta(700, 1, limite + 1) << false;
    }
    void losMetadatosTienenLimite() {
        QFETCH(costosas::ConHuecos, archivo);
        QFETCH(bool, seJuega);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("metadatos.tlr"));
        QVERIFY(archivo.Escribe(ruta));
        const ImagenLeida r = LeeImagen(ruta);
        if (seJuega) {
            QVERIFY2(r.Valida(), qPrintable(r.motivo));
            QCOMPARE(r.imagen.size(), QSize(480, 360));
        } else {
            QVERIFY(!r.Valida());
            QVERIFY2(r.motivo.startsWith(QStringLiteral("La imagen lleva más de 16 MB de datos además de sus "
                                                        "píxeles")),
                     qPrintable(r.motivo));
        }
    }

    // The PNG decoder reads an Exif chunk a byte at a time: the file is read in blocks all the same.
    void unaImagenSeLeeDelArchivoEnBloques() {
        const QByteArray png = Codifica(Mosaico(480, 360), "PNG");
        const QByteArray datos = costosas::PngConTrozo(png, "eXIf", "MM\0*", 2 << 20).Entero();
        DispositivoQueCuenta origen(datos);
        const ImagenLeida r = LeeImagenDe(origen);
        QVERIFY2(r.Valida(), qPrintable(r.motivo));
        QVERIFY2(origen.lecturas < datos.size() / 4096,
                 qPrintable(QStringLiteral("%1 reads for %2 bytes").arg(origen.lecturas).arg(datos.size())));
    }

    // The WebP decoder takes the whole file into memory, however small the picture in it: the file
    // weighs as much as its declared length.
    void unaWebpPesaLoQueSuArchivo() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("larga.webp"));
        QByteArray webp = costosas::WebpDeTamano(16, 16);
        const qint64 largo = BytesMaximosLectura + 1;
        webp.replace(4, 4, costosas::Le32(quint32(largo - 8)));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(webp) == webp.size() && f.resize(largo));
        f.close();
        const ImagenLeida r = LeeImagen(ruta);
        QVERIFY(!r.Valida());
        QVERIFY2(r.motivo.contains(QStringLiteral("necesitaría")), qPrintable(r.motivo));
    }

    void loQueHalloElFuzzerSeResponde_data() {
        QTest::addColumn<QByteArray>("datos");
        // A palette BMP in runs, 1 pixel wide and 12 million high, once scaled to a size no int holds.
        QTest::newRow("BMP of one column")
            << QByteArray::fromBase64("Qk12BAAAAAAAADYEAAAoAAAADAAAAQEAAAABAAgAAQAAAEAAAAAAAAAAAAAAAAABAAAAAQ"
                                      "AAAAD/ABzj4wBjnJwAmWZmAOMcHAAAAAAA"
                                      "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAR0"
                                      "lGODlhDAAKAvJFACH5BAAAAAAALAAAiVBA"
                                      "AAAMAIODg4ODg4ODg4ODg4ODg4ODg4ODg4ODg4ODg4ODAA==");
    }
    void loQueHalloElFuzzerSeResponde() {
        QFETCH(QByteArray, datos);
        QTemporaryDir dir;
        const ImagenLeida r = LeeImagen(Escribe(dir, "hallada.tlr", datos));
        QVERIFY(r.Valida() ? r.imagen.size() == QSize(480, 360) : r.imagen.isNull() && !r.motivo.isEmpty());
    }

    void lasPasadasDeUnaJpegProgresivaTienenLimite_data() {
        QTest::addColumn<int>("repetidas");
        QTest::addColumn<bool>("seJuega");
        // The writer's progressive file has ten scans.
        QTest::newRow("as written") << 0 << true;
        QTest::newRow("at the bound") << PasadasMaximasJpeg - 10 << true;
        QTest::newRow("one past the bound") << PasadasMaximasJpeg - 9 << false;
        QTest::newRow("last scan 1000 times") << 1000 << false;
    }
    void lasPasadasDeUnaJpegProgresivaTienenLimite() {
        QFETCH(int, repetidas);
        QFETCH(bool, seJuega);
        const QByteArray progresiva = costosas::JpegProgresiva(prueba::ImagenMarcada(640, 480));
        QCOMPARE(progresiva.count("\xFF\xDA"), 10);
        QTemporaryDir dir;
        const ImagenLeida r =
            LeeImagen(Escribe(dir, "pasadas.jpg", costosas::ConUltimaPasadaRepetida(progresiva, repetidas)));
        if (seJuega) {
            QVERIFY2(r.Valida(), qPrintable(r.motivo));
            QCOMPARE(r.imagen.size(), QSize(480, 360));
        } else {
            QCOMPARE(r.motivo,
                     QStringLiteral("La imagen JPEG tiene más de %1 pasadas: ninguna cámara ni programa "
                                    "de fotos hace tantas, y leerla llevaría minutos.")
                         .arg(PasadasMaximasJpeg));
        }
    }

    void muchasPasadasSobreUnaImagenGrandeNoSeLeen() {
        // Sixteen scans are few, but each is a pass over 8000 x 8000 pixels' coefficients.
        const QByteArray grande =
            costosas::JpegDeTamano(costosas::JpegProgresiva(Mosaico(64, 64)), 8000, 8000);
        QTemporaryDir dir;
        const ImagenLeida r =
            LeeImagen(Escribe(dir, "lenta.jpg", costosas::ConUltimaPasadaRepetida(grande, 6)));
        QCOMPARE(r.motivo, QStringLiteral("La imagen JPEG tiene 16 pasadas sobre 8000 × 8000 píxeles: leerla "
                                          "llevaría demasiado tiempo."));
    }

    void soloSeLeenLosSeisFormatos_data() {
        QTest::addColumn<QByteArray>("formato");
        const QList<QByteArray> leidos = {"jpeg", "jpg", "png", "bmp", "gif", "tif", "tiff", "webp"};
        // Every other format the toolkit writes here, and so could read: PPM, XPM, XBM, WBMP, ICO, TGA...
        for (const QByteArray& f : QImageWriter::supportedImageFormats())
            if (!leidos.contains(f.toLower())) QTest::newRow(f.constData()) << f;
    }
    void soloSeLeenLosSeisFormatos() {
        QFETCH(QByteArray, formato);
        QByteArray datos = Codifica(prueba::ImagenMarcada(48, 36), formato.constData());
        if (datos.isEmpty()) QSKIP("the toolkit wrote nothing in this format");
        // Newer toolkits write "jfif" as a JPEG by another name, which is one of the six.
        if (datos.startsWith("\xFF\xD8\xFF")) QSKIP("the toolkit wrote a JPEG for this format");
        QBuffer b(&datos);
        QVERIFY2(QImageReader(&b).canRead(), "a picture the toolkit itself reads");
        QTemporaryDir dir;
        const ImagenLeida r = LeeImagen(Escribe(dir, "otra.tlr", datos));
        QCOMPARE(r.motivo, QStringLiteral("No es una imagen que el juego pueda leer."));
    }

    void laFaltaDeMemoriaSeDice() {
#ifdef CON_ASAN
        QSKIP("the address sanitizer reserves more address space than any limit leaves");
#else
        QTemporaryDir dir;
        // 96 MB once decoded: within what the game reads, beyond what the limit below leaves.
        const QString ruta = Escribe(dir, "honda.png", costosas::PngNegro(4000, 3000, 16, false));
        rlimit antes{};
        QCOMPARE(getrlimit(RLIMIT_AS, &antes), 0);
        rlimit poco = antes;
        poco.rlim_cur = rlim_t(EspacioUsado() + 48LL * 1024 * 1024);
        QCOMPARE(setrlimit(RLIMIT_AS, &poco), 0);
        const ImagenLeida r = LeeImagen(ruta);
        QCOMPARE(setrlimit(RLIMIT_AS, &antes), 0);
        QCOMPARE(r.motivo, QStringLiteral("No hay memoria suficiente para leer la imagen."));
        // With the memory back, the same picture is read.
        QVERIFY2(LeeImagen(ruta).Valida(), qPrintable(LeeImagen(ruta).motivo));
#endif
    }

    // The toolkit's bound is set once, above the largest picture the game weighs in, and a read leaves it
    // as it is: the toolkit's other reads and writes (a large image, a TIFF written, as Qt 6.8 bounds its
    // TIFF writer too) go on under it.
    void laGuardaDelToolkitQuedaFija() {
        QTemporaryDir dir;
        const QString chica = Escribe(dir, "chica.tlr", Codifica(Mosaico(48, 36), "PNG"));
        QVERIFY(LeeImagen(chica).Valida());
        const int fijada = QImageReader::allocationLimit();
        QVERIFY2(qint64(fijada) * 1024 * 1024 >= PixelesMaximos * BytesPorPixelMaximos,
                 qPrintable(QString::number(fijada)));
        QVERIFY(LeeImagen(chica).Valida());
        QCOMPARE(QImageReader::allocationLimit(), fijada);
        QImage grande(1600, 1200, QImage::Format_RGB32);
        grande.fill(0xFF336699);
        QVERIFY(!Codifica(grande, "TIFF").isEmpty());
        QImage leida;
        QVERIFY(leida.loadFromData(Codifica(grande, "PNG"), "PNG"));
        QCOMPARE(leida.size(), grande.size());
    }

    // The toolkit's bound is the whole process's: a read of the game's on another thread doesn't lower
    // it under the toolkit's own reads (the icons and the splash while the first picture is read).
    void laGuardaDelToolkitNoBajaDuranteUnaLectura() {
        QTemporaryDir dir;
        const QString chica = Escribe(dir, "chica.tlr", Codifica(Mosaico(48, 36), "PNG"));
        const QByteArray mediana = Codifica(Mosaico(700, 700), "PNG");
        std::atomic<bool> fin{false};
        std::atomic<int> lecturas{0};
        std::thread otra([&] {
            while (!fin) {
                LeeImagen(chica);
                ++lecturas;
            }
        });
        while (lecturas == 0) std::this_thread::yield();
        int fallidas = 0;
        for (int i = 0; i < 200; ++i) {
            QImage leida;
            if (!leida.loadFromData(mediana, "PNG")) ++fallidas;
        }
        fin = true;
        otra.join();
        QCOMPARE(fallidas, 0);
    }

    void laImagenSeTrabajaEnEsteHilo() {
        QTemporaryDir dir;
        QImage color(1600, 1200, QImage::Format_RGB32);
        color.fill(0xFF336699);
        const QList<QString> rutas = {
            // The toolkit converted this one in its pool, and hung for the thread that couldn't start.
            Escribe(dir, "1200x900.png", costosas::PngNegro(1200, 900, 16, false)),
            Escribe(dir, "entrelazada.png", costosas::PngNegro(1600, 1200, 8, true)),
            Escribe(dir, "progresiva.jpg", costosas::JpegProgresiva(color)),
            Escribe(dir, "foto.jpg", Codifica(color, "JPEG")),
            Escribe(dir, "foto.tif", Codifica(color, "TIFF")),
            Escribe(dir, "foto.webp", Codifica(color, "WEBP")),
            Escribe(dir, "foto.bmp", Codifica(color, "BMP")),
            Escribe(dir, "pantalla.gif", costosas::GifEnPantalla(1600, 1200)),
        };
        // The pool's idle threads would take the work without a new one: none is left.
        QThreadPool::globalInstance()->waitForDone();
        const int hilos = Hilos();
        {
            SinHilosNuevos sin("la lectura de una imagen");
            for (const QString& ruta : rutas) {
                const ImagenLeida r = LeeImagen(ruta);
                QVERIFY2(r.Valida(), qPrintable(QFileInfo(ruta).fileName() + ": " + r.motivo));
            }
            // The reference window's small picture.
            QCOMPARE(EscalaEnEsteHilo(color, QSize(147, 110)).size(), QSize(147, 110));
        }
        // Threads that were ending may have gone meanwhile; none has come.
        QVERIFY2(Hilos() <= hilos,
                 qPrintable(QStringLiteral("%1 threads, %2 before").arg(Hilos()).arg(hilos)));
    }

    // A name longer than the system allows, in a folder or as the file's own, is told as such.
    void unNombreDemasiadoLargoSeDice() {
        QTemporaryDir dir;
        const QString largo(300, QLatin1Char('a'));
        for (const QString& ruta :
             {dir.filePath(largo + QStringLiteral(".png")),
              dir.filePath(QStringLiteral("b/").repeated(2100) + QStringLiteral("c.png"))})
            QCOMPARE(LeeImagen(ruta).motivo, QStringLiteral("El nombre del archivo es demasiado largo."));
    }

    void loQueNoEsUnArchivoDiceLoQueEs_data() {
        QTest::addColumn<PonEnSuLugar>("pon");
        QTest::addColumn<QString>("dice"); // empty: the picture is read
        QTest::newRow("missing") << PonEnSuLugar([](const QString&, const QString&) {})
                                 << "El archivo no existe.";
        QTest::newRow("folder") << PonEnSuLugar([](const QString& ruta, const QString&) {
            QVERIFY(QDir().mkdir(ruta));
        }) << "Es una carpeta, no un archivo común.";
        QTest::newRow("FIFO") << PonEnSuLugar([](const QString& ruta, const QString&) {
            QCOMPARE(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
        }) << "Es una tubería (FIFO), no un archivo común.";
        QTest::newRow("device") << PonEnSuLugar([](const QString& ruta, const QString&) {
            QVERIFY(QFile::link("/dev/null", ruta));
        }) << "Es un dispositivo, no un archivo común.";
        QTest::newRow("link loop") << PonEnSuLugar([](const QString& ruta, const QString&) {
            const QString otra = QFileInfo(ruta).dir().filePath("otra.tlr");
            QVERIFY(QFile::link(otra, ruta));
            QVERIFY(QFile::link(ruta, otra));
        }) << "bucle";
        QTest::newRow("broken link") << PonEnSuLugar([](const QString& ruta, const QString&) {
            QVERIFY(QFile::link(QFileInfo(ruta).dir().filePath("borrada.png"), ruta));
        }) << "Es un enlace simbólico a un archivo que no existe.";
        QTest::newRow("link to a picture") << PonEnSuLugar([](const QString& ruta, const QString& imagen) {
            QVERIFY(QFile::link(imagen, ruta));
        }) << "";
        QTest::newRow("link to a link to a picture")
            << PonEnSuLugar([](const QString& ruta, const QString& imagen) {
                   const QString medio = QFileInfo(ruta).dir().filePath("medio.tlr");
                   QVERIFY(QFile::link(imagen, medio));
                   QVERIFY(QFile::link(medio, ruta));
               })
            << "";
    }
    void loQueNoEsUnArchivoDiceLoQueEs() {
        QFETCH(PonEnSuLugar, pon);
        QFETCH(QString, dice);
        QTemporaryDir dir;
        const QString imagen =
            Escribe(dir, "gato.png", prueba::Codifica(prueba::ImagenMarcada(48, 36), "PNG"));
        const QString ruta = dir.filePath("elegida.tlr");
        pon(ruta, imagen);
        // A FIFO opened for reading would wait for a writer for ever: this returns at once.
        const ImagenLeida r = LeeImagen(ruta);
        if (dice.isEmpty()) {
            QVERIFY2(r.Valida(), qPrintable(r.motivo));
            QCOMPARE(r.imagen, LeeImagen(imagen).imagen);
        } else {
            QVERIFY(!r.Valida());
            QVERIFY2(r.motivo.contains(dice), qPrintable(r.motivo));
        }
    }

    void unNombreQueNoEsUtf8SeAbre_data() {
        QTest::addColumn<QByteArray>("carpeta");
        QTest::addColumn<QByteArray>("nombre");
        QTest::addColumn<QByteArray>("gemela"); // a name that decodes the same, or none
        QTest::newRow("Latin-1 name") << QByteArray() << QByteArray("caf\xe9.tlr") << QByteArray();
        QTest::newRow("Latin-1 folder and name")
            << QByteArray("a\xf1o") << QByteArray("ni\xf1o.tlr") << QByteArray();
        QTest::newRow("two stray bytes") << QByteArray() << QByteArray("\xff\xfe.tlr") << QByteArray();
        // Two names that differ in their stray byte alone: which one was meant can't be told, so neither
        // is guessed at.
        QTest::newRow("ambiguous") << QByteArray() << QByteArray("caf\xe9.tlr") << QByteArray("caf\xfd.tlr");
    }
    void unNombreQueNoEsUtf8SeAbre() {
        QFETCH(QByteArray, carpeta);
        QFETCH(QByteArray, nombre);
        QFETCH(QByteArray, gemela);
        QTemporaryDir dir;
        QByteArray nativa = QFile::encodeName(dir.path());
        if (!carpeta.isEmpty()) {
            nativa += "/" + carpeta;
            QCOMPARE(::mkdir(nativa.constData(), 0700), 0);
        }
        nativa += "/" + nombre;
        const QByteArray png = prueba::Codifica(prueba::ImagenMarcada(48, 36), "PNG");
        const int fd = ::open(nativa.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, png.constData(), size_t(png.size())), ssize_t(png.size()));
        ::close(fd);
        if (!gemela.isEmpty()) {
            const int otro = ::open((QFile::encodeName(dir.path()) + "/" + gemela).constData(),
                                    O_WRONLY | O_CREAT | O_EXCL, 0600);
            QVERIFY(otro >= 0);
            ::close(otro);
        }
        // As the name reaches the program from the toolkit: each stray byte a replacement character.
        const QString ruta = QFile::decodeName(nativa);
        QVERIFY(ruta.contains(QChar(0xFFFD)));
        const ImagenLeida r = LeeImagen(ruta);
        if (gemela.isEmpty()) {
            QVERIFY2(r.Valida(), qPrintable(r.motivo));
        } else {
            QVERIFY(!r.Valida());
            QCOMPARE(r.motivo, QStringLiteral("El archivo no existe."));
        }
    }

    void unArchivoMasLargoQueCualquierImagenNoSeLee() {
        QTemporaryDir dir;
        const QString ruta =
            Escribe(dir, "cola.tlr", prueba::Codifica(prueba::ImagenMarcada(48, 36), "JPEG"));
        // A hole, not data: the file is long on paper and takes no room on the disk.
        QFile f(ruta);
        QVERIFY(f.resize(BytesMaximosArchivo + 1));
        const ImagenLeida r = LeeImagen(ruta);
        QVERIFY(!r.Valida());
        QVERIFY2(r.motivo.contains(QStringLiteral("demasiado largo")), qPrintable(r.motivo));
        QVERIFY(r.motivo.contains(QStringLiteral("520 MB")));
        // As long as the longest picture could be, it is read: the picture and a tail.
        QVERIFY(f.resize(BytesMaximosArchivo));
        QVERIFY2(LeeImagen(ruta).Valida(), qPrintable(LeeImagen(ruta).motivo));
    }

    void loQueSigueAlFinDeLaImagenNoSeLee_data() {
        QTest::addColumn<QByteArray>("imagen");
        const QImage img = prueba::ImagenMarcada(640, 480);
        QTest::newRow("JPEG with a thumbnail") << ConMiniatura(prueba::Codifica(img, "JPEG"));
        QByteArray progresiva;
        {
            QBuffer b(&progresiva);
            b.open(QIODevice::WriteOnly);
            QImageWriter w(&b, "jpeg");
            w.setProgressiveScanWrite(true);
            w.write(img);
        }
        QTest::newRow("progressive JPEG") << progresiva;
        for (const char* f : {"PNG", "WEBP", "BMP", "TIFF"}) QTest::newRow(f) << prueba::Codifica(img, f);
        QTest::newRow("GIF") << GifChico();
    }
    void loQueSigueAlFinDeLaImagenNoSeLee() {
        QFETCH(QByteArray, imagen);
        // A phone's video, a trailer or garbage: a megabyte that looks like coded data.
        QByteArray cola(1 << 20, '\0');
        for (int i = 0; i < cola.size(); ++i) cola[i] = char(i % 3 ? 0xFF : 0xDA);
        DispositivoQueCuenta origen(imagen + cola);
        const ImagenLeida r = LeeImagenDe(origen);
        QVERIFY2(r.Valida(), qPrintable(r.motivo));
        // At most one block read past the end, to find where it is.
        QVERIFY2(origen.hasta <= imagen.size() + 16 * 1024,
                 qPrintable(
                     QStringLiteral("read to %1 of a %2-byte picture").arg(origen.hasta).arg(imagen.size())));
    }

    void unaFotoDeCamaraSeJuega() {
        QTemporaryDir dir;
        const QString ruta = Escribe(dir, "foto.jpg", Codifica(Mosaico(6000, 4000), "JPEG"));
        const ImagenLeida r = LeeImagen(ruta);
        QVERIFY2(r.Valida(), qPrintable(r.motivo));
        QCOMPARE(r.imagen.size(), QSize(480, 360));
    }

    void celdasPorDivisionEntera() {
        // 7 x 5: cells of one pixel; the seventh column is never shown.
        const QImage img = Mosaico(7, 5);
        FuenteCeldas f;
        f.setPicture(img);
        QCOMPARE(f.TamanoCelda(), QSize(1, 1));
        for (int16_t n = 0; n < 29; ++n) {
            const QImage c = f.GraphicCell(n).toImage();
            QCOMPARE(c.size(), QSize(1, 1));
            QCOMPARE(c.pixel(0, 0), img.pixel(n % 6, n / 6));
        }
    }

    void lasCeldasRehacenLaImagen() {
        const QImage img = Mosaico(480, 360);
        FuenteCeldas f;
        f.setPicture(img);
        for (int16_t n : {0, 5, 6, 17, 28}) {
            const QImage c = f.GraphicCell(n).toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(c, img.copy(80 * (n % 6), 72 * (n / 6), 80, 72));
        }
        // A new picture replaces the cells already handed out.
        const QImage otra = img.mirrored(true, false);
        f.setPicture(otra);
        QCOMPARE(f.GraphicCell(0).toImage().convertToFormat(QImage::Format_RGB32), otra.copy(0, 0, 80, 72));
    }

    // The cells are views into the one picture, not 29 copies of its parts; a cell still on the screen
    // when another picture comes keeps showing its own, whoever else let go of the old picture.
    void lasCeldasCompartenLaImagen() {
        FuenteCeldas f;
        QPixmap vieja;
        {
            QImage primera = Mosaico(480, 360);
            f.setPicture(primera);
            vieja = f.GraphicCell(6);
            const QImage vista = f.GraphicCell(0).toImage();
            QCOMPARE(vista.constBits(), f.Picture().constBits());
        }
        f.setPicture(Mosaico(480, 360).mirrored(true, false));
        QCOMPARE(vieja.toImage().convertToFormat(QImage::Format_RGB32),
                 Mosaico(480, 360).copy(0, 72, 80, 72));
    }

    void lasCeldasGrandesSeCortanAlPaso() {
        FuenteCeldas f;
        f.setPicture(Mosaico(960, 720));
        QCOMPARE(f.GraphicCell(7).size(), QSize(80, 72));
        QCOMPARE(f.GraphicCell(7).toImage().convertToFormat(QImage::Format_RGB32),
                 Mosaico(960, 720).copy(160, 144, 80, 72));
    }

    // The picture read ahead is handed over only to whom asks for what was read: another scale, another
    // file, or a second asking after the file changed, each get a reading of their own.
    void laLecturaAnticipadaDaLoPedido_data() {
        QTest::addColumn<bool>("otraRuta");
        QTest::addColumn<qreal>("escala");
        QTest::addColumn<bool>("segundaVez");
        QTest::addColumn<QSize>("tamano");
        QTest::addColumn<QRgb>("color");
        QTest::newRow("what was read") << false << 1.0 << false << QSize(480, 360) << qRgb(255, 0, 0);
        QTest::newRow("another scale") << false << 2.0 << false << QSize(960, 720) << qRgb(255, 0, 0);
        QTest::newRow("another file") << true << 1.0 << false << QSize(480, 360) << qRgb(0, 0, 255);
        QTest::newRow("asked again") << false << 1.0 << true << QSize(480, 360) << qRgb(0, 255, 0);
    }
    void laLecturaAnticipadaDaLoPedido() {
        QFETCH(bool, otraRuta);
        QFETCH(qreal, escala);
        QFETCH(bool, segundaVez);
        QFETCH(QSize, tamano);
        QFETCH(QRgb, color);
        QTemporaryDir dir;
        auto liso = [](QRgb c) {
            QImage img(480, 360, QImage::Format_RGB32);
            img.fill(c);
            return Codifica(img, "PNG");
        };
        const QString roja = Escribe(dir, "roja.tlr", liso(qRgb(255, 0, 0)));
        const QString azul = Escribe(dir, "azul.tlr", liso(qRgb(0, 0, 255)));
        LecturaAnticipada lectura(roja, 1);
        if (segundaVez) {
            QVERIFY(lectura.Toma(roja, 1).Valida());
            Escribe(dir, "roja.tlr", liso(qRgb(0, 255, 0)));
        }
        const ImagenLeida r = lectura.Toma(otraRuta ? azul : roja, escala);
        QVERIFY2(r.Valida(), qPrintable(r.motivo));
        QCOMPARE(r.imagen.size(), tamano);
        QCOMPARE(r.imagen.pixel(r.imagen.width() / 2, r.imagen.height() / 2), color);
    }

    void laLecturaAnticipadaDeloQueFaltaDaElMotivo() {
        QTemporaryDir dir;
        LecturaAnticipada lectura(dir.filePath("no_esta.tlr"), 1);
        const ImagenLeida r = lectura.Toma(dir.filePath("no_esta.tlr"), 1);
        QVERIFY(!r.Valida());
        QCOMPARE(r.motivo, LeeImagen(dir.filePath("no_esta.tlr")).motivo);
    }

    void extraeNombre_data() {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("windows folders") << "C:\\Juegos\\Fotos\\gato.tlr"
                                         << "gato";
        QTest::newRow("dot in a folder") << "C:\\Mis.Fotos\\gato.tlr"
                                         << "gato";
        QTest::newRow("two dots") << "C:\\Fotos\\gato.viejo.tlr"
                                  << "gato";
        QTest::newRow("bare name") << "gato.tlr"
                                   << "gato";
        QTest::newRow("leading dot") << "C:\\Fotos\\.tlr"
                                     << "";
        QTest::newRow("unix folders") << "/home/ana/Fotos.2024/Gato.Viejo.png"
                                      << "Gato";
        QTest::newRow("no dot at all") << "/home/ana/gato"
                                       << "gato";
        QTest::newRow("climbing folders") << "../../etc/passwd"
                                          << "passwd";
    }
    void extraeNombre() {
        QFETCH(QString, ruta);
        QFETCH(QString, nombre);
        QCOMPARE(ExtraeNombre(ruta), nombre);
    }
};

QTEST_MAIN(TstImagenes)
#include "tst_imagenes.moc"
