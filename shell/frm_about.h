// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The About box: title, version, author, the edition notice, and the start of the system information tool.
#pragma once

#include "avisos.h"
#include "info_sistema.h"

#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QPoint>
#include <QPushButton>

#include <array>
#include <cstdint>

namespace teselario {

struct ServiciosSistema {
    AlmacenRegistro& registro;
    BuscadorArchivos& archivos;
    LanzadorProgramas& lanzador;
    Avisos& avisos;
};

// The tool's file in the folder that the second location names.
inline const QString ArchivoInfoSistema = QStringLiteral("hardinfo");

struct Linea {
    QPoint desde;
    QPoint hasta;
    QColor color;
    int ancho;
};

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(const ServiciosSistema& servicios, QWidget* padre = nullptr);

    void cmdOK_Click();
    void cmdSysInfo_Click();
    void StartSysInfo();
    bool GetKeyValue(const int32_t& KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                     QString& KeyVal);

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;
    std::array<Linea, 2> Line1;

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();

    ServiciosSistema s_;
};

// The handler of "Sobre el Programa": a fresh About box, modal until it is closed. With the main window as
// `padre` it stays out of the task bar.
void MuestraAcercaDe(QWidget* padre, const ServiciosSistema& servicios);
// The same over the platform's settings file, file look-up and launcher.
void MuestraAcercaDe(QWidget* padre, Avisos& avisos);

} // namespace teselario
