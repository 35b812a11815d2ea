// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// What the direction sounds cost, on the sounds the game ships, through the device the program plays them
// on: opening the four at the end of the main window's load, which is all that start-up pays for sound;
// the first play, which starts the client library's thread and reaches the sound server; and one move's
// play. Prints milliseconds.
//   bench_sonido FOLDER [runs]
// FOLDER holds the four .wav files (build/ for a build tree, share/teselario for an install).
#include "sonido_pulso.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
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

// The sound server the plays went to, asked on a connection of the benchmark's own, or why there is none.
std::string Servidor() {
    pa_mainloop* bucle = pa_mainloop_new();
    pa_context* c = pa_context_new(pa_mainloop_get_api(bucle), "bench_sonido");
    std::string r = "ninguno";
    if (c && pa_context_connect(c, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        while (PA_CONTEXT_IS_GOOD(pa_context_get_state(c)) && pa_context_get_state(c) != PA_CONTEXT_READY)
            pa_mainloop_iterate(bucle, 1, nullptr);
        if (pa_context_get_state(c) == PA_CONTEXT_READY) {
            r.clear();
            pa_operation* o = pa_context_get_server_info(
                c,
                [](pa_context*, const pa_server_info* i, void* datos) {
                    *static_cast<std::string*>(datos) = std::string(i->server_name) + " " + i->server_version;
                },
                &r);
            while (o && pa_operation_get_state(o) == PA_OPERATION_RUNNING)
                pa_mainloop_iterate(bucle, 1, nullptr);
            if (o) pa_operation_unref(o);
        } else
            r = std::string("ninguno (") + pa_strerror(pa_context_errno(c)) + ")";
    }
    if (c) {
        pa_context_disconnect(c);
        pa_context_unref(c);
    }
    pa_mainloop_free(bucle);
    return r;
}

// The four sounds of a folder, opened as the board opens them.
std::array<int16_t, 4> AbreLosCuatro(const QString& dir, DispositivoSonido& s) {
    s.CierraTodos();
    const QDir d(dir);
    return {s.Abre(d.filePath("ltor.wav")), s.Abre(d.filePath("rtol.wav")), s.Abre(d.filePath("utod.wav")),
            s.Abre(d.filePath("dtou.wav"))};
}

// The process's resident memory now, in MB.
double RssMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linea : status.readAll().split('\n'))
        if (linea.startsWith("VmRSS:")) return linea.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

int Uso() {
    std::fprintf(stderr,
                 "uso: bench_sonido CARPETA [vueltas]\n"
                 "  CARPETA: la del programa, con ltor.wav, rtol.wav, utod.wav y dtou.wav (build/)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2 || argc > 3) return Uso();
    const QString dir = QString::fromLocal8Bit(argv[1]);
    int vueltas = 200;
    if (argc > 2) {
        bool ok = false;
        vueltas = QString::fromLocal8Bit(argv[2]).toInt(&ok);
        if (!ok || vueltas < 1) return Uso();
    }
    for (const char* n : {"ltor.wav", "rtol.wav", "utod.wav", "dtou.wav"}) {
        if (!QFile::exists(QDir(dir).filePath(QString::fromLatin1(n)))) {
            std::fprintf(stderr, "Falta %s en %s.\n", n, qPrintable(QDir::toNativeSeparators(dir)));
            return Uso();
        }
    }

    // The start-up's share: the four files are read; the program does this once, and the first time in
    // the process is what it pays.
    const double rssAntes = RssMb();
    QElapsedTimer t;
    t.start();
    std::unique_ptr<DispositivoSonido> s = CreaSonidoPulso();
    const std::array<int16_t, 4> ids = AbreLosCuatro(dir, *s);
    const double preparaPrimera = Ms(t);
    std::vector<double> prepara;
    for (int i = 0; i < vueltas; ++i) {
        t.start();
        std::unique_ptr<DispositivoSonido> otro = CreaSonidoPulso();
        AbreLosCuatro(dir, *otro);
        prepara.push_back(Ms(t));
    }

    // The first play starts the client library's thread and asks for the connection; every play after it
    // only hands its commands to that thread. A move's next tile comes a frame or more later.
    t.start();
    s->Reproduce(ids[0]);
    const double primero = Ms(t);
    std::vector<double> sonidos;
    for (int i = 0; i < vueltas; ++i) {
        QThread::msleep(10);
        QCoreApplication::processEvents();
        t.start();
        s->Reproduce(ids[size_t(i % 4)]);
        sonidos.push_back(Ms(t));
    }
    const double rssDespues = RssMb();
    t.start();
    s->CierraTodos();
    const double cierre = Ms(t);

    std::printf("sonidos: %s\n", qPrintable(QDir::toNativeSeparators(dir)));
    std::printf("servidor de sonido: %s\n", Servidor().c_str());
    std::printf("dispositivos abiertos: %d %d %d %d\n", ids[0], ids[1], ids[2], ids[3]);
    std::printf("arranque, preparacion de los sonidos (primera vez): %.3f ms\n", preparaPrimera);
    std::printf("arranque, preparacion de los sonidos (mediana de %d): %.3f ms\n", vueltas, Mediana(prepara));
    std::printf("primer Sonido (hilo del cliente y conexion): %.3f ms\n", primero);
    std::printf("Sonido por ficha (mediana de %d): %.3f ms; el mas lento %.3f ms\n", vueltas,
                Mediana(sonidos), *std::max_element(sonidos.begin(), sonidos.end()));
    std::printf("cierre de los sonidos: %.3f ms\n", cierre);
    std::printf("memoria residente que suman los sonidos y la conexion: %.1f MB\n", rssDespues - rssAntes);
    return 0;
}
