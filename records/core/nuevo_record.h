// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The end of a solved game for the records: whether its time enters the picture's table, the player's
// name, and the table stored with it.
#pragma once

#include "archivo_tiempos.h"
#include "clasificacion.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace teselario {

// Which table: the picture's, where the program keeps its best-times files.
struct TablaDeImagen {
    std::string dirPrograma;
    bool instalado = false;
    std::string nombreImagen;
};

enum class FinRecord {
    NoEntra,   // no slot is worse: nothing asked, nothing written
    Entra,     // EvaluaRecord only: the time enters and the table can take it; the name is to be asked
    Guardado,  // the record is in the file
    YaNoEntra, // it qualified, but the table read after the name no longer had room for it
    Fallo,     // the file could not be read or written: `archivo` says which and why
};

struct ResultadoRecord {
    FinRecord fin = FinRecord::NoEntra;
    ResultadoTiempos archivo;
    // The failure may have cost the player a place: the table could not be read at all, or the time had
    // earned a place that could not be stored.
    bool recordPerdido = false;
    int16_t lugar = FueraDeTabla;
};

// Asks the player's name, UTF-8; called only for a time that enters the table.
using PreguntaNombre = std::function<std::string()>;

// The first half of a record: reads the table and ranks eltiempo. Entra only when the time enters and
// the table can be written, so that no name is asked for a record that could not be kept.
ResultadoRecord EvaluaRecord(const TablaDeImagen& tabla, std::string_view eltiempo, TablaMejores& mejores);

// The second half: reads the table again, inserts the record and writes it, as one step that no other
// copy of the game can split: a copy that saved meanwhile is ranked against, not overwritten. mejores
// ends as the table last read, with the record in it when it entered. A failure leaves the file as it
// was, and the same record can be offered again.
ResultadoRecord GuardaRecord(const TablaDeImagen& tabla, const RegTiempo& nuevo, std::string_view eltiempo,
                             TablaMejores& mejores, std::chrono::milliseconds espera = EsperaArchivoOcupado);

// Both halves, the name asked between them.
ResultadoRecord RegistraRecord(const TablaDeImagen& tabla, std::string_view eltiempo, long movimientos,
                               TablaMejores& mejores, const PreguntaNombre& preguntaNombre,
                               std::chrono::milliseconds espera = EsperaArchivoOcupado);

// The table for the best-times window: read, completed if short.
ResultadoTiempos CargaTiempos(const TablaDeImagen& tabla, TablaMejores& mejores);

} // namespace teselario
