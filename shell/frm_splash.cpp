// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "frm_splash.h"

#include "etiquetas.h"
#include "posicion.h"
#include "recursos.h"
#include "teclas.h"
#include "twips.h"
#include "version.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QWindow>
#include <qdrawutil.h>

namespace teselario {

MarcoSplash::MarcoSplash(QWidget* padre) : QFrame(padre) {}

void MarcoSplash::paintEvent(QPaintEvent*) {
    // The frame stands 90 twips above the window, where a caption would be, so its etched edge runs along
    // the window's own edges.
    QPainter p(this);
    const QRect borde = rect().adjusted(0, Twips(90), 0, 0);
    qDrawShadeRect(&p, borde, palette(), true, 1);
}

void MarcoSplash::mousePressEvent(QMouseEvent* e) {
    // A click on a label or the logo reaches the frame too, since labels take none; it is not the frame's.
    clic_.Presiona(e, childAt(e->position().toPoint()) == nullptr);
}

void MarcoSplash::mouseReleaseEvent(QMouseEvent* e) {
    if (clic_.Suelta(e, rect().contains(e->position().toPoint()))) emit Click();
}

frmSplash::frmSplash(QWidget* padre) : QWidget(padre, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(FuenteDialogo());
    setFixedSize(Twips(3825), Twips(1455));

    Frame1 = new MarcoSplash(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(RectTwips(0, -90, 3825, 1545));

    imgLogo = new QLabel(Frame1);
    imgLogo->setGeometry(RectTwips(135, 210, 495, 495));
    imgLogo->setScaledContents(true);
    imgLogo->setPixmap(IconoPrograma());

    lblTitle = CreaRotulo(Frame1, QStringLiteral("Teselario"), RectTwips(780, 345, 1920, 480), true,
                          FuenteArial(14.25, true));
    lblVersion = CreaRotulo(Frame1, QStringLiteral("Versión"), RectTwips(2715, 450, 1065, 225), false);
    lblDescription =
        CreaRotulo(Frame1, QStringLiteral("por Valdorno"), RectTwips(765, 1035, 2340, 300), true);
    connect(Frame1, &MarcoSplash::Click, this, &frmSplash::Frame1_Click);
    Form_Load();
}

void frmSplash::Form_Load() {
    lblVersion->setText(TextoVersion(QStringLiteral("Version ")));
}

void frmSplash::Form_KeyPress(int16_t&) {
    close();
}

void frmSplash::Frame1_Click() {
    close();
}

void frmSplash::keyPressEvent(QKeyEvent* e) {
    int16_t tecla = CodigoTecla(e);
    if (tecla != 0) Form_KeyPress(tecla);
}

void frmSplash::showEvent(QShowEvent* e) {
    CentraEnPantalla(*this);
    QWidget::showEvent(e);
}

void frmSplash::PintaAhora() {
    // The window system maps the window in its own time; painting before that would reach nothing.
    QElapsedTimer reloj;
    reloj.start();
    while (isVisible() && windowHandle() && !windowHandle()->isExposed() && reloj.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(2);
    }
    if (!isVisible()) return;
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace teselario
