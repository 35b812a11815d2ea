// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "frm_tiempo.h"

#include "tiempo.h"
#include "twips.h"

namespace teselario {

frmTiempo::frmTiempo(const Definiciones& d, QWidget* padre) : VentanaCompanera(padre), d_(d) {
    setWindowTitle(QStringLiteral("Tiempo de juego"));
    setGeometry(RectTwips(7350, 330, 2205, 1080));
    setFixedSize(size());

    lblTiempo = new QLabel(QStringLiteral("0:00:00"), this);
    lblTiempo->setGeometry(RectTwips(240, 120, 1695, 495));
    lblTiempo->setFont(FuenteArial(18, true));
    lblTiempo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    lblTextoMovim = new QLabel(QStringLiteral("Movimientos:"), this);
    lblTextoMovim->setGeometry(RectTwips(480, 720, 1095, 255));
    lblTextoMovim->setFont(FuenteDialogo());

    lblMovimientos = new QLabel(QStringLiteral("0"), this);
    lblMovimientos->setGeometry(RectTwips(1560, 720, 615, 255));
    lblMovimientos->setFont(FuenteDialogo(true));
    Actualiza();
}

void frmTiempo::Actualiza() {
    MuestraTiempo();
    lblMovimientos->setText(QString::number(d_.partida.Movimientos()));
    lblMovimientos->setAccessibleName(QStringLiteral("Movimientos ") + lblMovimientos->text());
}

// Read alone, "0:01:05" or "12" says nothing: a screen reader hears what each value is.
void frmTiempo::MuestraTiempo() {
    lblTiempo->setText(QString::fromStdString(TextoTiempo(d_.partida.TiempoJuego())));
    lblTiempo->setAccessibleName(QStringLiteral("Tiempo de juego ") + lblTiempo->text());
}

} // namespace teselario
