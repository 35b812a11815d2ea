// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "frm_mejores.h"

#include "clasificacion.h"
#include "etiquetas.h"
#include "gestor_ventanas.h"
#include "posicion.h"
#include "twips.h"
#include "windows1252.h"

#include <QAccessible>
#include <QCollator>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>
#include <utility>

namespace teselario {

namespace {

// Names are compared as a Spanish reader orders them, whatever the process locale: letter case aside,
// an accented letter beside its base letter, "ñ" after "n". The C locale would put "Ñandú" after "zz".
QCollator ColadorNombres() {
    QCollator c(QLocale(QLocale::Spanish, QLocale::Spain));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

} // namespace

frmMejores::frmMejores(const Definiciones& d, QWidget* padre, std::optional<RegTiempo> nuevo)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      d_(d), nuevo_(std::move(nuevo)) {
    setObjectName(QStringLiteral("frmMejores"));
    setWindowTitle(QStringLiteral("Mejores Tiempos"));
    setFont(FuenteDialogo());
    // Over the game it belongs to; on its own, at its designed place.
    QRect lugar = RectTwips(3015, 2745, 4215, 3585);
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) lugar.translate(pantalla->geometry().topLeft());
    setGeometry(lugar);
    setFixedSize(lugar.size());
    if (padre) CentraSobre(*this, padre);

    Label4 = CreaEtiqueta(this, QStringLiteral("Imagen:"), RectTwips(240, 120, 615, 255),
                          Etiqueta().Nombre(QStringLiteral("Label4")));
    lblNombreImagen = new QLabel(QStringLiteral("la imagen"), this);
    lblNombreImagen->setObjectName(QStringLiteral("lblNombreImagen"));
    lblNombreImagen->setGeometry(RectTwips(1080, 120, 2655, 255));
    lblNombreImagen->setFont(FuenteDialogo(true));
    QPalette paleta = lblNombreImagen->palette();
    paleta.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblNombreImagen->setPalette(paleta);
    Label2 = CreaEtiqueta(this, QStringLiteral("Tiempo"), RectTwips(240, 480, 615, 255),
                          Etiqueta().Nombre(QStringLiteral("Label2")));
    Label1 = CreaEtiqueta(this, QStringLiteral("Nombre"), RectTwips(1200, 480, 615, 255),
                          Etiqueta().Nombre(QStringLiteral("Label1")));
    Label3 = CreaEtiqueta(this, QStringLiteral("Movim."), RectTwips(3360, 480, 735, 255),
                          Etiqueta().Nombre(QStringLiteral("Label3")));

    lstMejores = new QListWidget(this);
    lstMejores->setObjectName(QStringLiteral("lstMejores"));
    lstMejores->setGeometry(RectTwips(120, 720, 3975, 2310));
    lstMejores->setFont(FuenteCourier(9));
    // The headings above it are plain labels, which name nothing for assistive technology.
    lstMejores->setAccessibleName(QStringLiteral("Mejores tiempos"));

    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setGeometry(RectTwips(1560, 3120, 1335, 375));
    // The default button for Enter; Esc closes the dialog through its reject, as the cancel button would.
    cmdAceptar->setDefault(true);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmMejores::cmdAceptar_Click);

    lstMejores->installEventFilter(this);

    setTabOrder(lstMejores, cmdAceptar);
    lstMejores->setFocus();

    lblNombreImagen->setText(QString::fromStdString(d_.NombreImagen));
    CargaLista();
}

void frmMejores::CargaLista() {
    lstMejores->clear();
    const QCollator colador = ColadorNombres();
    const auto colacion = [&colador](const std::string& a, const std::string& b) {
        return colador.compare(QString::fromStdString(a), QString::fromStdString(b));
    };
    // A capital's accent or tilde (Ú, Ñ) rises above the font's ascent, and a row as tall as the font cut
    // it off: each row gets that much more room at its top, and its text sits at its bottom.
    const QFontMetrics medida(lstMejores->font());
    const int arriba = std::max(0, -medida.boundingRect(QStringLiteral("ÁÉÍÓÚÑÜ")).top() - medida.ascent());
    QListWidgetItem* delNuevo = nullptr;
    for (int i : OrdenLista(d_.Mejores, colacion)) {
        auto* fila =
            new QListWidgetItem(QString::fromStdString(DecodificaWindows1252(LineaLista(d_.Mejores[i]))));
        fila->setSizeHint(QSize(0, medida.height() + arriba));
        fila->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
        lstMejores->addItem(fila);
        // The first line that holds it: an older record just like it ranks behind the new one.
        if (!delNuevo && nuevo_ && d_.Mejores[i] == *nuevo_) delNuevo = fila;
    }
    // A line that has the focus but is not selected is one a screen reader passes over: it reads the
    // list as a list, and the player never hears the record just made. Current and selected, it is
    // read first, as the list takes the focus.
    if (delNuevo) lstMejores->setCurrentItem(delNuevo, QItemSelectionModel::ClearAndSelect);
}

bool frmMejores::eventFilter(QObject* objeto, QEvent* e) {
    // The line was made current before the list had the focus, when the list tells no one; a screen
    // reader hears of the current line only as it changes under the focus. So the line is told once the
    // list has told its own focus, which the toolkit does just after this.
    if (objeto == lstMejores && e->type() == QEvent::FocusIn && QAccessible::isActive())
        QMetaObject::invokeMethod(this, &frmMejores::DiceLineaActual, Qt::QueuedConnection);
    return QDialog::eventFilter(objeto, e);
}

void frmMejores::DiceLineaActual() {
    const QListWidgetItem* actual = lstMejores->currentItem();
    if (!actual || !actual->isSelected() || !lstMejores->hasFocus()) return;
    QAccessibleEvent foco(lstMejores, QAccessible::Focus);
    foco.setChild(lstMejores->row(actual));
    QAccessible::updateAccessibility(&foco);
}

void frmMejores::cmdAceptar_Click() {
    close();
}

void frmMejores::showEvent(QShowEvent* e) {
    // Modal over the board: minimised on its own it would take the whole game off the screen.
    if (!e->spontaneous()) QuitaMinimizarYMaximizar(*this);
    QDialog::showEvent(e);
}

} // namespace teselario
