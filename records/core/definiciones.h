// The game's shared state: one object owned by the application and handed to whoever needs it.
#pragma once

#include "reg_tiempo.h"
#include "rompecabezas.h"

#include <cstdint>
#include <string>

namespace teselario {

struct Definiciones : Rompecabezas {
    int16_t VelAnimacion = 2;
    std::string NombreImagen = "default"; // UTF-8
    double TiempoJuego = 0.0;
    bool Terminado = false;
    // The move counter lives here rather than only in its label, so closing the clock window keeps it.
    long Movimientos = 0;
    TablaMejores Mejores{};
    int16_t IdIzqDer = 0;
    int16_t IdDerIzq = 0;
    int16_t IdArrAba = 0;
    int16_t IdAbaArr = 0;
    // Folder of the data files (default.tlr, the sounds), UTF-8: the executable's own in the build tree
    // or an unpacked copy, share/teselario once installed.
    std::string DirectorioPrograma;
    // Installed, the best-times files always live in the player's data folder.
    bool Instalado = false;
};

} // namespace teselario
