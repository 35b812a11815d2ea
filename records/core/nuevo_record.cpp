// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "nuevo_record.h"

#include "carpetas.h"

namespace teselario {

ResultadoTiempos CargaTiempos(const TablaDeImagen& tabla, TablaMejores& mejores) {
    const LugarTiempos lugar = UbicaTiempos(tabla.dirPrograma, tabla.instalado, tabla.nombreImagen);
    return CargaTiempos(lugar.lectura, lugar.escritura, tabla.nombreImagen, mejores);
}

ResultadoRecord EvaluaRecord(const TablaDeImagen& tabla, std::string_view eltiempo, TablaMejores& mejores) {
    ResultadoRecord r;
    r.archivo = CargaTiempos(tabla, mejores);
    // Another copy busy with the file only kept this one from completing it: the table was read, and the
    // record's own write completes it.
    const bool ocupado = r.archivo.motivo == Motivo::Ocupado && r.archivo.tablaLeida;
    if (!r.archivo.Correcto() && !ocupado) {
        // A file that can't be completed can't take the record either; say so if it was one. One that
        // can't be read at all may well have held a place for this game, and the player must not think
        // it was kept.
        r.fin = FinRecord::Fallo;
        r.recordPerdido = !r.archivo.tablaLeida || BuscaLugar(mejores, eltiempo) != FueraDeTabla;
        return r;
    }
    r.archivo = {};
    if (BuscaLugar(mejores, eltiempo) == FueraDeTabla) return r;
    const LugarTiempos lugar = UbicaTiempos(tabla.dirPrograma, tabla.instalado, tabla.nombreImagen);
    r.archivo = CompruebaEscritura(lugar.escritura, tabla.nombreImagen);
    if (!r.archivo.Correcto()) {
        r.archivo.tablaLeida = true;
        r.fin = FinRecord::Fallo;
        r.recordPerdido = true;
        return r;
    }
    r.fin = FinRecord::Entra;
    return r;
}

ResultadoRecord GuardaRecord(const TablaDeImagen& tabla, const RegTiempo& nuevo, std::string_view eltiempo,
                             TablaMejores& mejores, std::chrono::milliseconds espera) {
    ResultadoRecord r;
    // Where the table is is looked up again: another copy may have carried it to the player's folder.
    const LugarTiempos lugar = UbicaTiempos(tabla.dirPrograma, tabla.instalado, tabla.nombreImagen);
    r.archivo = ActualizaTiempos(
        lugar.lectura, lugar.escritura, tabla.nombreImagen, mejores,
        [&](TablaMejores& t, int) {
            r.lugar = InsertaRegistro(t, nuevo, eltiempo);
            return r.lugar != FueraDeTabla;
        },
        espera);
    if (!r.archivo.Correcto()) {
        r.fin = FinRecord::Fallo;
        r.recordPerdido = true;
        r.lugar = FueraDeTabla;
        return r;
    }
    r.fin = r.lugar == FueraDeTabla ? FinRecord::YaNoEntra : FinRecord::Guardado;
    return r;
}

ResultadoRecord RegistraRecord(const TablaDeImagen& tabla, std::string_view eltiempo, long movimientos,
                               TablaMejores& mejores, const PreguntaNombre& preguntaNombre,
                               std::chrono::milliseconds espera) {
    ResultadoRecord r = EvaluaRecord(tabla, eltiempo, mejores);
    if (r.fin != FinRecord::Entra) return r;
    // Read again: another copy of the game may have stored a record while the name was asked.
    const RegTiempo nuevo = ArmaRegistro(preguntaNombre(), eltiempo, movimientos);
    return GuardaRecord(tabla, nuevo, eltiempo, mejores, espera);
}

} // namespace teselario
