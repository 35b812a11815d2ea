// Pictures: loading by content, fitting to the board, refusing what can't be played, cutting into
// cells, and their names.
#include "ajusta_imagen.h"
#include "comun/imagenes_prueba.h"
#include "extrae_nombre.h"
#include "fuente_celdas.h"
#include "lee_imagen.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

protected:
    qint64 readData(char* destino, qint64 maximo) override {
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
// What a row puts where the chosen picture should be, given that path and a real picture to point at.
using PonEnSuLugar = std::function<void(const QString& ruta, const QString& imagen)>;
} // namespace

Q_DECLARE_METATYPE(PonEnSuLugar)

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
        QTest::newRow("smaller than one pixel a piece") << Codifica(Mosaico(5, 5), "PNG");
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

    void unPngDe16BitsGrandeSeJuega() {
        QTemporaryDir dir;
        QImage img(6000, 6000, QImage::Format_RGBA64); // 36 megapixels at 8 bytes each
        img.fill(QColor(10, 200, 30));
        const ImagenLeida r = LeeImagen(Escribe(dir, "hondo.png", Codifica(img, "PNG")));
        QVERIFY2(r.Valida(), qPrintable(r.motivo));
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
