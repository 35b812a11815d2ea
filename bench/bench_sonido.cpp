// What the direction sounds cost: the set-up at the end of the main window's load, which is all that
// start-up pays for sound, and one move's call to Sonido. Prints milliseconds.
//   bench_sonido [runs [folder]]   the sounds of folder (the program's own by default), or four tones of its
//                                  own in the game's format where there are none
#include "sonido.h"
#include "sonido_qt.h"
#include "wav_pcm.h"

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
            if (!wav::Escribe(QDir(dir).filePath(QString::fromLatin1(n)),
                              wav::Tono(hz += 200, 200, 2, 44100)))
                return 1;
    }

    // The program does this once: the first time in the process is what its start-up pays.
    QElapsedTimer t;
    t.start();
    std::unique_ptr<DispositivoSonido> s = CreaSonidoQt();
    IdsSonido d = PreparaSonidos(dir, *s);
    const double preparaPrimera = Ms(t);
    CierraSonidos(*s);
    s.reset();

    std::vector<double> prepara;
    for (int i = 0; i < vueltas; ++i) {
        t.start();
        std::unique_ptr<DispositivoSonido> otro = CreaSonidoQt();
        PreparaSonidos(dir, *otro);
        prepara.push_back(Ms(t));
        CierraSonidos(*otro);
    }

    // The first sound looks the audio output up; every sound, the first as the rest, opens a stream of its
    // own.
    s = CreaSonidoQt();
    d = PreparaSonidos(dir, *s);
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
