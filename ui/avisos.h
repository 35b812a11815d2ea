// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Modal message boxes, behind an interface so that tests can answer them without a player.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace teselario {

class Avisos {
public:
    virtual ~Avisos() = default;
    // Shows the message modally and returns when it is dismissed.
    virtual void Muestra(QWidget* padre, const QString& texto, const QString& titulo,
                         QMessageBox::Icon icono) = 0;
    // Shows a warning with the buttons "Reintentar" and "Cancelar"; true when the player chose to try
    // again. One that can only show a message answers "Cancelar".
    virtual bool Reintenta(QWidget* padre, const QString& texto, const QString& titulo) {
        Muestra(padre, texto, titulo, QMessageBox::Warning);
        return false;
    }
};

class AvisosReales : public Avisos {
public:
    void Muestra(QWidget* padre, const QString& texto, const QString& titulo,
                 QMessageBox::Icon icono) override;
    bool Reintenta(QWidget* padre, const QString& texto, const QString& titulo) override;
};

// Title of message boxes that carry none of their own.
inline const QString TituloAplicacion = QStringLiteral("Teselario");

} // namespace teselario
