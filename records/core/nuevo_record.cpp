#include "nuevo_record.h"

#include "carpetas.h"

namespace teselario {

ResultadoTiempos CargaTiempos(const TablaDeImagen& tabla, TablaMejores& mejores) {
    const LugarTiempos lugar = UbicaTiempos(tabla.dirPrograma, tabla.instalado, tabla.nombreImagen);
    return CargaTiempos(lugar.lectura, lugar.escritura, tabla.nombreImagen, mejores);
}

ResultadoRecord RegistraRecord(const TablaDeImagen& tabla, std::string_view eltiempo, long movimientos,
                               TablaMejores& mejores, const PreguntaNombre& preguntaNombre,
                               std::chrono::milliseconds espera) {
    ResultadoRecord r;
    r.archivo = CargaTiempos(tabla, mejores);
    if (!r.archivo.Correcto()) {
        // A file that can't be completed can't take the record either; say so if it was one. One that
        // can't be read at all may well have held a place for this game, and the player must not think
        // it was kept.
        r.fin = FinRecord::Fallo;
        r.recordPerdido = !r.archivo.tablaLeida || BuscaLugar(mejores, eltiempo) != FueraDeTabla;
        return r;
    }
    if (BuscaLugar(mejores, eltiempo) == FueraDeTabla) return r;

    const RegTiempo nuevo = ArmaRegistro(preguntaNombre(), eltiempo, movimientos);

    // Read again: another copy of the game may have stored a record while the name was asked. Where the
    // table is is looked up again too: that copy may have carried it to the player's folder.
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
        return r;
    }
    r.fin = r.lugar == FueraDeTabla ? FinRecord::YaNoEntra : FinRecord::Guardado;
    return r;
}

} // namespace teselario
