// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "ctrl_link.h"

#include "colores.h"
#include "recursos.h"
#include "twips.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>

namespace teselario {

namespace {

// Read as &H00BBGGRR: the top byte is 0, so TraduceColor takes it literally as red 0, green 0x60
// (96), blue 0.
constexpr int32_t VerdeOscuro = 0x006000;
const QString CaptionInicial = QStringLiteral("httplink");

// The underlined font lasts until Font() replaces it, which UserControl_ReadProperties does.
QFont FuenteDisenada() {
    QFont f = FuenteDialogo();
    f.setUnderline(true);
    return f;
}

} // namespace

EtiquetaEnlace::EtiquetaEnlace(QWidget* padre) : QLabel(padre) {}

void EtiquetaEnlace::PonColor(int32_t color) {
    // The untranslated number is kept beside the palette because a system colour can't be
    // recovered from the RGB it resolves to.
    color_ = color;
    QPalette p = palette();
    // Resolved against the application's palette, not the label's own, whose WindowText an earlier
    // call has already overwritten. For example, 0x80000012 has 0x80 on top and index 18, so it
    // gives the desktop's ButtonText.
    p.setColor(QPalette::WindowText, TraduceColor(color, QApplication::palette(this)));
    setPalette(p);
}

void EtiquetaEnlace::PonPuntero(const std::optional<QCursor>& puntero) {
    puntero_ = puntero;
    if (puntero)
        setCursor(*puntero);
    else
        unsetCursor();
}

// Where a caption runs past the control's edge, the part cut off is not there to be clicked.
void EtiquetaEnlace::mousePressEvent(QMouseEvent* e) {
    clic_.Presiona(e, visibleRegion().contains(e->position().toPoint()));
}

void EtiquetaEnlace::mouseReleaseEvent(QMouseEvent* e) {
    if (clic_.Suelta(e, visibleRegion().contains(e->position().toPoint()))) emit Click();
}

// The opener is an abstract class held by reference, so it must outlive this control.
ctrlLink::ctrlLink(AbridorEnlaces& abridor, Avisos& avisos, QWidget* padre)
    : QWidget(padre), abridor_(abridor), avisos_(avisos) {
    resize(Twips(4860), Twips(405));
    lblCaption = new EtiquetaEnlace(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->move(0, 0);
    lblCaption->setText(QStringLiteral("Link1"));
    lblCaption->setFont(FuenteDisenada());
    lblCaption->PonColor(VerdeOscuro);
    lblCaption->PonPuntero(CursorMano());
    lblCaption->adjustSize();
    connect(lblCaption, &EtiquetaEnlace::Click, this, &ctrlLink::lblCaption_Click);
    // Must come after lblCaption exists; it replaces the "Link1" text set above and sizes the
    // label again.
    UserControl_Initialize();
}

void ctrlLink::ForeColor(int32_t New_ForeColor) {
    lblCaption->PonColor(New_ForeColor);
    emit CambiaPropiedad(QStringLiteral("ForeColor"));
}

void ctrlLink::Font(const QFont& New_Font) {
    lblCaption->setFont(New_Font);
    // No layout manages the label, so each change of font or text has to resize it, or it would
    // keep the old extent.
    lblCaption->adjustSize();
    emit CambiaPropiedad(QStringLiteral("Font"));
}

QString ctrlLink::Caption() const {
    return lblCaption->text();
}

void ctrlLink::Caption(const QString& New_Caption) {
    lblCaption->setText(New_Caption);
    lblCaption->adjustSize();
    emit CambiaPropiedad(QStringLiteral("Caption"));
}

void ctrlLink::RecentColor(int32_t New_RecentColor) {
    // Only stored: the label takes this colour in lblCaption_Click, once an address has opened.
    recentColor_ = New_RecentColor;
    emit CambiaPropiedad(QStringLiteral("RecentColor"));
}

int32_t ctrlLink::ForeColor() const {
    return lblCaption->Color();
}
QFont ctrlLink::Font() const {
    return lblCaption->font();
}
int32_t ctrlLink::RecentColor() const {
    return recentColor_;
}
QString ctrlLink::Url() const {
    return url_;
}

void ctrlLink::Url(const QString& New_Url) {
    // Stored unchecked; a malformed or relative address is refused only when the link is clicked.
    url_ = New_Url;
    emit CambiaPropiedad(QStringLiteral("Url"));
}

std::optional<QCursor> ctrlLink::MouseIcon() const {
    return lblCaption->Puntero();
}

void ctrlLink::MouseIcon(const std::optional<QCursor>& New_MouseIcon) {
    lblCaption->PonPuntero(New_MouseIcon);
    emit CambiaPropiedad(QStringLiteral("MouseIcon"));
}

void ctrlLink::UserControl_Initialize() {
    lblCaption->setText(CaptionInicial);
    lblCaption->adjustSize();
}

void ctrlLink::UserControl_InitProperties() {
    // Gives "0", a relative address that AbridorEnlacesEscritorio refuses, so clicking an unset
    // link shows the warning.
    url_ = QString::number(0);
    recentColor_ = 0;
}

namespace {

std::optional<QCursor> PunteroDe(const QVariant& v) {
    // An invalid variant stands for "no cursor", the same form ValorDe produces, so an absent
    // pointer survives writing and reading.
    if (!v.canConvert<QCursor>() || !v.isValid()) return std::nullopt;
    return v.value<QCursor>();
}

QVariant ValorDe(const std::optional<QCursor>& puntero) {
    return puntero ? QVariant(*puntero) : QVariant();
}

} // namespace

void ctrlLink::UserControl_ReadProperties(const PropBag& PropBag) {
    // Font and MouseIcon go through their setters and so emit CambiaPropiedad; the other
    // properties are set directly and emit nothing.
    Font(PropBag.LeePropiedad(QStringLiteral("Font"), FuenteAmbiente()).value<QFont>());
    lblCaption->PonColor(PropBag.LeePropiedad(QStringLiteral("ForeColor"), ColorTextoBoton).toInt());
    lblCaption->setText(PropBag.LeePropiedad(QStringLiteral("Caption"), CaptionInicial).toString());
    // Font() above measured the previous caption, so the label is sized again for the new one.
    lblCaption->adjustSize();
    url_ = PropBag.LeePropiedad(QStringLiteral("Url"), 0).toString();
    recentColor_ = PropBag.LeePropiedad(QStringLiteral("RecentColor"), 0).toInt();
    MouseIcon(PunteroDe(PropBag.LeePropiedad(QStringLiteral("MouseIcon"), QVariant())));
}

void ctrlLink::UserControl_WriteProperties(PropBag& PropBag) const {
    // The defaults here must match those in UserControl_ReadProperties; Url's 0 there becomes the
    // same "0" through toString.
    PropBag.EscribePropiedad(QStringLiteral("Font"), Font(), FuenteAmbiente());
    PropBag.EscribePropiedad(QStringLiteral("ForeColor"), ForeColor(), ColorTextoBoton);
    PropBag.EscribePropiedad(QStringLiteral("Caption"), Caption(), CaptionInicial);
    PropBag.EscribePropiedad(QStringLiteral("Url"), url_, QString::number(0));
    PropBag.EscribePropiedad(QStringLiteral("RecentColor"), recentColor_, 0);
    PropBag.EscribePropiedad(QStringLiteral("MouseIcon"), ValorDe(MouseIcon()), QVariant());
}

void ctrlLink::lblCaption_Click() {
    // The colour of a followed link is only earned when the address really opened.
    if (!abridor_.Abre(url_)) {
        avisos_.Muestra(window(), QStringLiteral("No se pudo abrir la dirección «%1».").arg(url_),
                        TituloAplicacion, QMessageBox::Warning);
        return;
    }
    // This goes through PonColor, so it replaces the label's stored colour too, and emits no
    // CambiaPropiedad.
    lblCaption->PonColor(recentColor_);
}

QFont ctrlLink::FuenteAmbiente() const {
    // Looked up at each call, so the default Font follows whichever parent the control has at that
    // moment.
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

} // namespace teselario
