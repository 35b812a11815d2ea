// What the direction sounds cost: the set-up at the end of the main window's load, which is all that
// start-up pays for sound, and one move's call to Sonido. Prints milliseconds.
//   bench_sonido [runs [folder]]   the sounds of folder (the program's own by default), or four tones of its
//                                  own in the game's format where there are none
#include "sonido_qt.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace teselario;

namespace {

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Ms(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

void Agrega(QByteArray& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A 200 ms tone in the game's own format, 16-bit stereo at 44.1 kHz.
bool EscribeTono(const QString& ruta, double hz) {
    QByteArray muestras;
    for (int i = 0; i < 44100 / 5; ++i) {
        const auto v =
            static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(2 * M_PI * hz * i / 44100)));
        Agrega(muestras, v, 2);
        Agrega(muestras, v, 2);
    }
    QByteArray b("RIFF");
    Agrega(b, 36 + muestras.size(), 4);
    b.append("WAVEfmt ");
    Agrega(b, 16, 4);
    Agrega(b, 1, 2);         // PCM
    Agrega(b, 2, 2);         // channels
    Agrega(b, 44100, 4);     // frames a second
    Agrega(b, 44100 * 4, 4); // bytes a second
    Agrega(b, 4, 2);         // bytes a frame
    Agrega(b, 16, 2);        // bits a sample
    b.append("data");
    Agrega(b, muestras.size(), 4);
    b.append(muestras);
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int vueltas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    QString dir = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QCoreApplication::applicationDirPath();
    QTemporaryDir propios;
    if (!QFile::exists(QDir(dir).filePath(QStringLiteral("ltor.wav")))) {
        dir = propios.path();
        int hz = 400;
        for (const char* n : {"ltor.wav", "rtol.wav", "utod.wav", "dtou.wav"})
            if (!EscribeTono(QDir(dir).filePath(QString::fromLatin1(n)), hz += 200)) return 1;
    }
    Definiciones d;
    d.DirectorioPrograma = dir.toStdString();

    // The program does this once: the first time in the process is what its start-up pays.
    QElapsedTimer t;
    t.start();
    std::unique_ptr<DispositivoSonido> s = CreaSonidoQt();
    PreparaSonidos(d, *s);
    const double preparaPrimera = Ms(t);
    CierraSonidos(*s);
    s.reset();

    std::vector<double> prepara;
    for (int i = 0; i < vueltas; ++i) {
        t.start();
        std::unique_ptr<DispositivoSonido> otro = CreaSonidoQt();
        PreparaSonidos(d, *otro);
        prepara.push_back(Ms(t));
        CierraSonidos(*otro);
    }

    // The first sound looks the audio output up; every sound, the first as the rest, opens a stream of its
    // own.
    s = CreaSonidoQt();
    PreparaSonidos(d, *s);
    t.start();
    Sonido(*s, d.IdIzqDer);
    const double sonidoPrimero = Ms(t);
    std::vector<double> sonidos;
    const int16_t ids[] = {d.IdIzqDer, d.IdDerIzq, d.IdArrAba, d.IdAbaArr};
    for (int i = 0; i < vueltas; ++i) {
        QCoreApplication::processEvents();
        t.start();
        Sonido(*s, ids[i % 4]);
        sonidos.push_back(Ms(t));
    }
    CierraSonidos(*s);

    const bool hay = !QMediaDevices::defaultAudioOutput().isNull();
    std::printf("sonidos: %s\n", qPrintable(QDir::toNativeSeparators(dir)));
    std::printf("salida de sonido: %s\n", hay ? "si" : "no (todo suena en silencio)");
    std::printf("dispositivos abiertos: %d %d %d %d\n", ids[0], ids[1], ids[2], ids[3]);
    std::printf("arranque, preparacion de los sonidos (primera vez): %.3f ms\n", preparaPrimera);
    std::printf("arranque, preparacion de los sonidos (mediana de %d): %.3f ms\n", vueltas, Mediana(prepara));
    std::printf("arranque sin sonidos: 0.000 ms (no se prepara nada)\n");
    std::printf("primer Sonido (busca la salida y abre el flujo): %.3f ms\n", sonidoPrimero);
    std::printf("Sonido por ficha, un flujo nuevo cada vez (mediana de %d): %.3f ms\n", vueltas,
                Mediana(sonidos));
    std::fflush(stdout);

    // Qt's sound-server client can abort at exit when a stream was closed only moments before; the game
    // always has its closing screen in between.
    QTimer::singleShot(200, &app, &QCoreApplication::quit);
    return app.exec();
}
