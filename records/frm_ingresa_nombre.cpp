// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "frm_ingresa_nombre.h"

#include "gestor_ventanas.h"
#include "posicion.h"
#include "reg_tiempo.h"
#include "twips.h"
#include "ventana.h"
#include "windows1252.h"

#include <QKeyEvent>
#include <QShowEvent>
#include <QValidator>

#include <algorithm>

namespace teselario {

namespace {

constexpr qsizetype LargoNombre = std::tuple_size_v<decltype(RegTiempo::Nombre)>;

// The box holds only what the name field can store, so what the player sees is what the table keeps:
// characters of Windows-1252, at most as many as the field. Typed and pasted text alike pass through
// here; what does not fit is left out rather than stored as "?" or cut without a word.
class FiltroNombre : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& texto, int& cursor) const override {
        // Text before the cursor ends with what was just typed or pasted; a surplus is taken from there,
        // as a length limit would, and the rest of the name stays.
        QString antes = Filtra(texto.left(cursor));
        const QString despues = Filtra(texto.mid(cursor));
        const qsizetype sobra = antes.size() + despues.size() - LargoNombre;
        if (sobra > 0) antes.chop(std::min(sobra, antes.size()));
        texto = (antes + despues).left(LargoNombre);
        cursor = int(std::min(antes.size(), texto.size()));
        return Acceptable;
    }

private:
    static QString Filtra(const QString& parte) {
        // A letter and its combining accent become the one character the set holds.
        QString limpio;
        for (char32_t c : parte.normalized(QString::NormalizationForm_C).toUcs4())
            if (CabeEnWindows1252(c)) limpio += QChar(char16_t(c));
        return limpio;
    }
};

} // namespace

frmIngresaNombre::frmIngresaNombre(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmIngresaNombre"));
    setWindowTitle(QStringLiteral("Nuevo Récord"));
    setFont(FuenteDialogo());
    const QSize cliente = RectTwips(0, 0, 3750, 1545).size();
    setFixedSize(cliente);
    // Over the game it belongs to, frame and all.
    CentraSobre(*this, padre);

    lblLabels[0] = new QLabel(QStringLiteral("Nombre:"), this);
    lblLabels[0]->setObjectName(QStringLiteral("lblLabels(0)"));
    lblLabels[0]->setGeometry(RectTwips(105, 360, 1080, 270));

    txtNombre = new QLineEdit(this);
    txtNombre->setObjectName(QStringLiteral("txtNombre"));
    txtNombre->setGeometry(RectTwips(1290, 360, 2325, 345));
    txtNombre->setValidator(new FiltroNombre(txtNombre));
    // The label names the box for assistive technology, which otherwise reads an unnamed text box.
    lblLabels[0]->setBuddy(txtNombre);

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

void frmIngresaNombre::showEvent(QShowEvent* e) {
    // Modal over the board: minimised on its own it would take the whole game off the screen, the
    // record still waiting for its name.
    if (!e->spontaneous()) QuitaMinimizarYMaximizar(*this);
    QDialog::showEvent(e);
}

// Hides the dialog, which ends its modal display; its owner destroys it.
void frmIngresaNombre::cmdOK_Click() {
    accept();
}

QString PideNombre(QWidget* padre) {
    // The close box is no cancel: the record is kept with whatever the box holds.
    QString nombre;
    MuestraModal(new frmIngresaNombre(padre), [&](frmIngresaNombre& n) { nombre = n.txtNombre->text(); });
    return nombre;
}

} // namespace teselario
