// The program's sound device: the audio libraries are loaded only once the board is on the screen, so
// the player sees the game sooner and a start without sound pays nothing for them.
#include "sonido.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QObject>
#include <QTimer>

#include <vector>

namespace teselario {

namespace {

Q_LOGGING_CATEGORY(lcModulo, "teselario.sonido")
// Where the module came from, for the checks of an installed copy; quiet unless asked for.
Q_LOGGING_CATEGORY(lcOrigen, "teselario.sonido.modulo", QtWarningMsg)

// Long enough for the first frame, short enough that no player clicks a tile before it.
constexpr int EsperaCargaMs = 150;

using Fabrica = DispositivoSonido* (*)();

class SonidoDiferido final : public DispositivoSonido {
public:
    explicit SonidoDiferido(const QString& carpeta) : carpeta_(carpeta) {
        QTimer::singleShot(EsperaCargaMs, &contexto_, [this] { Carga(); });
    }

    void CierraTodos() override {
        archivos_.clear();
        reales_.clear();
        if (real_) real_->CierraTodos();
    }

    // The file is opened for real when the module arrives; until then its place is kept. A file that isn't
    // there at all is known to be silent already.
    int16_t Abre(const QString& archivo) override {
        const QFileInfo info(archivo);
        if (!info.isFile() || !info.isReadable()) return 0;
        archivos_.push_back(archivo);
        if (real_) reales_.push_back(real_->Abre(archivo));
        return static_cast<int16_t>(archivos_.size());
    }

    void DetieneTodos() override {
        if (real_) real_->DetieneTodos();
    }

    void Reproduce(int16_t dispositivo) override {
        Carga();
        if (!real_ || dispositivo < 1 || static_cast<size_t>(dispositivo) > reales_.size()) return;
        real_->Reproduce(reales_[static_cast<size_t>(dispositivo) - 1]);
    }

private:
    void Carga() {
        if (intentado_) return;
        intentado_ = true;
        QLibrary modulo(QDir(carpeta_).filePath(QStringLiteral("teselario_sonido")));
        auto fabrica = reinterpret_cast<Fabrica>(modulo.resolve("teselario_crea_sonido"));
        if (!fabrica) {
            qCInfo(lcModulo).noquote() << "Sin sonido:" << modulo.errorString();
            return;
        }
        qCInfo(lcOrigen).noquote() << "Módulo de sonido cargado:" << modulo.fileName();
        real_.reset(fabrica());
        real_->CierraTodos();
        for (const QString& a : archivos_) reales_.push_back(real_->Abre(a));
    }

    QString carpeta_;
    QObject contexto_;
    bool intentado_ = false;
    std::vector<QString> archivos_;
    std::vector<int16_t> reales_;
    std::unique_ptr<DispositivoSonido> real_;
};

} // namespace

std::unique_ptr<DispositivoSonido> CreaSonidoReal(const QString& carpetaModulo) {
    return std::make_unique<SonidoDiferido>(carpetaModulo);
}

} // namespace teselario
