// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The sound device as a client of the sound server: each opened file is a device with a stream of its own
// while it sounds, the samples handed straight to the server.
//
// The server is reached from a thread of the client library's own, so the board's thread only ever takes
// a lock for as long as it takes to queue a command: a play never waits for the server. That thread sleeps
// on the server's socket alone once nothing sounds, and no stream stays open: nothing wakes it up.
#include "sonido_pulso.h"
#include "sonido_wav.h"

#include <QLoggingCategory>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace teselario {

namespace {

Q_LOGGING_CATEGORY(lcSonido, "teselario.sonido")

// What a stream keeps with the server, and about what it asks of the sink: more than any sink mixes ahead.
constexpr pa_usec_t LatenciaUs = 4 * PA_USEC_PER_SEC;
// A stream is closed this long after the server has heard its last sample, beyond what the server still
// held then: the server's own reckoning of what it holds may be off by a little.
constexpr pa_usec_t MargenCierreUs = 150 * PA_USEC_PER_MSEC;
// A stream the server never reports as played out still closes this long after its sound's end.
constexpr pa_usec_t PlazoMaximoUs = 10 * PA_USEC_PER_SEC;
// A server that could not be reached, or went away, is asked again at a play no sooner than this.
constexpr pa_usec_t EsperaReintentoUs = 3 * PA_USEC_PER_SEC;
// A server that has not answered a connection or a new stream in this long has stopped (a stopped or
// hung process): a sound that late is no use to the move that asked for it, and the client library
// would wait 30 s before it gave up.
constexpr pa_usec_t PlazoRespuestaUs = 2 * PA_USEC_PER_SEC;

pa_sample_format_t FormatoDelServidor(TipoMuestra tipo) {
    switch (tipo) {
    case TipoMuestra::U8:
        return PA_SAMPLE_U8;
    case TipoMuestra::S16:
        return PA_SAMPLE_S16LE;
    case TipoMuestra::S32:
        return PA_SAMPLE_S32LE;
    case TipoMuestra::F32:
        return PA_SAMPLE_FLOAT32LE;
    }
    return PA_SAMPLE_INVALID;
}

// The client library's lock, held from here to the end of the scope.
class Cerrojo {
public:
    explicit Cerrojo(pa_threaded_mainloop* bucle) : bucle_(bucle) {
        if (bucle_) pa_threaded_mainloop_lock(bucle_);
    }
    ~Cerrojo() {
        if (bucle_) pa_threaded_mainloop_unlock(bucle_);
    }
    Cerrojo(const Cerrojo&) = delete;
    Cerrojo& operator=(const Cerrojo&) = delete;

private:
    pa_threaded_mainloop* bucle_;
};

class SonidoPulso;

// One opened file: its samples and, while they sound or have only just sounded, the stream that plays them.
// Everything but the samples is touched under the library's lock only, by the board's thread or the
// library's.
struct Dispositivo {
    SonidoPulso* dueno = nullptr;
    SonidoLeido sonido;
    pa_sample_spec formato{};
    pa_channel_map canales{};
    pa_stream* flujo = nullptr;
    bool sonando = false; // a play whose samples have not all been heard yet
    size_t enviado = 0;   // bytes of this play handed to the server
    uint64_t jugada = 0;  // counts the plays, so that an answer about an earlier one is known for what it is
    uint64_t jugadaMedida = 0;
    pa_operation* medicion = nullptr; // the question whether the server has played everything
    pa_usec_t oidoHasta = 0;          // when the last sample the server has mixed will have been heard
    pa_time_event* cierre = nullptr;
    pa_time_event* plazo = nullptr; // the stream asked for and not made yet
};

class SonidoPulso final : public DispositivoSonido {
public:
    ~SonidoPulso() override {
        if (!bucle_) return;
        {
            Cerrojo cerrojo(bucle_);
            Desconecta();
        }
        pa_threaded_mainloop_stop(bucle_);
        pa_threaded_mainloop_free(bucle_);
    }

    void CierraTodos() override {
        Cerrojo cerrojo(bucle_);
        // Closing a stream cuts off its sound at once.
        for (auto& d : dispositivos_) CierraFlujo(*d);
        dispositivos_.clear();
    }

    int16_t Abre(const QString& archivo) override {
        try {
            auto d = std::make_unique<Dispositivo>();
            d->dueno = this;
            d->sonido = LeeWav(archivo);
            if (!d->sonido.Valido()) {
                qCInfo(lcSonido).noquote()
                    << "Sin sonido de" << archivo + QLatin1String(":") << d->sonido.motivo;
                return 0;
            }
            const FormatoSonido& f = d->sonido.formato;
            d->formato.format = FormatoDelServidor(f.tipo);
            d->formato.rate = static_cast<uint32_t>(f.muestreo);
            d->formato.channels = static_cast<uint8_t>(f.canales);
            // The channels in the order a wave file gives them.
            if (!pa_sample_spec_valid(&d->formato) ||
                !pa_channel_map_init_auto(&d->canales, d->formato.channels, PA_CHANNEL_MAP_WAVEEX)) {
                qCInfo(lcSonido).noquote() << "Sin sonido de" << archivo + QLatin1String(":")
                                           << "el servidor de sonido no reproduce ese formato.";
                return 0;
            }
            Cerrojo cerrojo(bucle_);
            if (dispositivos_.size() >= static_cast<size_t>(std::numeric_limits<int16_t>::max())) return 0;
            dispositivos_.push_back(std::move(d));
            return static_cast<int16_t>(dispositivos_.size());
        } catch (const std::bad_alloc&) {
            // No memory for this sound: its direction is silent, the game goes on.
            return 0;
        }
    }

    void Reproduce(int16_t id) override {
        const bool hay = id >= 1 && static_cast<size_t>(id) <= dispositivos_.size();
        if (hay && !Conecta()) return; // a device with no server has nothing sounding to cut either
        Cerrojo cerrojo(bucle_);
        // At most one sound at a time: the tile's sound cuts off the one before, its own included, so the
        // same sound again starts from its beginning.
        for (auto& d : dispositivos_) Corta(*d);
        if (!hay) return;
        Dispositivo& d = *dispositivos_[static_cast<size_t>(id) - 1];
        d.sonando = true;
        d.enviado = 0;
        ++d.jugada;
        // Closed in the end even if the server never says it has played it all.
        ProgramaCierre(d, static_cast<pa_usec_t>(d.sonido.formato.Microsegundos(d.sonido.muestras.size())) +
                              PlazoMaximoUs);
        if (pa_context_get_state(contexto_) != PA_CONTEXT_READY) return; // played once the server answers
        if (!d.flujo)
            AbreFlujo(d);
        else if (pa_stream_get_state(d.flujo) == PA_STREAM_READY)
            Empieza(d);
        // A stream still being set up starts its play once the server has it ready.
    }

private:
    // The thread and the connection are made at the first play, not when the sounds are opened: a player
    // who turns sound off never reaches the sound server. A connection being made counts as there.
    bool Conecta() {
        if (sinSalida_) return false;
        if (!bucle_) {
            bucle_ = pa_threaded_mainloop_new();
            if (!bucle_) return SinSalida();
            pa_threaded_mainloop_set_name(bucle_, "teselario-sonido");
            if (pa_threaded_mainloop_start(bucle_) < 0) {
                // A machine short of memory may not start another thread.
                pa_threaded_mainloop_free(bucle_);
                bucle_ = nullptr;
                return SinSalida();
            }
        }
        Cerrojo cerrojo(bucle_);
        if (contexto_ && PA_CONTEXT_IS_GOOD(pa_context_get_state(contexto_))) return true;
        if (fallo_ != 0 && pa_rtclock_now() - fallo_ < EsperaReintentoUs) return false;
        SueltaContexto();
        pa_proplist* propiedades = pa_proplist_new();
        pa_proplist_sets(propiedades, PA_PROP_APPLICATION_NAME, "Teselario");
        pa_proplist_sets(propiedades, PA_PROP_APPLICATION_ICON_NAME, "teselario");
        contexto_ =
            pa_context_new_with_proplist(pa_threaded_mainloop_get_api(bucle_), "Teselario", propiedades);
        pa_proplist_free(propiedades);
        if (!contexto_) {
            // No memory for the connection's buffers.
            Perdido();
            return false;
        }
        pa_context_set_state_callback(contexto_, &SonidoPulso::CambiaContexto, this);
        // Never starts a sound server of its own: a game finds the desktop's, or plays in silence.
        if (pa_context_connect(contexto_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            Perdido();
            return false;
        }
        plazoConexion_ = pa_context_rttime_new(contexto_, pa_rtclock_now() + PlazoRespuestaUs,
                                               &SonidoPulso::SinRespuesta, this);
        return true;
    }

    bool SinSalida() {
        sinSalida_ = true;
        Avisa();
        return false;
    }

    void Avisa() {
        if (avisado_) return;
        avisado_ = true;
        qCInfo(lcSonido) << "No hay salida de sonido: las fichas se moverán en silencio.";
    }

    // The connection failed or ended: every stream went with it.
    void Perdido() {
        fallo_ = pa_rtclock_now();
        for (auto& d : dispositivos_) {
            d->sonando = false;
            SueltaFlujo(*d);
        }
        LiberaTemporizador(plazoConexion_);
        Avisa();
    }

    // Gives up the connection. The server drops every stream it holds for it once it reads the close,
    // even those asked for when it had stopped answering, which it may make only when it answers again.
    void Desconecta() {
        for (auto& d : dispositivos_) {
            d->sonando = false;
            SueltaFlujo(*d);
        }
        LiberaTemporizador(plazoConexion_);
        if (!contexto_) return;
        pa_context_set_state_callback(contexto_, nullptr, nullptr);
        pa_context_disconnect(contexto_);
        SueltaContexto();
    }

    void SueltaContexto() {
        if (!contexto_) return;
        pa_context_set_state_callback(contexto_, nullptr, nullptr);
        pa_context_unref(contexto_);
        contexto_ = nullptr;
    }

    // A timer that has fired is still the device's to free, which it does with the rest.
    static void SinRespuesta(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* datos) {
        auto* self = static_cast<SonidoPulso*>(datos);
        self->Desconecta();
        self->fallo_ = pa_rtclock_now();
        if (!self->avisadoRespuesta_) {
            self->avisadoRespuesta_ = true;
            qCInfo(lcSonido) << "El servidor de sonido no responde: las fichas se moverán en silencio hasta "
                                "que responda.";
        }
    }

    static void CambiaContexto(pa_context* c, void* datos) {
        auto* self = static_cast<SonidoPulso*>(datos);
        switch (pa_context_get_state(c)) {
        case PA_CONTEXT_READY:
            self->LiberaTemporizador(self->plazoConexion_);
            for (auto& d : self->dispositivos_)
                if (d->sonando && !d->flujo) self->AbreFlujo(*d);
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            self->Perdido();
            break;
        default:
            break;
        }
    }

    void AbreFlujo(Dispositivo& d) {
        pa_proplist* propiedades = pa_proplist_new();
        pa_proplist_sets(propiedades, PA_PROP_MEDIA_ROLE, "game");
        d.flujo = pa_stream_new_with_proplist(contexto_, "Teselario", &d.formato, &d.canales, propiedades);
        pa_proplist_free(propiedades);
        if (!d.flujo) {
            d.sonando = false;
            return;
        }
        pa_stream_set_state_callback(d.flujo, &SonidoPulso::CambiaFlujo, &d);
        pa_stream_set_write_callback(d.flujo, &SonidoPulso::PideMuestras, &d);
        pa_stream_set_underflow_callback(d.flujo, &SonidoPulso::SeVacio, &d);
        // A stream asks the sink for the latency its buffer makes, and a sink may reach back to put a new
        // sound in at once no further than the lowest latency its streams ask for: a buffer shorter than
        // what the sink mixes ahead (seconds, while a desktop's volume meter listens) lands the sound that
        // late. So the buffer is longer than any sink's reach. Prebuffering, left as the server sets it,
        // holds a stream that has played out where it is, waking nobody, until its next play starts it.
        pa_buffer_attr atributos;
        atributos.maxlength = static_cast<uint32_t>(-1);
        atributos.tlength = static_cast<uint32_t>(pa_usec_to_bytes(LatenciaUs, &d.formato));
        atributos.prebuf = static_cast<uint32_t>(-1);
        atributos.minreq = static_cast<uint32_t>(-1);
        atributos.fragsize = static_cast<uint32_t>(-1);
        if (pa_stream_connect_playback(d.flujo, nullptr, &atributos, PA_STREAM_NOFLAGS, nullptr, nullptr) <
            0) {
            SueltaFlujo(d);
            d.sonando = false;
            return;
        }
        d.plazo = pa_context_rttime_new(contexto_, pa_rtclock_now() + PlazoRespuestaUs,
                                        &SonidoPulso::SinRespuesta, this);
    }

    static void CambiaFlujo(pa_stream* s, void* datos) {
        auto& d = *static_cast<Dispositivo*>(datos);
        switch (pa_stream_get_state(s)) {
        case PA_STREAM_READY:
            d.dueno->LiberaTemporizador(d.plazo);
            if (d.sonando)
                d.dueno->Empieza(d);
            else
                d.dueno->CierraFlujo(d); // cut off before it was ready
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            d.sonando = false;
            d.dueno->SueltaFlujo(d);
            break;
        default:
            break;
        }
    }

    // A play's first samples go in one go, as many as the server keeps for a stream, and the stream is
    // started by hand: a sound shorter than the server's prebuffer would otherwise wait for more.
    void Empieza(Dispositivo& d) {
        const pa_buffer_attr* atributos = pa_stream_get_buffer_attr(d.flujo);
        size_t cuanto = pa_stream_writable_size(d.flujo);
        if (cuanto == static_cast<size_t>(-1)) cuanto = 0;
        if (atributos) cuanto = std::max<size_t>(cuanto, atributos->tlength);
        Envia(d, std::max<size_t>(cuanto, 1));
        if (pa_operation* o = pa_stream_trigger(d.flujo, nullptr, nullptr)) pa_operation_unref(o);
    }

    void Envia(Dispositivo& d, size_t cuanto) {
        const size_t total = static_cast<size_t>(d.sonido.muestras.size());
        const size_t n = std::min(total - d.enviado, cuanto);
        if (n == 0) return;
        // The library copies the samples into its own blocks; the opened sound stays as it was read.
        if (pa_stream_write(d.flujo, d.sonido.muestras.constData() + d.enviado, n, nullptr, 0,
                            PA_SEEK_RELATIVE) < 0)
            return;
        d.enviado += n;
    }

    static void PideMuestras(pa_stream*, size_t cuanto, void* datos) {
        auto& d = *static_cast<Dispositivo*>(datos);
        if (d.sonando) d.dueno->Envia(d, cuanto);
    }

    // The server has run out of this stream's samples. If that is the end of the play, every sample has
    // been mixed, and is heard within as long as the server then holds; an answer that comes after the
    // stream was played again is told apart by the play it was asked about.
    static void SeVacio(pa_stream* s, void* datos) {
        auto& d = *static_cast<Dispositivo*>(datos);
        if (d.sonando && d.enviado < static_cast<size_t>(d.sonido.muestras.size())) return; // a late client
        if (d.medicion) {
            pa_operation_cancel(d.medicion);
            pa_operation_unref(d.medicion);
        }
        d.jugadaMedida = d.jugada;
        d.medicion = pa_stream_update_timing_info(s, &SonidoPulso::Medido, &d);
    }

    // What the server still holds of the stream: the answer closes it once that has been heard.
    static void Medido(pa_stream* s, int exito, void* datos) {
        auto& d = *static_cast<Dispositivo*>(datos);
        if (d.medicion) {
            pa_operation_unref(d.medicion);
            d.medicion = nullptr;
        }
        if (d.jugadaMedida != d.jugada) return;
        const pa_timing_info* t = exito ? pa_stream_get_timing_info(s) : nullptr;
        if (!t) {
            d.dueno->ProgramaCierre(d, PlazoMaximoUs);
            return;
        }
        // What the server still holds of this play: nothing when it has played out, a little on a server
        // that reports running short before it runs dry, the whole sound when the emptiness it reported
        // came before the play's samples arrived.
        const int64_t queda = std::max<int64_t>(0, t->write_index - t->read_index);
        if (queda == 0) {
            // Mixed whole: what the stream holds now is only being heard.
            d.sonando = false;
            d.enviado = 0;
        }
        const pa_usec_t hastaOido = pa_bytes_to_usec(static_cast<uint64_t>(queda), &d.formato) + t->sink_usec;
        d.oidoHasta = pa_rtclock_now() + hastaOido;
        d.dueno->ProgramaCierre(d, hastaOido + MargenCierreUs);
    }

    // Silences the device at once. A flush would drop only what the sink has not mixed yet, and a sink
    // that mixes far ahead of its clock (as it does for this stream's long buffer when no other client
    // asks for less) has taken a short sound whole at once: only closing the stream takes it out of the
    // mix. A stream that has sounded and been heard stays for a next play; a cut one comes anew with it.
    void Corta(Dispositivo& d) {
        const bool suena = d.enviado > 0 || pa_rtclock_now() < d.oidoHasta;
        d.sonando = false;
        d.enviado = 0;
        // One still being made is closed once it is ready: the server may not know of it yet.
        if (d.flujo && suena && pa_stream_get_state(d.flujo) == PA_STREAM_READY) CierraFlujo(d);
    }

    void ProgramaCierre(Dispositivo& d, pa_usec_t dentroDe) {
        if (!contexto_) return;
        LiberaTemporizador(d.cierre);
        d.cierre = pa_context_rttime_new(contexto_, pa_rtclock_now() + dentroDe, &SonidoPulso::Cierra, &d);
    }

    static void Cierra(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* datos) {
        auto& d = *static_cast<Dispositivo*>(datos);
        d.sonando = false;
        d.dueno->CierraFlujo(d);
    }

    void LiberaTemporizador(pa_time_event*& e) {
        if (!e) return;
        pa_threaded_mainloop_get_api(bucle_)->time_free(e);
        e = nullptr;
    }

    // Gives the stream back to the server. One the server has not made yet can't be taken back on its
    // own: the library would forget it while the server, answering late, made it and kept it for good. The
    // connection goes instead, and takes it along.
    void CierraFlujo(Dispositivo& d) {
        if (!d.flujo) {
            SueltaFlujo(d);
            return;
        }
        switch (pa_stream_get_state(d.flujo)) {
        case PA_STREAM_READY:
            pa_stream_disconnect(d.flujo);
            SueltaFlujo(d);
            break;
        case PA_STREAM_CREATING:
            Desconecta();
            break;
        default:
            SueltaFlujo(d);
            break;
        }
    }

    // Forgets the stream on this side; its callbacks, its pending question and its timers go first, so
    // nothing of it comes back to a device that may be gone.
    void SueltaFlujo(Dispositivo& d) {
        LiberaTemporizador(d.cierre);
        LiberaTemporizador(d.plazo);
        if (d.medicion) {
            pa_operation_cancel(d.medicion);
            pa_operation_unref(d.medicion);
            d.medicion = nullptr;
        }
        d.enviado = 0;
        d.oidoHasta = 0;
        if (!d.flujo) return;
        pa_stream_set_state_callback(d.flujo, nullptr, nullptr);
        pa_stream_set_write_callback(d.flujo, nullptr, nullptr);
        pa_stream_set_underflow_callback(d.flujo, nullptr, nullptr);
        pa_stream_unref(d.flujo);
        d.flujo = nullptr;
    }

    pa_threaded_mainloop* bucle_ = nullptr;
    pa_context* contexto_ = nullptr;
    pa_time_event* plazoConexion_ = nullptr; // the connection asked for and not made yet
    bool sinSalida_ = false;                 // no thread could be had: silent for the rest of the game
    bool avisado_ = false;
    bool avisadoRespuesta_ = false;
    pa_usec_t fallo_ = 0;
    std::vector<std::unique_ptr<Dispositivo>> dispositivos_;
};

} // namespace

std::unique_ptr<DispositivoSonido> CreaSonidoPulso() {
    return std::make_unique<SonidoPulso>();
}

} // namespace teselario
