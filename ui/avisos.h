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
};

class AvisosReales : public Avisos {
public:
    void Muestra(QWidget* padre, const QString& texto, const QString& titulo,
                 QMessageBox::Icon icono) override;
};

// Title of message boxes that carry none of their own.
inline const QString TituloAplicacion = QStringLiteral("Teselario");

} // namespace teselario
