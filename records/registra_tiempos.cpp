#include "registra_tiempos.h"

#include "frm_ingresa_nombre.h"
#include "frm_mejores.h"
#include "nuevo_record.h"
#include "ventana.h"

#include <QDir>

#include <optional>
#include <utility>

namespace teselario {

namespace {

TablaDeImagen TablaDe(const Definiciones& d) {
    return {d.DirectorioPrograma, d.Instalado, d.NombreImagen};
}

// A failure never stops the game: the player is told which file and why, and the file stays as it was.
void AvisaFallo(QWidget* padre, Avisos& avisos, const ResultadoTiempos& r, bool recordPerdido) {
    const QString archivo = QDir::toNativeSeparators(QString::fromStdString(r.archivo));
    QString texto = r.operacion == Operacion::Lectura
                        ? QStringLiteral("No se pudo leer el archivo de mejores tiempos\n%1\n")
                        : QStringLiteral("No se pudo escribir el archivo de mejores tiempos\n%1\n");
    texto = texto.arg(archivo);
    const QString motivo = QString::fromUtf8(DescribeMotivo(r));
    texto += motivo.left(1).toUpper() + motivo.mid(1) + QStringLiteral(".\n\n");
    if (recordPerdido) texto += QStringLiteral("El récord no se ha guardado. ");
    texto += QStringLiteral("El archivo queda como estaba y el juego sigue.");
    avisos.Muestra(padre, texto, TituloAplicacion, QMessageBox::Warning);
}

// The window always reads the file afresh, so it shows what is stored, not what was meant to be.
void AbreMejores(QWidget* padre, Definiciones& d, Avisos& avisos,
                 std::optional<RegTiempo> nuevo = std::nullopt) {
    const ResultadoTiempos r = CargaTiempos(TablaDe(d), d.Mejores);
    if (!r.Correcto()) AvisaFallo(padre, avisos, r, false);
    // A table that could not be read at all is not shown: ten defaults would look like a lost file.
    if (!r.tablaLeida) return;
    MuestraModal(new frmMejores(d, padre, std::move(nuevo)));
}

} // namespace

void RegistraTiempos(QWidget* padre, Definiciones& d, Avisos& avisos, const std::string& eltiempo) {
    const ResultadoRecord r = RegistraRecord(TablaDe(d), eltiempo, d.Movimientos(), d.Mejores, [padre] {
        // Composed accents become one character each, so they fit the one-byte names.
        return PideNombre(padre).normalized(QString::NormalizationForm_C).toStdString();
    });
    if (r.fin == FinRecord::Fallo) AvisaFallo(padre, avisos, r.archivo, r.recordPerdido);
    if (r.fin == FinRecord::Guardado) {
        // The table is read afresh for the window, and another copy of the game may have saved meanwhile:
        // the new record is found there by what it holds, not by its slot.
        std::optional<RegTiempo> nuevo;
        if (r.lugar >= 0 && static_cast<std::size_t>(r.lugar) < CantidadRegistros) nuevo = d.Mejores[r.lugar];
        AbreMejores(padre, d, avisos, nuevo);
    }
}

void MuestraMejores(QWidget* padre, Definiciones& d, Avisos& avisos) {
    AbreMejores(padre, d, avisos);
}

} // namespace teselario
