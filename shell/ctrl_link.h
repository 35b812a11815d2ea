// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The link label: one underlined line of text that opens its target address when clicked.
#pragma once

#include "abridor_enlaces.h"
#include "avisos.h"
#include "clic.h"
#include "prop_bag.h"

#include <QCursor>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace teselario {

// The caption of the link. Text colour and pointer picture live here, as the values the control was given,
// so that a system colour reads back as itself and not as whatever the desktop resolved it to.
class EtiquetaEnlace : public QLabel {
    Q_OBJECT
public:
    explicit EtiquetaEnlace(QWidget* padre);

    int32_t Color() const { return color_; }
    void PonColor(int32_t color);
    const std::optional<QCursor>& Puntero() const { return puntero_; }
    void PonPuntero(const std::optional<QCursor>& puntero);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int32_t color_ = 0;
    std::optional<QCursor> puntero_;
    Clic clic_;
};

class ctrlLink : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ForeColor",
                "Returns/sets the foreground color used to display text and graphics in an object.")
    Q_CLASSINFO("Font", "Returns a Font object.")
    Q_CLASSINFO("MouseIcon", "Sets a custom mouse icon.")
public:
    // The name by which stored data names this kind of control.
    static inline const QString IdClase = QStringLiteral("Teselario.ctrlLink");

    // The instance comes up as designed and initialised; the container then calls exactly one of
    // UserControl_InitProperties or UserControl_ReadProperties.
    ctrlLink(AbridorEnlaces& abridor, Avisos& avisos, QWidget* padre);

    void ForeColor(int32_t New_ForeColor);
    void Font(const QFont& New_Font);
    QString Caption() const;
    void Caption(const QString& New_Caption);
    void RecentColor(int32_t New_RecentColor);
    int32_t ForeColor() const;
    QFont Font() const;
    int32_t RecentColor() const;
    QString Url() const;
    void Url(const QString& New_Url);
    std::optional<QCursor> MouseIcon() const;
    void MouseIcon(const std::optional<QCursor>& New_MouseIcon);

    void UserControl_Initialize();
    void UserControl_InitProperties();
    void UserControl_ReadProperties(const PropBag& PropBag);
    void UserControl_WriteProperties(PropBag& PropBag) const;

    EtiquetaEnlace* lblCaption;

signals:
    // Sent after every assignment through an accessor, naming the property by its stored key.
    void CambiaPropiedad(const QString& clave);

private:
    void lblCaption_Click();
    QFont FuenteAmbiente() const;

    AbridorEnlaces& abridor_;
    Avisos& avisos_;
    int32_t recentColor_ = 0;
    QString url_;
};

} // namespace teselario
