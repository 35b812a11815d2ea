// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "estilo.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <optional>

namespace teselario {

namespace {

// Stands for one of the style's standard icons and asks the style for it the first time it is needed.
class IconoDiferido final : public QIconEngine {
public:
    IconoDiferido(QStyle* estilo, QStyle::StandardPixmap cual, const QWidget* widget)
        : estilo_(estilo), cual_(cual), widget_(widget) {}

    void paint(QPainter* p, const QRect& rect, QIcon::Mode modo, QIcon::State estado) override {
        Icono().paint(p, rect, Qt::AlignCenter, modo, estado);
    }
    QPixmap pixmap(const QSize& tamano, QIcon::Mode modo, QIcon::State estado) override {
        return Icono().pixmap(tamano, modo, estado);
    }
    QPixmap scaledPixmap(const QSize& tamano, QIcon::Mode modo, QIcon::State estado, qreal escala) override {
        return Icono().pixmap(tamano, escala, modo, estado);
    }
    QSize actualSize(const QSize& tamano, QIcon::Mode modo, QIcon::State estado) override {
        return Icono().actualSize(tamano, modo, estado);
    }
    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State estado) override {
        return Icono().availableSizes(modo, estado);
    }
    bool isNull() override { return Icono().isNull(); }
    QString key() const override { return QStringLiteral("IconoDiferido"); }
    QIconEngine* clone() const override {
        auto* copia = new IconoDiferido(estilo_, cual_, widget_);
        copia->icono_ = icono_;
        return copia;
    }

private:
    const QIcon& Icono() {
        if (!icono_) icono_ = estilo_ ? estilo_->standardIcon(cual_, nullptr, widget_) : QIcon();
        return *icono_;
    }

    QPointer<QStyle> estilo_;
    QStyle::StandardPixmap cual_;
    QPointer<const QWidget> widget_;
    std::optional<QIcon> icono_;
};

class EstiloDiferido final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap cual, const QStyleOption* opcion,
                       const QWidget* widget) const override {
        // Only the overflow arrows wait, when no option asks for a particular look: an option lives only
        // as long as the call.
        if ((cual == SP_ToolBarHorizontalExtensionButton || cual == SP_ToolBarVerticalExtensionButton) &&
            !opcion)
            return QIcon(new IconoDiferido(baseStyle(), cual, widget));
        return QProxyStyle::standardIcon(cual, opcion, widget);
    }
};

} // namespace

void PonEstiloDeLaInterfaz() {
    // The proxy without a style of its own takes the one the desktop would have given the application;
    // a style the player named in QT_STYLE_OVERRIDE comes first, as it would in any other program.
    QStyle* elegido = nullptr;
    if (const QString nombre = qEnvironmentVariable("QT_STYLE_OVERRIDE"); !nombre.isEmpty())
        elegido = QStyleFactory::create(nombre);
    QApplication::setStyle(new EstiloDiferido(elegido));
}

} // namespace teselario
