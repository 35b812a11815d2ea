// One best-time record: three fixed-width, space-filled fields, one byte a character (Windows-1252).
#pragma once

#include <array>

namespace teselario {

struct RegTiempo {
    std::array<char, 20> Nombre{};
    std::array<char, 8> Tiempo{};
    std::array<char, 5> Movim{};
};

using TablaMejores = std::array<RegTiempo, 10>;

} // namespace teselario
