#include "sonido.h"

namespace teselario {

namespace {
class SinSonido : public DispositivoSonido {
public:
    void CierraTodos() override {}
    int16_t Abre(const QString&) override { return 0; }
    void DetieneTodos() override {}
    void Reproduce(int16_t) override {}
};
} // namespace

std::unique_ptr<DispositivoSonido> CreaSonidoReal() { return std::make_unique<SinSonido>(); }

void PreparaSonidos(Definiciones&, DispositivoSonido&) {}
void Sonido(DispositivoSonido&, int16_t) {}
void CierraSonidos(DispositivoSonido&) {}

} // namespace teselario
