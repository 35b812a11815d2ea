// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "frm_cerrar.h"

#include "escritorio.h"
#include "etiquetas.h"
#include "gestor_ventanas.h"
#include "posicion.h"
#include "recursos.h"
#include "twips.h"
#include "version.h"

#include <QKeyEvent>
#include <QPainter>
#include <QShowEvent>
#include <qdrawutil.h>

namespace teselario {

namespace {

ctrlLink* CreaEnlace(const QString& nombre, const QRect& lugar, AbridorEnlaces& abridor, Avisos& avisos,
                     QWidget* padre) {
    auto* enlace = new ctrlLink(abridor, avisos, padre);
    enlace->setObjectName(nombre);
    enlace->setGeometry(lugar);
    enlace->UserControl_ReadProperties(LeePropiedadesGuardadas(DatosCerrar, nombre, ctrlLink::IdClase));
    return enlace;
}

} // namespace

frmCerrar::frmCerrar(AbridorEnlaces& abridor, Avisos& avisos, QWidget* padre)
    : QWidget(padre, Qt::Tool | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    // A Wayland client draws its own title bar unless it is told to have none; its edge is ours anyway.
    if (EnWayland()) setWindowFlag(Qt::FramelessWindowHint);
    // A tool window keeps the program running only if it says so, and this one is the last window.
    setAttribute(Qt::WA_QuitOnClose, true);
    setFont(FuenteDialogo());
    setFixedSize(Twips(5940), Twips(3705));

    Command1 = new QPushButton(QStringLiteral("Salir"), this);
    Command1->setGeometry(RectTwips(4320, 3000, 1275, 495));
    Command1->setAutoDefault(true);
    connect(Command1, &QPushButton::clicked, this, &frmCerrar::Command1_Click);

    Label1 = CreaRotulo(this, QStringLiteral("Gracias por jugar al"), RectTwips(240, 120, 1935, 375), false,
                        FuenteArial(9.75, true, true));
    imgLogo = CreaEtiqueta(this, QString(), RectTwips(240, 480, 615, 615), Etiqueta().Arriba());
    imgLogo->setScaledContents(true);
    imgLogo->setPixmap(IconoPrograma());
    lblTitle = CreaRotulo(this, QStringLiteral("Teselario"), RectTwips(1320, 480, 1980, 480), true,
                          FuenteArial(14.25, true));
    lblVersion =
        CreaEtiqueta(this, QStringLiteral("Versión"), RectTwips(3480, 600, 1245, 225), Etiqueta().Arriba());
    lblDescription = CreaRotulo(this, QStringLiteral("por Valdorno"), RectTwips(1320, 960, 2325, 315), true);
    Label2 = CreaRotulo(this, QStringLiteral("Conseguí la última versión de Teselario en:"),
                        RectTwips(360, 1680, 4815, 255));
    ctrlLink1 =
        CreaEnlace(QStringLiteral("ctrlLink1"), RectTwips(360, 2040, 5175, 255), abridor, avisos, this);
    Label3 = CreaRotulo(this, QStringLiteral("Si tenes alguna idea, sugerencia o comentario:"),
                        RectTwips(360, 2520, 4095, 255));
    Label6 = CreaRotulo(this, QStringLiteral("e-mail:"), RectTwips(960, 3000, 495, 255));
    ctrlLink2 =
        CreaEnlace(QStringLiteral("ctrlLink2"), RectTwips(1560, 3000, 2295, 255), abridor, avisos, this);

    // It has no caption to be read by; a screen reader names it by its first words.
    setAccessibleName(QStringLiteral("Gracias por jugar al Teselario"));
    Command1->setFocus();
    Form_Load();
}

void frmCerrar::Form_Load() {
    lblVersion->setText(TextoVersion(QStringLiteral("Versión ")));
}

void frmCerrar::Command1_Click() {
    close();
}

void frmCerrar::keyPressEvent(QKeyEvent* e) {
    // "Salir" is the cancel button: Esc presses it.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        Command1->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmCerrar::showEvent(QShowEvent* e) {
    CentraEnPantalla(*this);
    if (!e->spontaneous()) {
        FueraDeLaBarraDeTareas(*this);
        // With no title bar and out of the task bar, a closing screen minimised through the window
        // manager's menu could never be brought back, and the program would run on unseen.
        QuitaMinimizarYMaximizar(*this);
    }
    QWidget::showEvent(e);
    // A tool window is one that no window manager hands the keyboard by itself, and this one comes when
    // the board that held it goes: without asking, "Salir" would hold a focus the window never gets, Esc
    // would do nothing and a screen reader would say nothing. The toolkit asks once the window is mapped.
    if (!e->spontaneous()) activateWindow();
}

void frmCerrar::paintEvent(QPaintEvent*) {
    // A dialog border without a title bar is the window's own to draw: a window manager draws none around
    // it. The etched edge runs along the window's edges, as the splash's does.
    QPainter p(this);
    qDrawShadeRect(&p, rect(), palette(), true, 1);
}

} // namespace teselario
