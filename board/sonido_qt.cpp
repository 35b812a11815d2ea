// The sound device on Qt's audio output: each opened file becomes a sound played on the default output,
// and a machine without one plays nothing. The program loads it as a module once its window is up.
#include "sonido_qt.h"
#include "sonido_wav.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QTimer>

#include <atomic>
#include <limits>
#include <vector>

namespace teselario {

namespace {

Q_LOGGING_CATEGORY(lcSonido, "teselario.sonido")

// A stream closed as soon as its last bytes are handed over loses whatever the sound server still holds,
// which for a move's sound is most of it; the stream is closed once the sound has surely been heard.
constexpr int EsperaCierreMs = 1000;

// Qt's sound-server client reports a missing server by itself while the output is first looked up; our own
// single line says what it means for the game, so that report alone is dropped. Message handlers are one
// per process, hence the one piece of shared state here, used only during the look-up.
std::atomic<QtMessageHandler> manejadorPrevio{nullptr};

void CallaAvisoDelServidor(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    if (texto.startsWith(QLatin1String("PulseAudioService:"))) return;
    if (const QtMessageHandler previo = manejadorPrevio.load()) previo(tipo, contexto, texto);
}

QAudioDevice BuscaSalida() {
    manejadorPrevio = qInstallMessageHandler(CallaAvisoDelServidor);
    const QAudioDevice salida = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(manejadorPrevio.load());
    return salida;
}

class SonidoReal final : public DispositivoSonido {
public:
    ~SonidoReal() override { CierraTodos(); }

    void CierraTodos() override {
        DetieneTodos();
        // Deleting an output runs the event loop inside Qt's sound-server client; it is already stopped,
        // so it can just as well go when the event loop next turns.
        for (auto& e : efectos)
            if (e->salida) e->salida->deleteLater();
        efectos.clear();
    }

    int16_t Abre(const QString& archivo) override {
        SonidoLeido leido = LeeWav(archivo);
        if (!leido.Valido()) {
            qCInfo(lcSonido).noquote() << "Sin sonido de" << archivo + QLatin1String(":") << leido.motivo;
            return 0;
        }
        if (efectos.size() >= static_cast<size_t>(std::numeric_limits<int16_t>::max())) return 0;
        auto e = std::make_unique<Efecto>();
        e->sonido = std::move(leido);
        e->lector.setBuffer(&e->sonido.muestras);
        e->lector.open(QIODevice::ReadOnly);
        e->cierre.setSingleShot(true);
        e->cierre.setInterval(EsperaCierreMs);
        efectos.push_back(std::move(e));
        return static_cast<int16_t>(efectos.size());
    }

    void DetieneTodos() override {
        for (auto& e : efectos) {
            e->cierre.stop();
            if (e->salida) e->salida->stop();
        }
    }

    void Reproduce(int16_t dispositivo) override {
        if (dispositivo < 1 || static_cast<size_t>(dispositivo) > efectos.size()) return;
        Efecto& e = *efectos[static_cast<size_t>(dispositivo) - 1];
        if (!e.salida && !CreaSalida(e)) return;
        e.cierre.stop();
        e.salida->stop();
        e.lector.seek(0);
        e.salida->start(&e.lector);
    }

private:
    struct Efecto {
        SonidoLeido sonido;
        QBuffer lector;
        QAudioSink* salida = nullptr; // made at its first play, so the start-up opens no stream
        QTimer cierre;
    };

    // The output is looked up at the first play, not at start-up: the start pays nothing for sound, and a
    // player who turns sound off never touches the sound server.
    bool CreaSalida(Efecto& e) {
        if (!buscada) {
            buscada = true;
            salida = BuscaSalida();
            if (salida.isNull())
                qCInfo(lcSonido) << "No hay salida de sonido: las fichas se moverán en silencio.";
        }
        if (salida.isNull()) return false;
        e.salida = new QAudioSink(salida, e.sonido.formato);
        // The timer is the context, so nothing reaches an effect that has been closed.
        QObject::connect(e.salida, &QAudioSink::stateChanged, &e.cierre, [&e](QAudio::State estado) {
            if (estado == QAudio::IdleState && e.lector.atEnd()) e.cierre.start();
        });
        QObject::connect(&e.cierre, &QTimer::timeout, &e.cierre, [&e] {
            if (e.lector.atEnd()) e.salida->stop();
        });
        return true;
    }

    std::vector<std::unique_ptr<Efecto>> efectos;
    bool buscada = false;
    QAudioDevice salida;
};

} // namespace

std::unique_ptr<DispositivoSonido> CreaSonidoQt() {
    return std::make_unique<SonidoReal>();
}

} // namespace teselario

extern "C" Q_DECL_EXPORT teselario::DispositivoSonido* teselario_crea_sonido() {
    return teselario::CreaSonidoQt().release();
}
