// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The direction sounds: wave files good and bad, and the real device on a machine with no sound server or
// short of memory. How it sounds on a real server is tst_sonido_pulso's.
#include "sonido_pulso.h"
#include "sonido_wav.h"
#include "wav_pcm.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace teselario;
using namespace teselario::wav;

namespace {

// Everything the program writes to its log while a test runs, passed on to Qt Test's own output.
QStringList registro;
QtMessageHandler manejadorDeQTest = nullptr;
void Registra(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    registro.append(texto);
    manejadorDeQTest(tipo, contexto, texto);
}

// The devices of the four sounds of a folder, opened as the board opens them: right, left, down, up.
std::array<int16_t, 4> AbreLosCuatro(const QString& dir, DispositivoSonido& s) {
    s.CierraTodos();
    return {s.Abre(dir + "/ltor.wav"), s.Abre(dir + "/rtol.wav"), s.Abre(dir + "/utod.wav"),
            s.Abre(dir + "/dtou.wav")};
}

// The four sounds of a program's directory, each its own tone, as the game ships them.
void EscribeLosCuatro(const QString& dir) {
    QVERIFY(Escribe(dir + "/ltor.wav", Tono(400, 200, 2, 44100)));
    QVERIFY(Escribe(dir + "/rtol.wav", Tono(600, 200)));
    QVERIFY(Escribe(dir + "/utod.wav", Tono(900, 200)));
    QVERIFY(Escribe(dir + "/dtou.wav", Tono(1350, 200)));
}

QByteArray Pcm16(int marcos, int canales = 1) {
    return QByteArray(marcos * canales * 2, '\x11');
}

// The low-memory checks run in a fresh copy of this program, whose heap holds none of the memory earlier
// tests freed: `tst_sonido --poca-memoria MARGEN lee|dispositivo RUTA` limits its address space to what it
// has plus MARGEN bytes, then reads the sound at RUTA or plays the four in the folder RUTA. Exit 0: the
// outcome expected; 1: another; a crash: an allocation failure nobody caught.
int CorreConPocaMemoria(int argc, char** argv) {
    if (argc != 5) return 2;
    QFile status("/proc/self/status");
    qint64 kb = 0;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& linea : status.readAll().split('\n'))
            if (linea.startsWith("VmSize:")) kb = linea.mid(7).trimmed().split(' ').value(0).toLongLong();
    status.close();
    const qint64 margen = QByteArray(argv[2]).toLongLong();
    const rlimit limite{rlim_t(kb * 1024 + margen), rlim_t(kb * 1024 + margen)};
    if (kb == 0 || setrlimit(RLIMIT_AS, &limite) != 0) return 3;
    const QByteArray modo = argv[3];
    const QString ruta = QString::fromLocal8Bit(argv[4]);
    if (modo == "lee") {
        // A short sound is read; one too big for what is left is refused with the reason.
        const SonidoLeido r = LeeWav(ruta);
        if (QFileInfo(ruta).size() < (1 << 20)) return r.Valido() ? 0 : 1;
        return !r.Valido() && r.motivo.contains(QStringLiteral("memoria")) ? 0 : 1;
    }
    std::unique_ptr<DispositivoSonido> s = CreaSonidoPulso();
    const std::array<int16_t, 4> abiertos = AbreLosCuatro(ruta, *s);
    for (int i = 0; i < 5; ++i)
        for (int16_t id : abiertos) s->Reproduce(id);
    s->CierraTodos();
    s.reset();
    return 0;
}

QString ConPocaMemoria(qint64 margen, const char* modo, const QString& ruta) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {"--poca-memoria", QString::number(margen), modo, ruta});
    if (!p.waitForFinished(30000)) return QStringLiteral("no terminó");
    if (p.exitStatus() == QProcess::CrashExit) return QStringLiteral("se cayó");
    return p.exitCode() == 0 ? QString() : QString("salió con %1").arg(p.exitCode());
}

// A limit on the address space can't be set where a sanitizer keeps terabytes of it for itself.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool HayLimiteDeMemoria = false;
#else
constexpr bool HayLimiteDeMemoria = true;
#endif

// What a row puts under the sound file's name before it is read.
using PonEnLaRuta = std::function<void(const QString& ruta)>;

} // namespace

Q_DECLARE_METATYPE(PonEnLaRuta)

class TstSonido : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // No sound server for this program, even on a desktop that runs one: the test stands for a
        // headless machine, and plays nothing on the developer's speakers.
        QVERIFY(vacio.isValid());
        qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(vacio.filePath("ninguno")));
        // The client library's cookie too, which it would otherwise make in the caller's home.
        qputenv("PULSE_COOKIE", QFile::encodeName(vacio.filePath("cookie")));
        manejadorDeQTest = qInstallMessageHandler(Registra);
    }

    void decodificaWav_data() {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<int>("muestreo");
        QTest::addColumn<int>("canales");
        QTest::addColumn<int>("formato");
        QTest::addColumn<QByteArray>("muestras");
        const QByteArray mono16 = Trozo("fmt ", Fmt(1, 1, 22050, 16));
        const QByteArray cien = Pcm16(100);
        const auto U = -1; // no format: the file is refused

        QTest::newRow("PCM 16 bits estéreo")
            << Riff(Trozo("fmt ", Fmt(1, 2, 44100, 16)) + Trozo("data", Pcm16(50, 2))) << true << 44100 << 2
            << int(TipoMuestra::S16) << Pcm16(50, 2);
        QTest::newRow("PCM 8 bits") << Riff(Trozo("fmt ", Fmt(1, 1, 8000, 8)) + Trozo("data", "\x80\x90\x70"))
                                    << true << 8000 << 1 << int(TipoMuestra::U8)
                                    << QByteArray("\x80\x90\x70");
        // Each 24-bit sample lands in the top bytes of a 32-bit one: 0x030201 becomes 0x03020100.
        QTest::newRow("PCM 24 bits") << Riff(Trozo("fmt ", Fmt(1, 1, 48000, 24)) +
                                             Trozo("data", "\x01\x02\x03"))
                                     << true << 48000 << 1 << int(TipoMuestra::S32)
                                     << QByteArray("\x00\x01\x02\x03", 4);
        QTest::newRow("PCM 32 bits") << Riff(Trozo("fmt ", Fmt(1, 1, 48000, 32)) + Trozo("data", Pcm16(2)))
                                     << true << 48000 << 1 << int(TipoMuestra::S32) << Pcm16(2);
        QTest::newRow("coma flotante") << Riff(Trozo("fmt ", Fmt(3, 1, 48000, 32)) + Trozo("data", Pcm16(2)))
                                       << true << 48000 << 1 << int(TipoMuestra::F32) << Pcm16(2);
        QByteArray extensible = Fmt(0xFFFE, 2, 44100, 16) + Entero(22, 2) + Entero(16, 2) + Entero(3, 4) +
                                Entero(1, 2) + QByteArray(14, '\x5A');
        QTest::newRow("formato extendido PCM") << Riff(Trozo("fmt ", extensible) + Trozo("data", Pcm16(3, 2)))
                                               << true << 44100 << 2 << int(TipoMuestra::S16) << Pcm16(3, 2);
        QTest::newRow("trozos ajenos antes, uno de largo impar")
            << Riff(Trozo("LIST", "INFOabc") + Trozo("fact", "\x01\x00\x00\x00") + mono16 +
                    Trozo("data", cien))
            << true << 22050 << 1 << int(TipoMuestra::S16) << cien;
        QTest::newRow("muestras antes del formato")
            << Riff(Trozo("data", cien) + mono16) << true << 22050 << 1 << int(TipoMuestra::S16) << cien;
        // A recording cut off while it was being written: the header promises more than the file holds.
        QByteArray cortado = Riff(mono16 + Trozo("data", cien));
        cortado.chop(40);
        QTest::newRow("muestras cortadas")
            << cortado << true << 22050 << 1 << int(TipoMuestra::S16) << Pcm16(80);
        QTest::newRow("medio marco al final se descarta")
            << Riff(mono16 + Trozo("data", Pcm16(10) + "\x11")) << true << 22050 << 1 << int(TipoMuestra::S16)
            << Pcm16(10);

        QTest::newRow("vacío") << QByteArray() << false << 0 << 0 << int(U) << QByteArray();
        QTest::newRow("solo RIFF") << QByteArray("RIFF\x04\x00\x00\x00", 8) << false << 0 << 0 << int(U)
                                   << QByteArray();
        QTest::newRow("RIFF que no es WAVE")
            << QByteArray("RIFF\x04\x00\x00\x00AVI ", 12) << false << 0 << 0 << int(U) << QByteArray();
        QTest::newRow("una imagen con otro nombre")
            << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << false << 0 << 0 << int(U) << QByteArray();
        QTest::newRow("sin formato") << Riff(Trozo("data", cien)) << false << 0 << 0 << int(U)
                                     << QByteArray();
        QTest::newRow("sin muestras") << Riff(mono16) << false << 0 << 0 << int(U) << QByteArray();
        QTest::newRow("muestras vacías")
            << Riff(mono16 + Trozo("data", "")) << false << 0 << 0 << int(U) << QByteArray();
        QTest::newRow("formato corto")
            << Riff(Trozo("fmt ", Fmt(1, 1, 22050, 16).left(14)) + Trozo("data", cien)) << false << 0 << 0
            << int(U) << QByteArray();
        QTest::newRow("formato cortado")
            << Riff(mono16).chopped(4) << false << 0 << 0 << int(U) << QByteArray();
        QTest::newRow("ADPCM") << Riff(Trozo("fmt ", Fmt(2, 1, 22050, 4)) + Trozo("data", cien)) << false << 0
                               << 0 << int(U) << QByteArray();
        QTest::newRow("12 bits") << Riff(Trozo("fmt ", Fmt(1, 1, 22050, 12)) + Trozo("data", cien)) << false
                                 << 0 << 0 << int(U) << QByteArray();
        QTest::newRow("sin canales") << Riff(Trozo("fmt ", Fmt(1, 0, 22050, 16)) + Trozo("data", cien))
                                     << false << 0 << 0 << int(U) << QByteArray();
        QTest::newRow("nueve canales") << Riff(Trozo("fmt ", Fmt(1, 9, 22050, 16)) + Trozo("data", cien))
                                       << false << 0 << 0 << int(U) << QByteArray();
        QTest::newRow("muestreo cero") << Riff(Trozo("fmt ", Fmt(1, 1, 0, 16)) + Trozo("data", cien)) << false
                                       << 0 << 0 << int(U) << QByteArray();
        QByteArray incoherente = Fmt(1, 2, 22050, 16);
        incoherente[12] = 2; // the frame size of one channel, not two
        QTest::newRow("tamaño de marco incoherente") << Riff(Trozo("fmt ", incoherente) + Trozo("data", cien))
                                                     << false << 0 << 0 << int(U) << QByteArray();
        // A chunk that claims nearly 4 GiB must end the reading, not wrap the position around.
        QTest::newRow("trozo ajeno enorme")
            << Riff(mono16 + QByteArray("junk\xF0\xFF\xFF\xFF", 8) + Trozo("data", cien)) << false << 0 << 0
            << int(U) << QByteArray();
    }
    void decodificaWav() {
        QFETCH(QByteArray, contenido);
        QFETCH(bool, valido);
        const SonidoLeido r = DecodificaWav(contenido);
        QCOMPARE(r.Valido(), valido);
        if (!valido) {
            QVERIFY(r.muestras.isEmpty());
            return;
        }
        QTEST(r.formato.muestreo, "muestreo");
        QTEST(r.formato.canales, "canales");
        QTEST(int(r.formato.tipo), "formato");
        QTEST(r.muestras, "muestras");
    }

    void leeWavRechazaLoQueNoEsUnArchivoDeSonido_data() {
        QTest::addColumn<PonEnLaRuta>("pon");
        QTest::newRow("no existe") << PonEnLaRuta([](const QString&) {});
        QTest::newRow("directorio") << PonEnLaRuta([](const QString& ruta) { QVERIFY(QDir().mkdir(ruta)); });
        // A valid header in front of more samples than any move's sound has.
        QTest::newRow("demasiado grande") << PonEnLaRuta([](const QString& ruta) {
            QVERIFY(Escribe(ruta, Riff(Trozo("fmt ", Fmt(1, 1, 22050, 16)) +
                                       Trozo("data", QByteArray(TamanoMaximoSonido, '\0')))));
        });
        // Reading a pipe nobody writes to would never return.
        QTest::newRow("tubería") << PonEnLaRuta(
            [](const QString& ruta) { QCOMPARE(mkfifo(QFile::encodeName(ruta).constData(), 0600), 0); });
    }
    void leeWavRechazaLoQueNoEsUnArchivoDeSonido() {
        QFETCH(PonEnLaRuta, pon);
        QTemporaryDir tmp;
        const QString ruta = tmp.filePath("ltor.wav");
        pon(ruta);
        if (QTest::currentTestFailed()) return;
        const SonidoLeido r = LeeWav(ruta);
        QVERIFY(!r.Valido());
        QVERIFY(!r.motivo.isEmpty());
    }

    void dispositivoRealSinServidorNoSuenaNiEspera() {
        QTemporaryDir tmp;
        EscribeLosCuatro(tmp.path());
        registro.clear();
        std::unique_ptr<DispositivoSonido> s = CreaSonidoPulso();
        std::array<int16_t, 4> abiertos = AbreLosCuatro(tmp.path(), *s);
        QCOMPARE(abiertos, (std::array<int16_t, 4>{1, 2, 3, 4}));
        // A long slide: every tile asks for its sound, and the game goes on.
        for (int i = 0; i < 50; ++i)
            for (int16_t id : abiertos) s->Reproduce(id);
        QTest::qWait(300);
        s->Reproduce(0);
        s->CierraTodos();
        // A device number kept from before the close plays nothing.
        s->Reproduce(abiertos[2]);
        abiertos = AbreLosCuatro(tmp.path(), *s);
        s->Reproduce(abiertos[3]);
        s->CierraTodos();
        s.reset();
        QTest::qWait(100);
        QVERIFY2(registro.size() <= 1, qPrintable(registro.join('\n')));
        for (const QString& linea : registro) QVERIFY2(!linea.contains("PulseAudio"), qPrintable(linea));
    }

    void archivoQueNoSuenaCallaSoloSuDireccion_data() {
        QTest::addColumn<QByteArray>("contenido"); // empty: the file is not there
        QTest::newRow("falta") << QByteArray();
        QTest::newRow("basura") << QByteArray("esto no es un sonido, es un texto cualquiera");
        QTest::newRow("mp3 renombrado") << QByteArray("ID3\x03\x00\x00\x00\x00\x00\x00\xFF\xFB\x90\x00", 14);
        QTest::newRow("cabecera sola") << Tono(600, 200).left(44);
    }
    void archivoQueNoSuenaCallaSoloSuDireccion() {
        QFETCH(QByteArray, contenido);
        QTemporaryDir tmp;
        EscribeLosCuatro(tmp.path());
        QVERIFY(QFile::remove(tmp.filePath("rtol.wav")));
        if (!contenido.isEmpty()) QVERIFY(Escribe(tmp.filePath("rtol.wav"), contenido));
        std::unique_ptr<DispositivoSonido> s = CreaSonidoPulso();
        const std::array<int16_t, 4> abiertos = AbreLosCuatro(tmp.path(), *s);
        QCOMPARE(abiertos[1], int16_t{0});
        QVERIFY(abiertos[0] > 0 && abiertos[2] > 0 && abiertos[3] > 0);
        QCOMPARE(QSet<int>({abiertos[0], abiertos[2], abiertos[3]}).size(), 3);
        for (int16_t id : abiertos) s->Reproduce(id);
        s->CierraTodos();
    }

    // A sound is read by its size: a short machine reads a small file, and a large one that can't be
    // given memory is refused with a reason instead of ending the game.
    void leeWavConPocaMemoria() {
        if (!HayLimiteDeMemoria) QSKIP("Con AddressSanitizer no se puede limitar la memoria.");
        QTemporaryDir tmp;
        const QString corto = tmp.filePath("ltor.wav");
        const QString largo = tmp.filePath("largo.wav");
        QVERIFY(Escribe(corto, Tono(400, 170, 2, 44100)));
        QVERIFY(Escribe(largo, Riff(Trozo("fmt ", Fmt(1, 1, 22050, 16)) +
                                    Trozo("data", QByteArray(TamanoMaximoSonido - 1024, '\0')))));
        QCOMPARE(ConPocaMemoria(3 << 20, "lee", corto), QString());
        QCOMPARE(ConPocaMemoria(3 << 20, "lee", largo), QString());
    }

    // Short of memory the real device opens what it can and plays what it can; the game goes on silent.
    void dispositivoRealConPocaMemoriaNoAborta() {
        if (!HayLimiteDeMemoria) QSKIP("Con AddressSanitizer no se puede limitar la memoria.");
        QTemporaryDir tmp;
        EscribeLosCuatro(tmp.path());
        for (qint64 margen : {qint64(256) << 10, qint64(2) << 20, qint64(16) << 20})
            QVERIFY2(ConPocaMemoria(margen, "dispositivo", tmp.path()).isEmpty(),
                     qPrintable(QString("con %1 KiB de margen: %2")
                                    .arg(margen >> 10)
                                    .arg(ConPocaMemoria(margen, "dispositivo", tmp.path()))));
    }

private:
    QTemporaryDir vacio;
};

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], "--poca-memoria") == 0) return CorreConPocaMemoria(argc, argv);
    QCoreApplication app(argc, argv);
    TstSonido prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_sonido.moc"
