// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "registra_tiempos.h"

#include "frm_ingresa_nombre.h"
#include "frm_mejores.h"
#include "nuevo_record.h"
#include "sin_congelar.h"
#include "ventana.h"

#include <QDir>

#include <optional>
#include <utility>

namespace teselario {

namespace {

TablaDeImagen TablaDe(const Definiciones& d) {
    return {d.DirectorioPrograma, d.Instalado, d.NombreImagen};
}

// Which file could not be used, and why, as the first lines of a message.
QString TextoFallo(const ResultadoTiempos& r) {
    const QString archivo = QDir::toNativeSeparators(QString::fromStdString(r.archivo));
    QString texto = r.operacion == Operacion::Lectura
                        ? QStringLiteral("No se pudo leer el archivo de mejores tiempos\n%1\n")
                        : QStringLiteral("No se pudo escribir el archivo de mejores tiempos\n%1\n");
    texto = texto.arg(archivo);
    const QString motivo = QString::fromStdString(DescribeMotivo(r));
    return texto + motivo.left(1).toUpper() + motivo.mid(1) + QStringLiteral(".\n\n");
}

// A failure never stops the game: the player is told which file and why, and the file stays as it was.
void AvisaFallo(QWidget* padre, Avisos& avisos, const ResultadoTiempos& r, bool recordPerdido) {
    QString texto = TextoFallo(r);
    if (recordPerdido) texto += QStringLiteral("El récord no se ha guardado. ");
    texto += QStringLiteral("El archivo queda como estaba y el juego sigue.");
    avisos.Muestra(padre, texto, TituloAplicacion, QMessageBox::Warning);
}

} // namespace

// The window always reads the file afresh, so it shows what is stored, not what was meant to be.
void MuestraMejores(QWidget* padre, Definiciones& d, Avisos& avisos, std::optional<RegTiempo> nuevo) {
    const TablaDeImagen tabla = TablaDe(d);
    TablaMejores leida = d.Mejores;
    const ResultadoTiempos r = SinCongelar([&] { return CargaTiempos(tabla, leida); });
    d.Mejores = leida;
    if (!r.Correcto()) AvisaFallo(padre, avisos, r, false);
    // A table that could not be read at all is not shown: ten defaults would look like a lost file.
    if (!r.tablaLeida) return;
    MuestraModal(new frmMejores(d, padre, std::move(nuevo)));
}

void RegistraTiempos(QWidget* padre, Definiciones& d, Avisos& avisos, const std::string& eltiempo,
                     std::chrono::milliseconds espera) {
    const TablaDeImagen tabla = TablaDe(d);
    TablaMejores mejores = d.Mejores;
    ResultadoRecord r = SinCongelar([&] { return EvaluaRecord(tabla, eltiempo, mejores); });
    d.Mejores = mejores;
    if (r.fin == FinRecord::Fallo) AvisaFallo(padre, avisos, r.archivo, r.recordPerdido);
    if (r.fin != FinRecord::Entra) return;

    // Composed accents become one character each, so they fit the one-byte names.
    const std::string nombre = PideNombre(padre).normalized(QString::NormalizationForm_C).toStdString();
    const RegTiempo nuevo = ArmaRegistro(nombre, eltiempo, d.partida.Movimientos());
    // A record that could not be stored stays on offer: the other copy holding the table may let it go,
    // the player may free some disk or give the file back its writing bits.
    while (true) {
        r = SinCongelar([&] { return GuardaRecord(tabla, nuevo, eltiempo, mejores, espera); });
        d.Mejores = mejores;
        if (r.fin != FinRecord::Fallo) break;
        const QString texto = TextoFallo(r.archivo) +
                              QStringLiteral("El récord aún no se ha guardado. «Reintentar» lo intenta de "
                                             "nuevo; «Cancelar» lo descarta y el juego sigue.");
        if (!avisos.Reintenta(padre, texto, TituloAplicacion)) return;
    }
    if (r.fin == FinRecord::YaNoEntra) {
        avisos.Muestra(padre,
                       QStringLiteral("Mientras escribía su nombre, otra copia del juego guardó en la tabla "
                                      "de «%1» diez tiempos mejores que %2.\n\nEl récord ya no tiene lugar "
                                      "en ella.")
                           .arg(QString::fromStdString(d.NombreImagen), QString::fromStdString(eltiempo)),
                       TituloAplicacion, QMessageBox::Information);
    }
    // The table is read afresh for the window, and another copy of the game may have saved meanwhile: the
    // new record is found there by what it holds, not by its slot.
    std::optional<RegTiempo> guardado;
    if (r.fin == FinRecord::Guardado && r.lugar >= 0 && static_cast<std::size_t>(r.lugar) < CantidadRegistros)
        guardado = d.Mejores[r.lugar];
    MuestraMejores(padre, d, avisos, guardado);
}

} // namespace teselario
