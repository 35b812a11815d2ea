// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// A widget style like KDE's Breeze in the one way the menu checks need: Alt alone never takes the menu
// bar. Loaded by the real program from QT_PLUGIN_PATH, chosen with QT_STYLE_OVERRIDE=sinalt.
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStylePlugin>

namespace {

class EstiloSinAlt : public QProxyStyle {
public:
    EstiloSinAlt() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint pista, const QStyleOption* opcion, const QWidget* widget,
                  QStyleHintReturn* devuelto) const override {
        if (pista == SH_MenuBar_AltKeyNavigation) return 0;
        return QProxyStyle::styleHint(pista, opcion, widget, devuelto);
    }
};

} // namespace

class ComplementoSinAlt : public QStylePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "estilo_sin_alt.json")
public:
    QStyle* create(const QString& clave) override {
        return clave.compare(QLatin1String("sinalt"), Qt::CaseInsensitive) == 0 ? new EstiloSinAlt : nullptr;
    }
};

#include "estilo_sin_alt.moc"
