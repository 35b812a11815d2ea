// The sound device on Qt's audio output: each opened file becomes a sound played on the default output,
// and a machine without one plays nothing. The program loads it as a module once its window is up.
#include "sonido_qt.h"
#include "sonido_wav.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QTimer>

#include <atomic>
#include <limits>
#include <vector>

namespace teselario {

namespace {

Q_LOGGING_CATEGORY(lcSonido, "teselario.sonido")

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

// Each play gets a stream of its own: an output stopped, rewound and started again falls into endless
// underruns after a few plays on Qt's sound-server client, and its direction goes silent for the rest of
// the game. An open output also wakes the program fifty times a second to feed it, so a stream lives only
// while its sound is heard: the next play cuts it off, or it closes once its sound has played out.
//
// A sound server mixes ahead of the clock, as far as the lowest latency any of its clients asks for: a
// desktop's volume meter or a recorder that asks for none keeps the sink up to two seconds ahead. A new
// stream's sound is moved up to the clock by taking back what was mixed ahead, but a sink may take back
// no more than the lowest latency its open streams ask for: a stream asking for less than the sink runs
// at lands its sound seconds late, and the next play, closing it, takes it back unheard. So a stream asks
// for more latency than any sink runs at, and never narrows the sink's reach. Closing a stream takes back
// what was mixed ahead too, and the samples of a stream that come in after such a take-back go unheard on
// a sink that far ahead: a sound cut off stops once the next one's samples have been handed over.
class SonidoReal final : public DispositivoSonido {
public:
    SonidoReal() {
        cierre_.setSingleShot(true);
        QObject::connect(&cierre_, &QTimer::timeout, &cierre_, [this] { CierraSiTermino(); });
        corte_.setSingleShot(true);
        QObject::connect(&corte_, &QTimer::timeout, &corte_, [this] { CortaAnteriores(); });
    }
    ~SonidoReal() override { CierraTodos(); }

    void CierraTodos() override {
        DetieneTodos();
        CortaAnteriores();
        for (QAudioSink* s : retirados_) s->deleteLater();
        retirados_.clear();
        sonidos_.clear();
    }

    int16_t Abre(const QString& archivo) override {
        SonidoLeido leido = LeeWav(archivo);
        if (!leido.Valido()) {
            qCInfo(lcSonido).noquote() << "Sin sonido de" << archivo + QLatin1String(":") << leido.motivo;
            return 0;
        }
        if (sonidos_.size() >= static_cast<size_t>(std::numeric_limits<int16_t>::max())) return 0;
        sonidos_.push_back(std::move(leido));
        return static_cast<int16_t>(sonidos_.size());
    }

    void DetieneTodos() override {
        cierre_.stop();
        // Deleting an output runs the event loop inside Qt's sound-server client, user input and all, so an
        // output goes only when the event loop next turns, and only from here: a play or the shut-down,
        // never the frame loop of a slide, where clicks must wait for the move's end.
        for (QAudioSink* s : retirados_) s->deleteLater();
        retirados_.clear();
        if (!sonando_) return;
        // Cut off once a play that follows has handed its samples over, or as soon as the event loop turns
        // when none does.
        cortados_.push_back(sonando_);
        sonando_ = nullptr;
        lector_ = nullptr;
        corte_.start(0);
    }

    void Reproduce(int16_t dispositivo) override {
        if (dispositivo < 1 || static_cast<size_t>(dispositivo) > sonidos_.size()) return;
        const SonidoLeido& sonido = sonidos_[static_cast<size_t>(dispositivo) - 1];
        DetieneTodos();
        if (!HaySalida()) return;
        auto* salida = new QAudioSink(salida_, sonido.formato);
        salida->setBufferSize(sonido.formato.bytesForDuration(BufferMs * 1000));
        // The buffer shares the samples read at the open; nothing is copied per play.
        lector_ = new QBuffer(salida);
        lector_->setData(sonido.muestras);
        lector_->open(QIODevice::ReadOnly);
        salida->start(lector_);
        if (salida->state() == QAudio::StoppedState) {
            // The server refused the stream; this move is silent, the next one asks again.
            salida->deleteLater();
            lector_ = nullptr;
            return;
        }
        // Qt hands the samples over from a timer of its own, a period after the start, and says its source
        // is done once it has read the last of them; a sound too long to go in one go waits no longer than
        // PlazoCorteMs for the sounds it cuts off to stop.
        if (!cortados_.empty()) {
            corte_.start(static_cast<int>(PlazoCorteMs));
            QObject::connect(salida, &QAudioSink::stateChanged, &corte_, [this](QAudio::State estado) {
                if (estado == QAudio::IdleState && !cortados_.empty()) corte_.start(0);
            });
        }
        sonando_ = salida;
        duracionMs_ = sonido.formato.durationForBytes(static_cast<qint32>(sonido.muestras.size())) / 1000;
        desde_.start();
        cierre_.start(static_cast<int>(duracionMs_ + MargenCierreMs));
    }

private:
    // The output is looked up at the first play, not at start-up: the start pays nothing for sound, and a
    // player who turns sound off never touches the sound server.
    bool HaySalida() {
        if (!buscada_) {
            buscada_ = true;
            salida_ = BuscaSalida();
            if (salida_.isNull())
                qCInfo(lcSonido) << "No hay salida de sonido: las fichas se moverán en silencio.";
        }
        return !salida_.isNull();
    }

    // Stopping closes the stream at once, which is what cuts the sound off; the outputs wait for the next
    // play, or the shut-down, to be deleted.
    void CortaAnteriores() {
        corte_.stop();
        for (QAudioSink* s : cortados_) {
            s->stop();
            retirados_.push_back(s);
        }
        cortados_.clear();
    }

    // A stream closed as soon as its last bytes are handed over loses whatever the sound server still holds;
    // it closes once the sound has had its whole length and a margin to be heard. One the server has not
    // drained by then (a machine under load) is given more time, but never holds its stream for good.
    void CierraSiTermino() {
        if (!sonando_) return;
        const qint64 pasado = desde_.elapsed();
        if (lector_->atEnd() || pasado >= duracionMs_ + PlazoMaximoMs) {
            // Closed now, which gives the stream back and ends the wake-ups; the output itself waits for the
            // next play to be deleted, as this may run inside a slide.
            sonando_->stop();
            retirados_.push_back(sonando_);
            sonando_ = nullptr;
            lector_ = nullptr;
            return;
        }
        cierre_.start(static_cast<int>(MargenCierreMs));
    }

    // Each stream's buffer. The server asks the sink for about half of it as latency, and Qt, lowering the
    // stream's start-up threshold, hands back what was left, which is halved again: 8 s asks for 4, then
    // for 3, both past the two seconds a PulseAudio sink mixes ahead at most.
    static constexpr qint64 BufferMs = 8000;
    static constexpr qint64 MargenCierreMs = 2500;
    static constexpr qint64 PlazoMaximoMs = 10'000;
    static constexpr qint64 PlazoCorteMs = 100;

    std::vector<SonidoLeido> sonidos_;
    bool buscada_ = false;
    QAudioDevice salida_;
    QAudioSink* sonando_ = nullptr;      // the stream of the sound being heard, if any
    QBuffer* lector_ = nullptr;          // its source, owned by it
    std::vector<QAudioSink*> cortados_;  // cut off, stopped once the next play has handed its samples over
    std::vector<QAudioSink*> retirados_; // stopped, deleted at the next play
    qint64 duracionMs_ = 0;
    QElapsedTimer desde_;
    QTimer cierre_;
    QTimer corte_;
};

} // namespace

std::unique_ptr<DispositivoSonido> CreaSonidoQt() {
    return std::make_unique<SonidoReal>();
}

} // namespace teselario

extern "C" Q_DECL_EXPORT teselario::DispositivoSonido* teselario_crea_sonido() {
    return teselario::CreaSonidoQt().release();
}
