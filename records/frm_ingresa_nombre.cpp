#include "frm_ingresa_nombre.h"

#include "twips.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>

namespace teselario {

frmIngresaNombre::frmIngresaNombre(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmIngresaNombre"));
    setWindowTitle(QStringLiteral("Nuevo Récord"));
    setFont(FuenteDialogo());
    const QSize cliente = RectTwips(0, 0, 3750, 1545).size();
    setFixedSize(cliente);
    // Centred on the screen rather than over the board; an explicit position also keeps QDialog from
    // moving it over its parent when shown.
    QScreen* pantalla = padre && padre->screen() ? padre->screen() : QGuiApplication::primaryScreen();
    if (pantalla)
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, cliente, pantalla->geometry()));

    lblLabels[0] = new QLabel(QStringLiteral("Nombre:"), this);
    lblLabels[0]->setObjectName(QStringLiteral("lblLabels(0)"));
    lblLabels[0]->setGeometry(RectTwips(105, 360, 1080, 270));

    txtNombre = new QLineEdit(this);
    txtNombre->setObjectName(QStringLiteral("txtNombre"));
    txtNombre->setGeometry(RectTwips(1290, 360, 2325, 345));

    cmdOK = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(RectTwips(1200, 1020, 1140, 390));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmIngresaNombre::cmdOK_Click);

    setTabOrder(txtNombre, cmdOK);
    txtNombre->setFocus();
}

void frmIngresaNombre::keyPressEvent(QKeyEvent* e) {
    // The dialog has no cancel: Esc must neither close it nor reach the board, where it would minimise.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Hides the dialog, which ends its modal display; its owner destroys it.
void frmIngresaNombre::cmdOK_Click() {
    accept();
}

QString PideNombre(QWidget* padre) {
    QPointer<frmIngresaNombre> dialogo = new frmIngresaNombre(padre);
    const int resultado = dialogo->exec();
    QString nombre;
    if (dialogo && resultado == QDialog::Accepted) nombre = dialogo->txtNombre->text();
    delete dialogo.data();
    return nombre;
}

} // namespace teselario
