// The direction sounds really heard: a sound server of the test's own, with a sink that plays into
// nothing, and a recorder listening to that sink.
#include "sonido.h"
#include "sonido_qt.h"
#include "wav_pcm.h"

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

#include <sys/prctl.h>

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

struct Tramo {
    double inicio = 0, duracion = 0, hz = 0;
};

} // namespace

class TstSonidoPulso : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    QString servidor;
    QProcess pulseaudio;
    QProcess grabadora;
    QByteArray grabado;
    QElapsedTimer desdeGrabacion; // since the recorder was started

    std::vector<int16_t> Muestras() const {
        std::vector<int16_t> m(static_cast<size_t>(grabado.size() / 2));
        if (!m.empty()) std::memcpy(m.data(), grabado.constData(), m.size() * 2);
        return m;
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
            int cruces = 0;
            for (size_t j = a + 1; j <= ultimo; ++j) cruces += (m[j - 1] < 0) != (m[j] < 0);
            const double duracion = double(ultimo - a) / Muestreo;
            r.push_back({double(a) / Muestreo, duracion, duracion > 0 ? cruces / 2.0 / duracion : 0});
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

    QStringList Flujos() {
        QProcess pactl;
        pactl.start("pactl", {"-s", servidor, "list", "short", "sink-inputs"});
        pactl.waitForFinished(5000);
        return QString::fromUtf8(pactl.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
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
            dispositivo = CreaSonidoQt();
            ids = PreparaSonidos(dir.path(), *dispositivo);
        }
    };

private slots:
    void initTestCase() {
        for (const char* programa : {"pulseaudio", "pactl", "parec"})
            if (QStandardPaths::findExecutable(programa).isEmpty())
                QSKIP(qPrintable(QString("Falta %1: instale pulseaudio y pulseaudio-utils.").arg(programa)));
        QVERIFY(tmp.isValid());
        const QString socket = tmp.filePath("nativo");
        servidor = "unix:" + socket;

        // Every folder the server writes to is the test's own, so it meets no other server, no
        // user's settings and no cookie. Run by root it warns that it is meant for a user, and goes on.
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            entorno.insert(v, tmp.path());
        entorno.insert("PULSE_RUNTIME_PATH", tmp.filePath("pulse"));
        entorno.insert("PULSE_STATE_PATH", tmp.filePath("pulse"));
        entorno.remove("PULSE_SERVER");
        entorno.remove("DBUS_SESSION_BUS_ADDRESS");
        pulseaudio.setProcessEnvironment(entorno);
        MuereConLaPrueba(pulseaudio);
        pulseaudio.start("pulseaudio",
                         {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--realtime=no",
                          "--high-priority=no", "--log-target=stderr", "--log-level=error",
                          "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket,
                          "--load=module-null-sink sink_name=teselario_nulo rate=44100 channels=2"});
        if (!pulseaudio.waitForStarted(5000)) QSKIP("No se pudo iniciar pulseaudio.");
        bool listo = false;
        for (int i = 0; i < 100 && !listo && pulseaudio.state() == QProcess::Running; ++i) {
            QProcess pactl;
            pactl.start("pactl", {"-s", servidor, "info"});
            listo = pactl.waitForFinished(2000) && pactl.exitStatus() == QProcess::NormalExit &&
                    pactl.exitCode() == 0;
            if (!listo) QTest::qWait(100);
        }
        if (!listo)
            QSKIP(qPrintable("pulseaudio no quedó listo: " +
                             QString::fromLocal8Bit(pulseaudio.readAllStandardError()).trimmed()));

        // This program and the recorder talk to that server alone.
        qputenv("PULSE_SERVER", servidor.toUtf8());
        connect(&grabadora, &QProcess::readyReadStandardOutput, this,
                [this] { grabado += grabadora.readAllStandardOutput(); });
        MuereConLaPrueba(grabadora);
        Graba(10);
    }

    void cleanupTestCase() {
        for (QProcess* p : {&grabadora, &pulseaudio}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(3000)) p->kill();
            p->waitForFinished(3000);
        }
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
        Sonido(*s, id);
        QTRY_VERIFY2_WITH_TIMEOUT(Callado(1), qPrintable(Describe()), 5000);
        Sonido(*s, id);
        QTRY_VERIFY2_WITH_TIMEOUT(Callado(2), qPrintable(Describe()), 5000);

        const std::vector<Tramo> t = Tramos();
        QVERIFY2(t.size() == 2, qPrintable(Describe()));
        for (const Tramo& tramo : t) {
            QVERIFY2(std::abs(tramo.hz - hz) < hz * 0.05, qPrintable(Describe()));
            // Heard to its end: a stream closed too early loses the tail, often the whole of a short sound.
            QVERIFY2(tramo.duracion > 0.17 && tramo.duracion < 0.23, qPrintable(Describe()));
        }
        CierraSonidos(*s);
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
            Sonido(*son.dispositivo, ids[size_t(direcciones[i])]);
        }
        // Everything that was going to be heard has been once the recording reaches well past the last
        // sound, by more than a slow sink holds.
        QTRY_VERIFY2_WITH_TIMEOUT(Cubre(llamadas.back() + 3000), qPrintable(Describe(HuecoMs)), 15000);
        QVERIFY2(Callado(1, 0.5, HuecoMs), qPrintable(Describe(HuecoMs)));

        const std::vector<Tramo> t = Tramos(HuecoMs);
        qInfo("%d sonidos oídos de %d, a lo sumo %d flujo abierto", int(t.size()), int(direcciones.size()),
              maxFlujos);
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
                QVERIFY2(t[i].duracion < tiempo - SilencioMs / 1000.0 + 0.03, qPrintable(cual));
        }
        // A cut-off sound gives its stream back before the next play; the last one shortly after it has
        // been heard.
        QVERIFY2(maxFlujos <= 1, qPrintable(QString("%1 flujos abiertos a la vez").arg(maxFlujos)));
        QTRY_VERIFY_WITH_TIMEOUT(Flujos().isEmpty(), 5000);
        CierraSonidos(*son.dispositivo);
    }

    void cadaFichaCortaElSonidoDeLaAnterior() {
        Sonidos son;
        son.Prepara(*this, 1500);
        const IdsSonido& d = son.ids;
        DispositivoSonido* s = son.dispositivo.get();

        Graba(10);
        Sonido(*s, d.IdIzqDer);
        QTRY_VERIFY2_WITH_TIMEOUT(!Tramos().empty(), qPrintable(Describe()), 5000);
        QTest::qWait(200);
        Sonido(*s, d.IdDerIzq);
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
        CierraSonidos(*s);
    }

    void cierraSonidosCallaYNoDejaFlujos() {
        Sonidos son;
        son.Prepara(*this, 1500);
        const IdsSonido& d = son.ids;
        DispositivoSonido* s = son.dispositivo.get();

        // A sound that ends by itself gives its stream back soon after.
        Sonido(*s, d.IdArrAba);
        QTRY_VERIFY_WITH_TIMEOUT(!Flujos().isEmpty(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(Flujos().isEmpty(), 5000);

        Graba(10);
        Sonido(*s, d.IdIzqDer);
        QTRY_VERIFY2_WITH_TIMEOUT(!Tramos().empty(), qPrintable(Describe()), 5000);
        QTest::qWait(200);
        CierraSonidos(*s);
        QTRY_VERIFY_WITH_TIMEOUT(Flujos().isEmpty(), 500);
        QTRY_VERIFY2_WITH_TIMEOUT(Callado(1, 0.5), qPrintable(Describe()), 5000);
        QVERIFY2(Tramos().size() == 1 && Tramos()[0].duracion < 1.0, qPrintable(Describe()));
    }
};

QTEST_MAIN(TstSonidoPulso)
#include "tst_sonido_pulso.moc"
