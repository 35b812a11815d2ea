// Reading a wave file into samples the audio output plays as they stand, or the reason it can't be played.
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QString>

namespace teselario {

struct SonidoLeido {
    QAudioFormat formato;
    QByteArray muestras; // whole frames in formato
    QString motivo;      // empty when the sound was read; a Spanish sentence otherwise
    bool Valido() const { return motivo.isEmpty(); }
};

// A move's sound lasts a fraction of a second; a file this large is not one, and reading it would hold up
// the start.
constexpr qint64 TamanoMaximoSonido = 8LL * 1024 * 1024;

SonidoLeido DecodificaWav(const QByteArray& contenido);
SonidoLeido LeeWav(const QString& ruta);

} // namespace teselario
