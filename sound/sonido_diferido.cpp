// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "sonido_diferido.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QTimer>

#include <functional>
#include <new>

namespace teselario {

namespace {

Q_LOGGING_CATEGORY(lcModulo, "teselario.sonido")
// Where the module came from, for the checks of an installed copy; quiet unless asked for.
Q_LOGGING_CATEGORY(lcOrigen, "teselario.sonido.modulo", QtWarningMsg)

// Counted from the board's first frame: long enough for the frames that follow it, short enough that no
// player clicks a tile before it.
constexpr int EsperaCargaMs = 150;

using Fabrica = DispositivoSonido* (*)();

// Calls `alPintar` once, when the object watched receives its first paint.
class VigiaPrimerCuadro final : public QObject {
public:
    VigiaPrimerCuadro(QObject& vigilado, QObject* padre, std::function<void()> alPintar)
        : QObject(padre), alPintar_(std::move(alPintar)) {
        vigilado.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            objeto->removeEventFilter(this);
            const auto alPintar = std::move(alPintar_);
            deleteLater();
            alPintar();
        }
        return false;
    }

private:
    std::function<void()> alPintar_;
};

} // namespace

SonidoDiferido::SonidoDiferido(const QString& carpetaModulo) : carpeta_(carpetaModulo) {}

SonidoDiferido::~SonidoDiferido() = default;

void SonidoDiferido::CargaTrasPrimerCuadro(QObject& ventana) {
    if (intentado_) return;
    new VigiaPrimerCuadro(ventana, &contexto_,
                          [this] { QTimer::singleShot(EsperaCargaMs, &contexto_, [this] { Carga(); }); });
}

void SonidoDiferido::CierraTodos() {
    archivos_.clear();
    reales_.clear();
    if (real_) real_->CierraTodos();
}

int16_t SonidoDiferido::Abre(const QString& archivo) {
    const QFileInfo info(archivo);
    if (!info.isFile() || !info.isReadable()) return 0;
    try {
        archivos_.push_back(archivo);
        if (real_) reales_.push_back(real_->Abre(archivo));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return static_cast<int16_t>(archivos_.size());
}

void SonidoDiferido::DetieneTodos() {
    if (real_) real_->DetieneTodos();
}

void SonidoDiferido::Reproduce(int16_t dispositivo) {
    Carga();
    if (!real_ || dispositivo < 1 || static_cast<size_t>(dispositivo) > reales_.size()) return;
    real_->Reproduce(reales_[static_cast<size_t>(dispositivo) - 1]);
}

void SonidoDiferido::Carga() {
    if (intentado_) return;
    intentado_ = true;
    QLibrary modulo(QDir(carpeta_).filePath(QStringLiteral("teselario_sonido")));
    auto fabrica = reinterpret_cast<Fabrica>(modulo.resolve("teselario_crea_sonido"));
    if (!fabrica) {
        qCInfo(lcModulo).noquote() << "Sin sonido:" << modulo.errorString();
        return;
    }
    // A module that finds no memory for its device gives none, and the game goes on in silence.
    std::unique_ptr<DispositivoSonido> real(fabrica());
    if (!real) {
        qCInfo(lcModulo) << "Sin sonido: no hay memoria suficiente para el dispositivo de sonido.";
        return;
    }
    qCInfo(lcOrigen).noquote() << "Módulo de sonido cargado:" << modulo.fileName();
    try {
        real->CierraTodos();
        std::vector<int16_t> reales;
        reales.reserve(archivos_.size());
        for (const QString& a : archivos_) reales.push_back(real->Abre(a));
        reales_ = std::move(reales);
    } catch (const std::bad_alloc&) {
        return;
    }
    real_ = std::move(real);
}

} // namespace teselario
