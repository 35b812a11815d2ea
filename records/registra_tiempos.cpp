#include "registra_tiempos.h"

#include "archivo_tiempos.h"
#include "carpetas.h"
#include "clasificacion.h"
#include "frm_ingresa_nombre.h"
#include "frm_mejores.h"
#include "ventana.h"

#include <QDir>

namespace teselario {

namespace {

// The current picture's file and d.Mejores, where UbicaTiempos puts them.
ResultadoTiempos CargaTiempos(Definiciones& d) {
    const LugarTiempos lugar = UbicaTiempos(d.DirectorioPrograma, d.Instalado, d.NombreImagen);
    return CargaTiempos(lugar.lectura, lugar.escritura, d.NombreImagen, d.Mejores);
}

ResultadoTiempos GuardaTiempos(const Definiciones& d) {
    const LugarTiempos lugar = UbicaTiempos(d.DirectorioPrograma, d.Instalado, d.NombreImagen);
    return GuardaTiempos(lugar.escritura, d.NombreImagen, d.Mejores);
}

// A failure never stops the game: the player is told which file and why, and the file stays as it was.
void AvisaFallo(QWidget* padre, Avisos& avisos, const ResultadoTiempos& r, bool recordPerdido) {
    const QString archivo = QDir::toNativeSeparators(QString::fromStdString(r.archivo));
    QString texto = r.operacion == Operacion::Lectura
                        ? QStringLiteral("No se pudo leer el archivo de mejores tiempos\n%1\n")
                        : QStringLiteral("No se pudo escribir el archivo de mejores tiempos\n%1\n");
    texto = texto.arg(archivo);
    const QString motivo = QString::fromUtf8(DescribeMotivo(r.motivo));
    texto += motivo.left(1).toUpper() + motivo.mid(1) + QStringLiteral(".\n\n");
    if (recordPerdido) texto += QStringLiteral("El récord no se ha guardado. ");
    texto += QStringLiteral("El archivo queda como estaba y el juego sigue.");
    avisos.Muestra(padre, texto, TituloAplicacion, QMessageBox::Warning);
}

// The window always reads the file afresh, so it shows what is stored, not what was meant to be.
void AbreMejores(QWidget* padre, Definiciones& d, Avisos& avisos) {
    const ResultadoTiempos r = CargaTiempos(d);
    if (!r.Correcto()) AvisaFallo(padre, avisos, r, false);
    // A table that could not be read at all is not shown: ten defaults would look like a lost file.
    if (!r.tablaLeida) return;
    MuestraModal(new frmMejores(d, padre));
}

} // namespace

void RegistraTiempos(QWidget* padre, Definiciones& d, Avisos& avisos, const std::string& eltiempo) {
    ResultadoTiempos r = CargaTiempos(d);
    if (!r.Correcto()) {
        // A file that can't be completed can't take the record either; say so if it was one. One that
        // can't be read at all may well have held a place for this game, and the player must not think
        // it was kept.
        AvisaFallo(padre, avisos, r, !r.tablaLeida || BuscaLugar(d.Mejores, eltiempo) != FueraDeTabla);
        return;
    }
    if (BuscaLugar(d.Mejores, eltiempo) == FueraDeTabla) return;

    // Composed accents become one character each, so they fit the one-byte names.
    const QString nombre = PideNombre(padre).normalized(QString::NormalizationForm_C);
    const RegTiempo nuevo = ArmaRegistro(nombre.toStdString(), eltiempo, d.Movimientos);

    // Read again: the file may have changed while the dialog was open.
    r = CargaTiempos(d);
    if (!r.Correcto()) {
        AvisaFallo(padre, avisos, r, true);
        return;
    }
    if (InsertaRegistro(d.Mejores, nuevo, eltiempo) == FueraDeTabla) return;
    r = GuardaTiempos(d);
    if (!r.Correcto()) {
        AvisaFallo(padre, avisos, r, true);
        return;
    }
    AbreMejores(padre, d, avisos);
}

void MuestraMejores(QWidget* padre, Definiciones& d, Avisos& avisos) {
    AbreMejores(padre, d, avisos);
}

} // namespace teselario
