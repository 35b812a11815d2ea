// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The direction sounds really heard: a sound server of the test's own, PulseAudio or PipeWire with its
// PulseAudio service (TESELARIO_SERVIDOR_SONIDO=pulseaudio or pipewire), with a sink that plays into
// nothing and a recorder listening to that sink.
#include "sonido_pulso.h"
#include "wav_pcm.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace teselario;
using namespace teselario::wav;

namespace {

constexpr int Muestreo = 22050; // of the recording
constexpr int Umbral = 1500;    // the tones peak at 10000; the silent sink records 0
// The pitch of each direction's tone: right, left, down, up.
constexpr std::array<double, 4> Tonos{400, 600, 900, 1350};

// A test that dies must not leave a sound server or a recorder running behind it.
void MuereConLaPrueba(QProcess& p) {
    p.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

void Termina(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(3000)) p.kill();
    p.waitForFinished(3000);
}

// The devices of the four sounds of a folder, opened as the board opens them.
struct IdsSonido {
    int16_t IdIzqDer = 0, IdDerIzq = 0, IdArrAba = 0, IdAbaArr = 0;
};
IdsSonido AbreLosCuatro(const QString& dir, DispositivoSonido& s) {
    s.CierraTodos();
    return {s.Abre(dir + "/ltor.wav"), s.Abre(dir + "/rtol.wav"), s.Abre(dir + "/utod.wav"),
            s.Abre(dir + "/dtou.wav")};
}

struct Tramo {
    double inicio = 0, duracion = 0, hz = 0;
};

// The thread of the sound device's client library, by the name the device gives it; 0 if there is none.
long HiloDelSonido() {
    for (const QString& t : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm("/proc/self/task/" + t + "/comm");
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("teselario-sonid")) return t.toLong();
    }
    return 0;
}

// How many times a thread of this process has been put to sleep and woken up again so far.
long long Despertares(long hilo) {
    QFile status(QString("/proc/self/task/%1/status").arg(hilo));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    long long n = 0;
    for (const QByteArray& linea : status.readAll().split('\n'))
        if (linea.contains("ctxt_switches:")) n += linea.mid(linea.indexOf(':') + 1).trimmed().toLongLong();
    return n;
}

} // namespace

class TstSonidoPulso : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    QString clase; // "pulseaudio" or "pipewire"
    QString servidor;
    QProcessEnvironment entorno;
    std::vector<std::unique_ptr<QProcess>> servidores; // in the order they were started
    QProcess grabadora;
    QByteArray grabado;
    QElapsedTimer desdeGrabacion; // since the recorder was started

    std::vector<int16_t> Muestras() const {
        std::vector<int16_t> m(static_cast<size_t>(grabado.size() / 2));
        if (!m.empty()) std::memcpy(m.data(), grabado.constData(), m.size() * 2);
        return m;
    }

    // The pitch of samples [a, b]: the median time between rising zero crossings, each placed between its
    // two samples. A crossing counts only after the wave has been well below zero, and the median leaves
    // out the odd period a busy server's glitch bends, so one click never reads as another tone.
    static double MideTono(const std::vector<int16_t>& m, size_t a, size_t b) {
        std::vector<double> cruces;
        bool armado = false;
        for (size_t j = a + 1; j <= b; ++j) {
            if (m[j - 1] <= -Umbral) armado = true;
            if (armado && m[j - 1] < 0 && m[j] >= 0) {
                cruces.push_back(double(j - 1) + double(-m[j - 1]) / double(m[j] - m[j - 1]));
                armado = false;
            }
        }
        if (cruces.size() < 3) return 0;
        std::vector<double> periodos;
        for (size_t k = 1; k < cruces.size(); ++k) periodos.push_back(cruces[k] - cruces[k - 1]);
        std::nth_element(periodos.begin(), periodos.begin() + long(periodos.size() / 2), periodos.end());
        return Muestreo / periodos[periodos.size() / 2];
    }

    // The stretches of sound in the recording, split where it has been silent for `huecoMs`; the pitch of
    // each is counted from its zero crossings.
    std::vector<Tramo> Tramos(int huecoMs = 30) const {
        const std::vector<int16_t> m = Muestras();
        std::vector<Tramo> r;
        const size_t hueco = size_t(Muestreo * huecoMs / 1000);
        size_t i = 0;
        while (i < m.size()) {
            while (i < m.size() && std::abs(m[i]) < Umbral) ++i;
            if (i == m.size()) break;
            const size_t a = i;
            size_t ultimo = i;
            while (i < m.size() && i - ultimo < hueco) {
                if (std::abs(m[i]) >= Umbral) ultimo = i;
                ++i;
            }
            const double duracion = double(ultimo - a) / Muestreo;
            r.push_back({double(a) / Muestreo, duracion, MideTono(m, a, ultimo)});
        }
        return r;
    }

    // Whether the recording has gone on for `silencio` seconds after its last sound.
    bool Callado(int tramos, double silencio = 0.25, int huecoMs = 30) const {
        const std::vector<Tramo> t = Tramos(huecoMs);
        if (int(t.size()) < tramos) return false;
        const double fin = double(grabado.size() / 2) / Muestreo;
        return fin - (t.back().inicio + t.back().duracion) >= silencio;
    }

    QString Describe(int huecoMs = 30) const {
        QStringList l;
        for (const Tramo& t : Tramos(huecoMs))
            l << QString("%1 s: %2 s a %3 Hz")
                     .arg(t.inicio, 0, 'f', 3)
                     .arg(t.duracion, 0, 'f', 3)
                     .arg(t.hz, 0, 'f', 0);
        return l.isEmpty() ? QStringLiteral("silencio") : l.join("; ");
    }

    // A fresh recording of the sink, from now on. The sink runs at the lowest latency any of its clients
    // asks for: 10 ms keeps it close to the clock; 0 leaves the recorder at its default, and the sink at
    // more than a second, as with a desktop's volume meter, unless the player itself asks for less.
    void Graba(int latenciaMs) {
        if (grabadora.state() != QProcess::NotRunning) {
            grabadora.terminate();
            if (!grabadora.waitForFinished(3000)) grabadora.kill();
            grabadora.waitForFinished(3000);
        }
        QStringList argumentos{"-s",    servidor,         "-d",           "teselario_nulo.monitor",
                               "--raw", "--format=s16le", "--channels=1", QString("--rate=%1").arg(Muestreo)};
        if (latenciaMs > 0) argumentos << QString("--latency-msec=%1").arg(latenciaMs);
        grabado.clear();
        desdeGrabacion.start();
        grabadora.setProcessEnvironment(entorno);
        grabadora.start("parec", argumentos);
        QVERIFY(grabadora.waitForStarted(5000));
        // The recorder's stream is in place, with the latency it asked for, once its first samples come.
        QTRY_VERIFY_WITH_TIMEOUT(grabado.size() > 0, 5000);
        // Those come as much as the sink mixes ahead after the start; until the sink has gone on a while
        // past them, a new stream's sound, moved up to the clock, lands among samples already handed to
        // the recorder, and is lost to it. A desktop's meter has been listening long before a game starts.
        if (latenciaMs == 0) QTest::qWait(1000);
    }

    // Whether the recording reaches `ms` after the recorder started: its first sample was taken no sooner.
    bool Cubre(qint64 ms) const { return qint64(grabado.size() / 2) * 1000 / Muestreo >= ms; }

    QStringList Flujos() { return Pactl({"list", "short", "sink-inputs"}).split('\n', Qt::SkipEmptyParts); }

    // What pactl answers, empty if it failed.
    QString Pactl(const QStringList& argumentos, bool* bien = nullptr) {
        QProcess pactl;
        pactl.setProcessEnvironment(entorno);
        pactl.start("pactl", QStringList{"-s", servidor} + argumentos);
        const bool ok = pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit &&
                        pactl.exitCode() == 0;
        if (bien) *bien = ok;
        return ok ? QString::fromUtf8(pactl.readAllStandardOutput()) : QString();
    }

    QProcess& Inicia(const QString& programa, const QStringList& argumentos) {
        servidores.push_back(std::make_unique<QProcess>());
        QProcess& p = *servidores.back();
        p.setProcessEnvironment(entorno);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.setStandardOutputFile(QProcess::nullDevice());
        MuereConLaPrueba(p);
        p.start(programa, argumentos);
        return p;
    }

    bool Vivos() const {
        return std::all_of(servidores.begin(), servidores.end(),
                           [](const auto& p) { return p->state() == QProcess::Running; });
    }

    QString Muertos() const {
        QStringList muertos;
        for (const auto& p : servidores)
            if (p->state() != QProcess::Running) muertos << p->program();
        return muertos.join(", ");
    }

    // A server's socket is there once it is bound, a moment before it listens: a client that comes in
    // between is refused, and WirePlumber refused gives up for good.
    static bool Escucha(const QString& ruta) {
        const QByteArray nombre = QFile::encodeName(ruta);
        sockaddr_un direccion{};
        if (size_t(nombre.size()) >= sizeof direccion.sun_path) return false;
        direccion.sun_family = AF_UNIX;
        std::memcpy(direccion.sun_path, nombre.constData(), size_t(nombre.size()));
        const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (s < 0) return false;
        const bool bien = ::connect(s, reinterpret_cast<const sockaddr*>(&direccion), sizeof direccion) == 0;
        close(s);
        return bien;
    }

    // A session bus of the test's own, which the PipeWire programs want and which no other program shares;
    // it activates no services.
    bool IniciaBus() {
        const QString config = tmp.filePath("bus.conf");
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.write(QString("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                        "<busconfig><type>session</type><listen>unix:path=%1</listen>"
                        "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
                        "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                    .arg(tmp.filePath("bus"))
                    .toUtf8());
        f.close();
        QProcess& bus = Inicia("dbus-daemon", {"--config-file=" + config, "--nofork", "--nosyslog"});
        if (!bus.waitForStarted(5000)) return false;
        for (int i = 0; i < 100 && !QFile::exists(tmp.filePath("bus")); ++i) QTest::qWait(20);
        return QFile::exists(tmp.filePath("bus"));
    }

    // The session manager never takes the machine's own sound cards: the tones stay inside the test.
    bool EscribeConfiguracionWirePlumber() {
        const QDir config(tmp.filePath("config/wireplumber"));
        // One file for each way WirePlumber has been configured; each version reads only its own.
        const QList<std::pair<QString, QByteArray>> archivos{
            {"main.lua.d/51-teselario.lua", "alsa_monitor.enabled = false\n"},
            {"bluetooth.lua.d/51-teselario.lua", "bluez_monitor.enabled = false\n"},
            {"wireplumber.conf.d/51-teselario.conf", "wireplumber.profiles = {\n  main = {\n    monitor.alsa "
                                                     "= disabled\n    monitor.bluez = disabled\n"
                                                     "  }\n}\n"}};
        for (const auto& [nombre, contenido] : archivos) {
            if (!QDir().mkpath(QFileInfo(config.filePath(nombre)).path())) return false;
            QFile f(config.filePath(nombre));
            if (!f.open(QIODevice::WriteOnly) || f.write(contenido) != contenido.size()) return false;
        }
        return true;
    }

    // Every process still running whose environment names the test's folder: one of its servers, or
    // something one of them started.
    QStringList QuedanProcesos() const {
        QStringList r;
        const QByteArray marca = "XDG_RUNTIME_DIR=" + QFile::encodeName(tmp.path());
        for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool numero = false;
            if (pid.toLongLong(&numero) == QCoreApplication::applicationPid() || !numero) continue;
            QFile environ("/proc/" + pid + "/environ");
            if (!environ.open(QIODevice::ReadOnly)) continue;
            const QList<QByteArray> variables = environ.readAll().split('\0');
            if (!variables.contains(marca)) continue;
            QFile comm("/proc/" + pid + "/comm");
            comm.open(QIODevice::ReadOnly);
            r << pid + " " + QString::fromUtf8(comm.readAll()).trimmed();
        }
        return r;
    }

    // The four tones a direction is known by; ltor.wav is stereo at the rate the game's files have.
    void EscribeLosCuatro(const QString& dir, int msIzqDer = 200, int silencioMs = 0) {
        QVERIFY(Escribe(dir + "/ltor.wav", Tono(Tonos[0], msIzqDer, 2, 44100, silencioMs)));
        QVERIFY(Escribe(dir + "/rtol.wav", Tono(Tonos[1], 200, 1, 22050, silencioMs)));
        QVERIFY(Escribe(dir + "/utod.wav", Tono(Tonos[2], 200, 1, 22050, silencioMs)));
        QVERIFY(Escribe(dir + "/dtou.wav", Tono(Tonos[3], 200, 1, 22050, silencioMs)));
    }

    // The four files in a folder of their own, opened by the real device as the game's set-up opens them.
    struct Sonidos {
        QTemporaryDir dir;
        IdsSonido ids;
        std::unique_ptr<DispositivoSonido> dispositivo;
        template <class Prueba> void Prepara(Prueba& prueba, int msIzqDer = 200, int silencioMs = 0) {
            prueba.EscribeLosCuatro(dir.path(), msIzqDer, silencioMs);
            dispositivo = CreaSonidoPulso();
            ids = AbreLosCuatro(dir.path(), *dispositivo);
        }
    };

private slots:
    void initTestCase() {
        clase = qEnvironmentVariable("TESELARIO_SERVIDOR_SONIDO", "pulseaudio");
        QVERIFY2(clase == "pulseaudio" || clase == "pipewire", qPrintable(clase));
        const QStringList programas =
            clase == "pulseaudio"
                ? QStringList{"pulseaudio", "pactl", "parec"}
                : QStringList{"pipewire", "wireplumber", "pipewire-pulse", "dbus-daemon", "pactl", "parec"};
        for (const QString& programa : programas)
            if (QStandardPaths::findExecutable(programa).isEmpty())
                QSKIP(qPrintable(QString("Falta %1: instale %2 y pulseaudio-utils.")
                                     .arg(programa, clase == "pulseaudio" ? "pulseaudio"
                                                                          : "pipewire, wireplumber, "
                                                                            "pipewire-pulse, dbus-daemon")));
        QVERIFY(tmp.isValid());

        // Every folder the servers write to is the test's own, so they meet no other server, no user's
        // settings and no cookie. Nothing reaches the caller's desktop: no display to find a bus through,
        // and either a bus of the test's own or none at all, so no bus is started on the side and left
        // behind. Run by root they warn that they are meant for a user, and go on.
        entorno = QProcessEnvironment::systemEnvironment();
        for (const QString& v : entorno.keys())
            if (v.startsWith("PULSE_") || v.startsWith("PIPEWIRE_") || v.startsWith("WIREPLUMBER_") ||
                v.startsWith("SPA_") || v.startsWith("DBUS_") || v.startsWith("XDG_"))
                entorno.remove(v);
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"}) entorno.remove(v);
        entorno.insert("HOME", tmp.path());
        entorno.insert("XDG_RUNTIME_DIR", tmp.path());
        entorno.insert("XDG_CONFIG_HOME", tmp.filePath("config"));
        entorno.insert("XDG_STATE_HOME", tmp.filePath("estado"));
        entorno.insert("XDG_DATA_HOME", tmp.filePath("datos"));
        entorno.insert("PULSE_RUNTIME_PATH", tmp.filePath("pulse"));
        entorno.insert("PULSE_STATE_PATH", tmp.filePath("pulse"));
        entorno.insert("PULSE_COOKIE", tmp.filePath("cookie"));
        const QString sinBus = "unix:path=" + tmp.filePath("ningun-bus");
        entorno.insert("DBUS_SESSION_BUS_ADDRESS", sinBus);
        entorno.insert("DBUS_SYSTEM_BUS_ADDRESS", sinBus);

        QString socket;
        if (clase == "pulseaudio") {
            socket = tmp.filePath("nativo");
            // A sink far ahead of its clock mixes again from the clock on whenever a stream comes, goes or
            // brings a new sound, and its monitor hands the recorder the first 64 KiB of each mix at once,
            // where nothing later changes them: a sound put in over those is played but never recorded.
            // At 44.1 kHz in 16 bits they last 0.37 s, so a play just after a stream had closed was missing
            // from the recording; at 384 kHz in floats they last 21 ms, less than the silence a tone begins
            // with.
            Inicia("pulseaudio",
                   {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--realtime=no",
                    "--high-priority=no", "--log-target=stderr", "--log-level=error",
                    "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket,
                    "--load=module-null-sink sink_name=teselario_nulo rate=384000 format=float32le "
                    "channels=2"});
        } else {
            if (!IniciaBus()) QSKIP("No se pudo iniciar un bus de sesión propio.");
            entorno.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + tmp.filePath("bus"));
            entorno.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + tmp.filePath("bus"));
            QVERIFY(EscribeConfiguracionWirePlumber());
            socket = tmp.filePath("pulse/native");
            // Until it has started, a process counts as not running, which would end the wait at once.
            Inicia("pipewire", {}).waitForStarted(5000);
            for (int i = 0; i < 250 && !Escucha(tmp.filePath("pipewire-0")) && Vivos(); ++i) QTest::qWait(20);
            Inicia("wireplumber", {});
            Inicia("pipewire-pulse", {});
        }
        servidor = "unix:" + socket;
        for (const auto& p : servidores)
            if (!p->waitForStarted(5000)) QSKIP(qPrintable("No se pudo iniciar " + p->program() + "."));
        bool listo = false;
        for (int i = 0; i < 100 && !listo && Vivos(); ++i) {
            Pactl({"info"}, &listo);
            if (!listo) QTest::qWait(100);
        }
        if (!listo) QSKIP(qPrintable(clase + " no quedó listo."));
        QVERIFY2(Vivos(), qPrintable("Terminaron al empezar: " + Muertos()));
        if (clase == "pipewire") {
            bool bien = false;
            Pactl({"load-module", "module-null-sink", "sink_name=teselario_nulo", "rate=44100", "channels=2"},
                  &bien);
            QVERIFY2(bien, "pipewire-pulse no creó el sumidero nulo");
            QTRY_VERIFY_WITH_TIMEOUT(Pactl({"list", "short", "sinks"}).contains("teselario_nulo"), 5000);
            Pactl({"set-default-sink", "teselario_nulo"}, &bien);
            QVERIFY(bien);
        }

        // The servers see nothing of the caller's desktop.
        for (const auto& p : servidores) {
            QFile environ(QString("/proc/%1/environ").arg(p->processId()));
            QVERIFY(environ.open(QIODevice::ReadOnly));
            const QList<QByteArray> variables = environ.readAll().split('\0');
            for (const QByteArray& v : variables)
                QVERIFY2(!v.startsWith("DISPLAY=") && !v.startsWith("WAYLAND_DISPLAY="), v.constData());
        }

        // This program and the recorder talk to that server alone.
        qputenv("PULSE_SERVER", servidor.toUtf8());
        qputenv("PULSE_COOKIE", QFile::encodeName(tmp.filePath("cookie")));
        connect(&grabadora, &QProcess::readyReadStandardOutput, this,
                [this] { grabado += grabadora.readAllStandardOutput(); });
        MuereConLaPrueba(grabadora);
        Graba(10);
    }

    void cleanupTestCase() {
        Termina(grabadora);
        for (auto p = servidores.rbegin(); p != servidores.rend(); ++p) Termina(**p);
        // Nothing the servers started stays behind them.
        QTRY_VERIFY2_WITH_TIMEOUT(QuedanProcesos().isEmpty(), qPrintable(QuedanProcesos().join(", ")), 3000);
    }

    void cadaDireccionSuenaSuArchivoEntero_data() {
        QTest::addColumn<int>("direccion");
        QTest::newRow("a la derecha") << 0;
        QTest::newRow("a la izquierda") << 1;
        QTest::newRow("hacia abajo") << 2;
        QTest::newRow("hacia arriba") << 3;
    }
    void cadaDireccionSuenaSuArchivoEntero() {
        QFETCH(int, direccion);
        const double hz = Tonos[size_t(direccion)];
        Sonidos son;
        son.Prepara(*this);
        const IdsSonido& d = son.ids;
        DispositivoSonido* s = son.dispositivo.get();
        const int16_t id = std::array{d.IdIzqDer, d.IdDerIzq, d.IdArrAba, d.IdAbaArr}[size_t(direccion)];

        // The same direction twice: the second play starts from the beginning again.
        Graba(10);
        s->Reproduce(id);
        QTRY_VERIFY2_WITH_TIMEOUT(Callado(1), qPrintable(Describe()), 5000);
        s->Reproduce(id);
        QTRY_VERIFY2_WITH_TIMEOUT(Callado(2), qPrintable(Describe()), 5000);

        const std::vector<Tramo> t = Tramos();
        QVERIFY2(t.size() == 2, qPrintable(Describe()));
        for (const Tramo& tramo : t) {
            QVERIFY2(std::abs(tramo.hz - hz) < hz * 0.05, qPrintable(Describe()));
            // Heard to its end: a stream closed too early loses the tail, often the whole of a short sound.
            QVERIFY2(tramo.duracion > 0.17 && tramo.duracion < 0.23, qPrintable(Describe()));
        }
        s->CierraTodos();
    }

    // Many plays in a row, as a game makes them: every one is heard from its start, on every device, the
    // next one cuts the one before off, and no stream outlives its sound.
    void cadaLlamadaSeOyeDesdeSuComienzo_data() {
        QTest::addColumn<QList<int>>("direcciones");
        QTest::addColumn<int>("separacionMs");
        QTest::addColumn<int>("latenciaGrabadoraMs");
        const auto alternadas = [](int veces) {
            QList<int> l;
            for (int i = 0; i < veces; ++i) l << i % 4;
            return l;
        };
        // A slide back and forth along a row, then down and up a column.
        QList<int> partida;
        for (int vaiven = 0; vaiven < 8; ++vaiven) partida << QList<int>(5, vaiven % 2);
        for (int i = 0; i < 10; ++i) partida << 2 + i % 2;
        QTest::newRow("un dispositivo 12 veces, cada 350 ms") << QList<int>(12, 0) << 350 << 10;
        QTest::newRow("un dispositivo 12 veces, cada 100 ms: cada una corta la anterior")
            << QList<int>(12, 2) << 100 << 10;
        QTest::newRow("los cuatro alternados 20 veces") << alternadas(20) << 300 << 10;
        QTest::newRow("una partida de 50 movidas, y ningún flujo abierto al final") << partida << 120 << 10;
        // Another client of the server that asks for no latency of its own leaves the sink at more than a
        // second: the server plays a stream's samples long after they were handed over.
        QTest::newRow("servidor con latencia alta, cada 500 ms") << alternadas(12) << 500 << 0;
        QTest::newRow("servidor con latencia alta, un dispositivo cada segundo")
            << QList<int>(8, 1) << 1000 << 0;
        // The server has mixed each sound whole long before it is heard: a cut must still cut it.
        QTest::newRow("servidor con latencia alta, un dispositivo cada 100 ms: cada una corta la anterior")
            << QList<int>(12, 2) << 100 << 0;
        QTest::newRow("servidor con latencia alta, una partida de 50 movidas") << partida << 120 << 0;
    }
    void cadaLlamadaSeOyeDesdeSuComienzo() {
        QFETCH(QList<int>, direcciones);
        QFETCH(int, separacionMs);
        QFETCH(int, latenciaGrabadoraMs);
        // Each file starts with a little silence, so a play that follows a sound cut short still shows
        // where it begins; stretches are split at half that silence.
        constexpr int SilencioMs = 30;
        constexpr int HuecoMs = 15;
        Sonidos son;
        son.Prepara(*this, 200, SilencioMs);
        const IdsSonido& d = son.ids;
        const std::array ids{d.IdIzqDer, d.IdDerIzq, d.IdArrAba, d.IdAbaArr};

        Graba(latenciaGrabadoraMs);
        const QElapsedTimer& reloj = desdeGrabacion;
        std::vector<qint64> llamadas;
        int maxFlujos = 0;
        for (int i = 0; i < direcciones.size(); ++i) {
            // Counted from the play before, so a slow look at the server or a late wake-up never brings
            // two plays closer than the spacing.
            const qint64 espera = llamadas.empty() ? 0 : llamadas.back() + separacionMs - reloj.elapsed();
            if (espera > 0) QTest::qWait(int(espera));
            // The streams open as the next play comes: the one being heard, and none it has cut off.
            maxFlujos = std::max(maxFlujos, int(Flujos().size()));
            llamadas.push_back(reloj.elapsed());
            son.dispositivo->Reproduce(ids[size_t(direcciones[i])]);
        }
        // Everything that was going to be heard has been once the recording reaches well past the last
        // sound, by more than the sink holds: seconds when it runs far ahead.
        const int colaMs = latenciaGrabadoraMs > 0 ? 1000 : 3000;
        QTRY_VERIFY2_WITH_TIMEOUT(Cubre(llamadas.back() + colaMs), qPrintable(Describe(HuecoMs)), 15000);
        QVERIFY2(Callado(1, 0.5, HuecoMs), qPrintable(Describe(HuecoMs)));

        // A server far ahead of its clock mixes in longer steps (PipeWire's are 43 ms then), and a sound's
        // start and its cut each land on one.
        const double holgura = latenciaGrabadoraMs > 0 ? 0.03 : 0.075;
        const std::vector<Tramo> t = Tramos(HuecoMs);
        qInfo("%s: %d sonidos oídos de %d, a lo sumo %d flujos abiertos", qPrintable(clase), int(t.size()),
              int(direcciones.size()), maxFlujos);
        QVERIFY2(
            t.size() == size_t(direcciones.size()),
            qPrintable(
                QString("%1 de %2 oídos: %3").arg(t.size()).arg(direcciones.size()).arg(Describe(HuecoMs))));
        for (size_t i = 0; i < t.size(); ++i) {
            const QString cual = QString("sonido %1: %2").arg(i + 1).arg(Describe(HuecoMs));
            const double hz = Tonos[size_t(direcciones[int(i)])];
            QVERIFY2(std::abs(t[i].hz - hz) < hz * 0.1, qPrintable(cual));
            // A play with the whole of its time before the next one is heard to its end; one the next play
            // came before is heard up to that moment and no longer.
            const double tiempo = i + 1 < llamadas.size() ? (llamadas[i + 1] - llamadas[i]) / 1000.0 : 1.0;
            if (tiempo > 0.3)
                QVERIFY2(t[i].duracion > 0.17 && t[i].duracion < 0.23, qPrintable(cual));
            else
                QVERIFY2(t[i].duracion < tiempo - SilencioMs / 1000.0 + holgura, qPrintable(cual));
        }
        // A device keeps one stream, for as long as it sounds or has only just sounded; once everything
        // has been heard, none is left open, and nothing wakes the device's thread any more.
        const size_t usados = std::set<int>(direcciones.begin(), direcciones.end()).size();
        QVERIFY2(maxFlujos <= int(usados), qPrintable(QString("%1 flujos abiertos a la vez").arg(maxFlujos)));
        QTRY_VERIFY_WITH_TIMEOUT(Flujos().isEmpty(), 5000);
        const long hilo = HiloDelSonido();
        QVERIFY(hilo > 0);
        const long long antes = Despertares(hilo);
        QTest::qWait(1000);
        QCOMPARE(Despertares(hilo), antes);
        son.dispositivo->CierraTodos();
    }

    void cadaFichaCortaElSonidoDeLaAnterior_data() {
        QTest::addColumn<int>("latenciaGrabadoraMs");
        QTest::newRow("servidor al día") << 10;
        QTest::newRow("servidor con latencia alta") << 0;
    }
    void cadaFichaCortaElSonidoDeLaAnterior() {
        QFETCH(int, latenciaGrabadoraMs);
        Sonidos son;
        son.Prepara(*this, 1500);
        const IdsSonido& d = son.ids;
        DispositivoSonido* s = son.dispositivo.get();

        Graba(latenciaGrabadoraMs);
        s->Reproduce(d.IdIzqDer);
        if (latenciaGrabadoraMs > 0) {
            QTRY_VERIFY2_WITH_TIMEOUT(!Tramos().empty(), qPrintable(Describe()), 5000);
            QTest::qWait(200);
        } else {
            // The recording comes seconds after the sound: the clock tells when it has sounded a while.
            QTest::qWait(400);
        }
        s->Reproduce(d.IdDerIzq);
        QTRY_VERIFY2_WITH_TIMEOUT(Callado(1, 0.5), qPrintable(Describe()), 5000);

        // Far shorter than the long sound, and the new tile's tone is the last one heard.
        const std::vector<int16_t> m = Muestras();
        const std::vector<Tramo> t = Tramos();
        const double final = t.back().inicio + t.back().duracion;
        QVERIFY2(final - t.front().inicio < 1.0, qPrintable(Describe()));
        const size_t fin = size_t(final * Muestreo);
        const size_t desde = fin - Muestreo / 10;
        int cruces = 0;
        for (size_t j = desde + 1; j < fin; ++j) cruces += (m[j - 1] < 0) != (m[j] < 0);
        QVERIFY2(std::abs(cruces / 2.0 * 10 - 600) < 60, qPrintable(Describe()));
        s->CierraTodos();
    }

    // A server that stops answering (a stopped process: a debugger, a desktop hung on something) and comes
    // back. What the game asked of it meanwhile neither plays late nor leaves a stream on it for good: the
    // client library waits 30 s for an answer, and a stream it gives up the server still makes once it
    // reads again. The game's next move after that is heard.
    void unServidorQueDejaDeResponderNoDejaFlujos() {
        // Longer than a sound is any use to its move: seconds, not the library's 30.
        constexpr int ParadaMs = 2600;
        const QString programa = clase == "pulseaudio" ? "pulseaudio" : "pipewire-pulse";
        qint64 pid = 0;
        for (const auto& p : servidores)
            if (p->program() == programa) pid = p->processId();
        QVERIFY(pid > 0);
        Sonidos son;
        son.Prepara(*this);
        const IdsSonido& d = son.ids;
        DispositivoSonido* s = son.dispositivo.get();
        Graba(10);
        s->Reproduce(d.IdIzqDer);
        QTRY_VERIFY2_WITH_TIMEOUT(Callado(1), qPrintable(Describe()), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(Flujos().isEmpty(), 5000);

        // A row that fails while the server is stopped must not leave it so for the rows after it.
        struct Continua {
            pid_t pid;
            ~Continua() { ::kill(pid, SIGCONT); }
        } continua{pid_t(pid)};
        QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
        QElapsedTimer parado;
        parado.start();
        // Moves back and forth along a row while the server is stopped.
        for (int i = 0; i < 6; ++i) {
            s->Reproduce(i % 2 ? d.IdDerIzq : d.IdIzqDer);
            QTest::qWait(400);
        }
        QTest::qWait(int(std::max<qint64>(0, ParadaMs - parado.elapsed())));
        QCOMPARE(::kill(pid_t(pid), SIGCONT), 0);
        const qint64 vuelta = desdeGrabacion.elapsed();
        QTRY_VERIFY2_WITH_TIMEOUT(Cubre(vuelta + 1500), qPrintable(Describe()), 10000);
        QVERIFY2(Flujos().isEmpty(), qPrintable(Flujos().join('\n')));
        QVERIFY2(Tramos().size() == 1, qPrintable("sonó tarde: " + Describe()));

        // A device that gave up on the server asks it again a moment later, at a play.
        QElapsedTimer otraVez;
        otraVez.start();
        while (Tramos().size() < 2 && otraVez.elapsed() < 8000) {
            s->Reproduce(d.IdArrAba);
            QTest::qWait(500);
        }
        QTRY_VERIFY2_WITH_TIMEOUT(Callado(2), qPrintable(Describe()), 5000);
        QVERIFY2(std::abs(Tramos().back().hz - Tonos[2]) < Tonos[2] * 0.05, qPrintable(Describe()));
        QTRY_VERIFY_WITH_TIMEOUT(Flujos().isEmpty(), 5000);
        s->CierraTodos();
    }

    void cierraSonidosCallaYNoDejaFlujos() {
        Sonidos son;
        son.Prepara(*this, 1500);
        const IdsSonido& d = son.ids;
        DispositivoSonido* s = son.dispositivo.get();

        // A sound that ends by itself gives its stream back soon after, on a sink near its clock whatever
        // the test before left it at.
        Graba(10);
        s->Reproduce(d.IdArrAba);
        QTRY_VERIFY_WITH_TIMEOUT(!Flujos().isEmpty(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(Flujos().isEmpty(), 5000);

        Graba(10);
        s->Reproduce(d.IdIzqDer);
        QTRY_VERIFY2_WITH_TIMEOUT(!Tramos().empty(), qPrintable(Describe()), 5000);
        QTest::qWait(200);
        s->CierraTodos();
        QTRY_VERIFY_WITH_TIMEOUT(Flujos().isEmpty(), 500);
        QTRY_VERIFY2_WITH_TIMEOUT(Callado(1, 0.5), qPrintable(Describe()), 5000);
        QVERIFY2(Tramos().size() == 1 && Tramos()[0].duracion < 1.0, qPrintable(Describe()));
    }
};

QTEST_MAIN(TstSonidoPulso)
#include "tst_sonido_pulso.moc"
