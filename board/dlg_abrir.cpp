#include "dlg_abrir.h"

#include <QFileDialog>
#include <QFileInfo>

namespace teselario {

void dlgAbrir::ShowOpen(QWidget* padre) {
    QFileDialog dialogo(padre, QStringLiteral("Elija la imagen"), carpeta_);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    // The parentheses the player sees are kept as captions; the patterns that filter are the hidden last
    // pair. "*" rather than "*.*": here a file needs no dot to be a file.
    dialogo.setOption(QFileDialog::HideNameFilterDetails);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    // Room for the name, size and date columns without cutting them short.
    dialogo.resize(760, 480);
    dialogo.setNameFilters(
        {QStringLiteral("Imágenes (*.tlr)  (*.tlr)"), QStringLiteral("Todos los archivos (*.*) (*)")});
    archivo_.clear();
    if (dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty()) {
        archivo_ = dialogo.selectedFiles().constFirst();
        carpeta_ = QFileInfo(archivo_).absolutePath();
    }
}

} // namespace teselario
