// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "dlg_abrir.h"

#include "gestor_ventanas.h"
#include "posicion.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QStandardPaths>
#include <QTreeView>

namespace teselario {

namespace {

// The file list's sizes and dates in Spanish: the toolkit writes them in the process's locale, so under
// a C locale they read "79.5 KiB" and "22 Dec 2026". Its word for a folder has no Spanish translation.
class ColumnasEnEspanol : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& indice, int rol) const override {
        const auto* archivos = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (rol != Qt::DisplayRole || !archivos || indice.column() == 0)
            return QIdentityProxyModel::data(indice, rol);
        const QModelIndex origen = mapToSource(indice);
        const QLocale espanol(QLocale::Spanish, QLocale::Spain);
        switch (indice.column()) {
        case 1:
            return archivos->isDir(origen) ? QString() : espanol.formattedDataSize(archivos->size(origen));
        case 2: {
            if (archivos->isDir(origen)) return QStringLiteral("Carpeta");
            // The type comes from the shared file-type list in the default locale, lower case in Spanish.
            QString tipo = archivos->type(origen);
            if (!tipo.isEmpty()) tipo[0] = tipo[0].toUpper();
            return tipo;
        }
        case 3:
            return espanol.toString(archivos->lastModified(origen), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(indice, rol);
    }
};

// The player's pictures folder, or the home folder on a desktop that has none.
QString CarpetaDeImagenes() {
    const QString imagenes = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!imagenes.isEmpty() && QFileInfo(imagenes).isDir()) return imagenes;
    return QDir::homePath();
}

// The name takes what the other columns leave; they are as wide as their widest text, heading included.
void AjustaColumnas(QFileDialog& dialogo, QHeaderView::ResizeMode otras) {
    auto* lista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!lista) return;
    QHeaderView* cabecera = lista->header();
    cabecera->setStretchLastSection(false);
    cabecera->setSectionResizeMode(0, otras == QHeaderView::Interactive ? otras : QHeaderView::Stretch);
    for (int c = 1; c < cabecera->count(); ++c) cabecera->setSectionResizeMode(c, otras);
}

// The chooser is a dialog of the game like the others: a close box, and no minimise or maximise box. Modal
// over the board, minimised on its own it would take the whole game off the screen; the window manager is
// told so as it is about to map it, the one moment it reads that.
class ComoLosOtrosDialogos : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override {
        if (e->type() == QEvent::Show && objeto->isWidgetType())
            QuitaMinimizarYMaximizar(*static_cast<QWidget*>(objeto));
        return false;
    }
};

} // namespace

void dlgAbrir::ShowOpen(QWidget* padre) {
    // The last folder is kept only while the program runs; one deleted since is no place to start.
    const QString carpeta =
        !carpeta_.isEmpty() && QFileInfo(carpeta_).isDir() ? carpeta_ : CarpetaDeImagenes();
    QFileDialog dialogo(padre, QStringLiteral("Elija la imagen"));
    dialogo.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    ComoLosOtrosDialogos comoLosOtros;
    dialogo.installEventFilter(&comoLosOtros);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    // The parentheses the player sees are kept as captions; the patterns that filter are the hidden last
    // pair. "*" rather than "*.*": here a file needs no dot to be a file.
    dialogo.setOption(QFileDialog::HideNameFilterDetails);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setProxyModel(new ColumnasEnEspanol(&dialogo));
    // The toolkit may bring back another view from its own settings; the columns are the point here.
    dialogo.setViewMode(QFileDialog::Detail);
    dialogo.setDirectory(carpeta);
    // Of fixed size, as every window of the game: the columns already fit their texts.
    dialogo.setFixedSize(760, 480);
    dialogo.setNameFilters(
        {QStringLiteral("Imágenes (*.tlr)  (*.tlr)"), QStringLiteral("Todos los archivos (*.*) (*)")});
    AjustaColumnas(dialogo, QHeaderView::ResizeToContents);
    if (padre)
        ColocaJuntoAlJuego(dialogo, *padre);
    else
        CentraEnPantalla(dialogo);
    archivo_.clear();
    const bool elegido = dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty();
    // The toolkit keeps the header for every program's dialogs: leave it as any of them would.
    AjustaColumnas(dialogo, QHeaderView::Interactive);
    if (elegido) {
        archivo_ = dialogo.selectedFiles().constFirst();
        carpeta_ = QFileInfo(archivo_).absolutePath();
    }
}

} // namespace teselario
