#include "registra_tiempos.h"

namespace teselario {

void RegistraTiempos(QWidget*, Definiciones&, Avisos&, const std::string&) {}
void MuestraMejores(QWidget*, Definiciones&, Avisos&) {}

} // namespace teselario
