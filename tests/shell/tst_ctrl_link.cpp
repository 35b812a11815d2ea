// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The link label: defaults, stored property sets, notifications and the click.
#include "colores.h"
#include "ctrl_link.h"
#include "fakes/abridor_falso.h"
#include "fakes/avisos_falsos.h"
#include "twips.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace teselario;

namespace {

// A size of 11 points differs from the 8.25 expected of a new instance, so a test can tell a font
// inherited from the container from the dialog font.
QFont FuenteAmbientePrueba() {
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPointSizeF(11);
    return f;
}

// Flattens the spy into the list of property keys in the order they were sent, so one comparison
// checks the keys, their order and their number.
QStringList Claves(const QSignalSpy& espia) {
    QStringList claves;
    // CambiaPropiedad carries the key as its first argument, so at(0) exists in each recorded
    // signal.
    for (const QList<QVariant>& senal : espia) claves.push_back(senal.at(0).toString());
    return claves;
}

// Reads the colour the label is drawn with, not the number ForeColor() returns. A setter that
// stored the number without updating the label's palette would pass a check on ForeColor() and
// fail on this.
QColor ColorVisto(const ctrlLink& l) {
    return l.lblCaption->palette().color(QPalette::WindowText);
}

// A row's assignment to one property, and the check that the property now reads the value assigned.
using Asigna = std::function<void(ctrlLink&)>;
using Comprueba = std::function<bool(const ctrlLink&)>;

} // namespace

// Lets addColumn and QFETCH carry these function types through the test data. The macro
// specialises a Qt template, so it has to stand at global scope, after the unnamed namespace is
// closed.
Q_DECLARE_METATYPE(Asigna)
Q_DECLARE_METATYPE(Comprueba)

class TstCtrlLink : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> contenedor;
    // Both fakes are handed to each instance, and the tests read the recorded openings and
    // messages back from these same members.
    AbridorFalso abridor;
    AvisosFalsos avisos;

    // The container owns the instance, so callers never delete it. No lifecycle method is run
    // here: each test picks UserControl_InitProperties or UserControl_ReadProperties, because the
    // two lead to different defaults.
    ctrlLink* NuevoEnlace(int anchoTwips = 5175) {
        auto* l = new ctrlLink(abridor, avisos, contenedor.get());
        // Widths are in twips, 1440 to the inch. At 96 dots per inch that is 15 to a pixel, so
        // 5175 would be 345 pixels.
        l->setGeometry(RectTwips(360, 240, anchoTwips, 255));
        return l;
    }

    // Holds a value for each of the six stored properties. The argument goes into both caption and
    // url, so the text shown and the address opened are the same in tests that use it.
    PropBag BolsaCompleta(const QString& url = QStringLiteral("http://teselario.example.org")) {
        PropBag b;
        QFont f = FuenteDialogo();
        f.setUnderline(true);
        b.EscribePropiedad(QStringLiteral("font"), f, QVariant());
        // 24576 is 0x006000. Read as blue, green, red from the high byte down, that gives green
        // 0x60 = 96, hence the QColor(0, 96, 0) expected after loading.
        b.EscribePropiedad(QStringLiteral("forecolor"), 24576, QVariant());
        b.EscribePropiedad(QStringLiteral("caption"), url, QVariant());
        b.EscribePropiedad(QStringLiteral("url"), url, QVariant());
        // 16384 is 0x004000, green 64. It has to differ from forecolor, or a click that recolours
        // could not be told from one that does not.
        b.EscribePropiedad(QStringLiteral("recentcolor"), 16384, QVariant());
        b.EscribePropiedad(QStringLiteral("mouseicon"), QCursor(Qt::PointingHandCursor), QVariant());
        return b;
    }

private slots:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // the widgets or records of another. The ambient font must be on the container before an
    // instance is loaded without a stored font.
    void init() {
        contenedor = std::make_unique<QWidget>();
        contenedor->setFont(FuenteAmbientePrueba());
        contenedor->resize(400, 120);
        // Replacing the whole fake also restores abre, which clicFallidoAvisaYNoRecolorea turns
        // off; clearing the list alone would leave later tests with an opener that fails.
        abridor = AbridorFalso();
        avisos.mostrados.clear();
    }
    // Deletes the container and, through Qt parentage, the instances made in it. It also runs when
    // a check has made the test return early.
    void cleanup() { contenedor.reset(); }

    // Covers an instance placed for the first time: Initialize, then InitProperties, with no
    // stored bag. These defaults are not the ones used when a bag lacks a key;
    // sinNingunaClaveGuardada checks those.
    void nuevaInstanciaComoDisenada() {
        ctrlLink* l = NuevoEnlace();
        // The spy is attached before either call, so the final count of zero covers both.
        QSignalSpy avisosCambio(l, &ctrlLink::CambiaPropiedad);
        l->UserControl_Initialize();
        l->UserControl_InitProperties();
        QCOMPARE(l->Caption(), QStringLiteral("httplink"));
        QCOMPARE(l->ForeColor(), 0x006000);
        QCOMPARE(ColorVisto(*l), QColor(0, 96, 0));
        QVERIFY(l->Font().underline());
        QCOMPARE(l->Font().pointSizeF(), 8.25);
        QCOMPARE(l->Font().weight(), QFont::Normal);
        QVERIFY(!l->Font().italic() && !l->Font().strikeOut());
        QCOMPARE(l->Font().family(), FuenteDialogo().family());
        QVERIFY(l->MouseIcon().has_value());
        QVERIFY(l->lblCaption->testAttribute(Qt::WA_SetCursor));
        // The unset address reads as the text "0", not as an empty string.
        QCOMPARE(l->Url(), QStringLiteral("0"));
        QCOMPARE(l->RecentColor(), 0);
        QCOMPARE(avisosCambio.count(), 0);
    }

    // An empty bag makes each property fall back on its load default: the system button text
    // colour, the container's font and no mouse icon, where a newly placed instance has green, the
    // dialog font and a hand.
    void sinNingunaClaveGuardada() {
        ctrlLink* l = NuevoEnlace();
        l->UserControl_ReadProperties(PropBag());
        QCOMPARE(l->Caption(), QStringLiteral("httplink"));
        QCOMPARE(l->ForeColor(), ColorTextoBoton);
        // The high bit marks a system colour and the low byte, 0x12, is its index. As an int the
        // value is negative, so it is cast before it is compared with the unsigned constant.
        QCOMPARE(static_cast<uint32_t>(l->ForeColor()), 0x80000012u);
        QCOMPARE(ColorVisto(*l), QApplication::palette().color(QPalette::ButtonText));
        QCOMPARE(l->Font(), FuenteAmbientePrueba());
        QVERIFY(!l->MouseIcon().has_value());
        // Without its own cursor the label shows its parent's, so the attribute must be unset and
        // not merely hold an arrow.
        QVERIFY(!l->lblCaption->testAttribute(Qt::WA_SetCursor));
        QCOMPARE(l->Url(), QStringLiteral("0"));
        QCOMPARE(l->RecentColor(), 0);
    }

    void clavesEnOtraMayuscula_data() {
        QTest::addColumn<QString>("recent");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("fore");
        QTest::newRow("minúsculas") << "recentcolor"
                                    << "url"
                                    << "forecolor";
        QTest::newRow("mayúsculas") << "RECENTCOLOR"
                                    << "URL"
                                    << "FORECOLOR";
        QTest::newRow("mezcla") << "rEcEnTcOlOr"
                                << "uRl"
                                << "Forecolor";
    }
    // Keys are stored in the row's spelling and read by the control in its own, so the rows pass
    // only if the bag ignores case.
    void clavesEnOtraMayuscula() {
        QFETCH(QString, recent);
        QFETCH(QString, url);
        QFETCH(QString, fore);
        PropBag b;
        b.EscribePropiedad(recent, 16384, QVariant());
        b.EscribePropiedad(url, QStringLiteral("mailto:valdorno@example.org"), QVariant());
        b.EscribePropiedad(fore, 24576, QVariant());
        ctrlLink* l = NuevoEnlace();
        l->UserControl_ReadProperties(b);
        QCOMPARE(l->RecentColor(), 16384);
        QCOMPARE(l->Url(), QStringLiteral("mailto:valdorno@example.org"));
        QCOMPARE(l->ForeColor(), 24576);
        QCOMPARE(ColorVisto(*l), QColor(0, 96, 0));
    }

    void cargaAvisaFontPrimeroYMouseIconUltimo_data() {
        QTest::addColumn<bool>("completa");
        QTest::newRow("seis claves") << true;
        QTest::newRow("ninguna clave") << false;
    }
    // Loading sends exactly two notifications, Font and then MouseIcon, whether the bag holds six
    // keys or none. The other four properties are filled in silently.
    void cargaAvisaFontPrimeroYMouseIconUltimo() {
        QFETCH(bool, completa);
        ctrlLink* l = NuevoEnlace();
        QSignalSpy espia(l, &ctrlLink::CambiaPropiedad);
        l->UserControl_Initialize();
        // Checked before loading, so a signal sent by Initialize is not mistaken for one of the
        // two that loading sends.
        QCOMPARE(espia.count(), 0);
        l->UserControl_ReadProperties(completa ? BolsaCompleta() : PropBag());
        QCOMPARE(Claves(espia), (QStringList{QStringLiteral("Font"), QStringLiteral("MouseIcon")}));
    }

    // The container hears of a change only once the new value can be read.
    void asignacionAvisaConElValorYaPuesto_data() {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<Asigna>("asigna");
        QTest::addColumn<Comprueba>("puesto");
        // The row's name doubles as the key expected in the signal, so the two cannot drift apart.
        const auto fila = [](const char* clave, Asigna asigna, Comprueba puesto) {
            QTest::newRow(clave) << QString::fromLatin1(clave) << asigna << puesto;
        };
        fila(
            "ForeColor", [](ctrlLink& l) { l.ForeColor(0x0000FF); },
            [](const ctrlLink& l) { return l.ForeColor() == 0x0000FF; });
        fila(
            "Font", [](ctrlLink& l) { l.Font(FuenteDialogo(true)); },
            [](const ctrlLink& l) { return l.Font() == FuenteDialogo(true); });
        fila(
            "Caption", [](ctrlLink& l) { l.Caption(QStringLiteral("otro")); },
            [](const ctrlLink& l) { return l.Caption() == QLatin1String("otro"); });
        fila(
            "RecentColor", [](ctrlLink& l) { l.RecentColor(0x00FF00); },
            [](const ctrlLink& l) { return l.RecentColor() == 0x00FF00; });
        fila(
            "Url", [](ctrlLink& l) { l.Url(QStringLiteral("http://x.example.org")); },
            [](const ctrlLink& l) { return l.Url() == QLatin1String("http://x.example.org"); });
        // InitProperties has given the instance a cursor, so assigning nullopt is a real change
        // and the check does not hold beforehand.
        fila(
            "MouseIcon", [](ctrlLink& l) { l.MouseIcon(std::nullopt); },
            [](const ctrlLink& l) { return !l.MouseIcon().has_value(); });
    }
    void asignacionAvisaConElValorYaPuesto() {
        QFETCH(QString, clave);
        QFETCH(Asigna, asigna);
        QFETCH(Comprueba, puesto);
        ctrlLink* l = NuevoEnlace();
        l->UserControl_InitProperties();
        QStringList recibidas;
        bool valorPuesto = false;
        // Sender and receiver live in one thread, so the lambda runs inside the setter. A setter
        // that emitted before storing would leave valorPuesto false, even though the value would
        // be right by the time the setter returned.
        connect(l, &ctrlLink::CambiaPropiedad, l, [&](const QString& k) {
            recibidas.push_back(k);
            valorPuesto = puesto(*l);
        });
        asigna(*l);
        QCOMPARE(recibidas, QStringList{clave});
        QVERIFY(valorPuesto);
        // Reading sends nothing.
        (void)l->ForeColor(), (void)l->Font(), (void)l->Caption(), (void)l->RecentColor(), (void)l->Url(),
            (void)l->MouseIcon();
        QCOMPARE(recibidas.size(), 1);
    }

    // RecentColor is only kept for later. The label stays at the loaded 24576, green 96, although
    // red has just been assigned.
    void recentColorNoRecoloreaHastaElClic() {
        ctrlLink* l = NuevoEnlace();
        l->UserControl_ReadProperties(BolsaCompleta());
        l->RecentColor(0x0000FF);
        QCOMPARE(ColorVisto(*l), QColor(0, 96, 0));
    }

    // Takes the values through bag, instance, second bag and second instance, so a key written
    // under a name the reader does not look up shows as a default in the copy.
    void escrituraDevuelveLoLeido() {
        ctrlLink* origen = NuevoEnlace();
        origen->UserControl_ReadProperties(BolsaCompleta(QStringLiteral("mailto:valdorno@example.org")));
        PropBag guardada;
        origen->UserControl_WriteProperties(guardada);
        ctrlLink* copia = NuevoEnlace();
        copia->UserControl_ReadProperties(guardada);
        QCOMPARE(copia->Font(), origen->Font());
        QCOMPARE(copia->ForeColor(), 24576);
        QCOMPARE(copia->Caption(), QStringLiteral("mailto:valdorno@example.org"));
        QCOMPARE(copia->Url(), QStringLiteral("mailto:valdorno@example.org"));
        QCOMPARE(copia->RecentColor(), 16384);
        QVERIFY(copia->MouseIcon().has_value());
        QCOMPARE(copia->MouseIcon()->shape(), Qt::PointingHandCursor);
    }

    // An instance loaded from nothing holds only defaults, and writing must skip them all. The
    // font taken from the container counts as a default too.
    void escrituraDejaFueraLosPredeterminados() {
        ctrlLink* l = NuevoEnlace();
        l->UserControl_ReadProperties(PropBag());
        PropBag guardada;
        l->UserControl_WriteProperties(guardada);
        QVERIFY(guardada.EstaVacia());
    }

    void clicAbreYRecolorea_data() {
        QTest::addColumn<int>("recent");
        QTest::newRow("verde más oscuro") << 16384;
        QTest::newRow("igual al del texto") << 24576;
    }
    void clicAbreYRecolorea() {
        QFETCH(int, recent);
        ctrlLink* l = NuevoEnlace();
        PropBag b = BolsaCompleta();
        // Replaces the recentcolor entry the bag already holds, though the key is spelled
        // differently. Were it kept as a second entry and the first one read, the 24576 row would
        // end at 16384.
        b.EscribePropiedad(QStringLiteral("RecentColor"), recent, QVariant());
        l->UserControl_ReadProperties(b);
        contenedor->show();
        QVERIFY(QTest::qWaitForWindowExposed(contenedor.get()));
        // Created after loading, so the two notifications of the load are not counted. The
        // recolouring done by a click must send none.
        QSignalSpy espia(l, &ctrlLink::CambiaPropiedad);

        QTest::mouseClick(l->lblCaption, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(abridor.abiertos, QStringList{QStringLiteral("http://teselario.example.org")});
        QCOMPARE(l->ForeColor(), recent);
        QCOMPARE(ColorVisto(*l), TraduceColor(recent, QApplication::palette()));
        QCOMPARE(espia.count(), 0);
        QVERIFY(avisos.mostrados.isEmpty());

        // A visited link still opens, and recolouring it again leaves it at the recent colour.
        QTest::mouseClick(l->lblCaption, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(abridor.abiertos.size(), 2);
        QCOMPARE(l->ForeColor(), recent);
    }

    void clicFallidoAvisaYNoRecolorea() {
        abridor.abre = false;
        ctrlLink* l = NuevoEnlace();
        l->UserControl_ReadProperties(BolsaCompleta(QStringLiteral("mailto:valdorno@example.org")));
        contenedor->show();
        QVERIFY(QTest::qWaitForWindowExposed(contenedor.get()));
        QTest::mouseClick(l->lblCaption, Qt::LeftButton, {}, QPoint(5, 5));
        // The fake records the attempt even though it fails, so one entry here means the address
        // was tried, not opened.
        QCOMPARE(abridor.abiertos.size(), 1);
        QCOMPARE(avisos.mostrados.size(), 1);
        QVERIFY(avisos.mostrados[0].texto.startsWith(QStringLiteral("No se pudo abrir")));
        QVERIFY(avisos.mostrados[0].texto.contains(QStringLiteral("mailto:valdorno@example.org")));
        QCOMPARE(avisos.mostrados[0].titulo, QStringLiteral("Teselario"));
        QCOMPARE(l->ForeColor(), 24576);
        QCOMPARE(ColorVisto(*l), QColor(0, 96, 0));
    }

    // Only the text reacts: not the surface beside it, not the part of a long caption cut off by the
    // instance's edge, not a right click.
    void soloElTextoVisibleAtiendeClics() {
        // The default width leaves free surface to the right of the short text, while 600 twips,
        // 40 pixels at 96 dots per inch, cuts the long one.
        ctrlLink* corto = NuevoEnlace();
        corto->UserControl_ReadProperties(BolsaCompleta(QStringLiteral("http://a.example.org")));
        ctrlLink* largo = NuevoEnlace(600);
        // Both instances start at the same position, so the second is moved down to keep them from
        // overlapping.
        largo->move(largo->x(), Twips(1200));
        largo->UserControl_ReadProperties(
            BolsaCompleta(QStringLiteral("http://un.sitio.con.un.nombre.muy.largo.example.org/y/una/ruta")));
        contenedor->show();
        QVERIFY(QTest::qWaitForWindowExposed(contenedor.get()));
        // These checks confirm the layout the clicks rely on: without spare surface or a cut
        // caption, the points below would prove nothing.
        QVERIFY(corto->lblCaption->width() < corto->width());
        QVERIFY(largo->lblCaption->width() > largo->width());
        QCOMPARE(corto->lblCaption->height(), corto->lblCaption->sizeHint().height());

        QTest::mouseClick(corto, Qt::LeftButton, {}, QPoint(corto->lblCaption->width() + 10, 3));
        // QTest sends the event straight to the label, even at a point beyond the instance's edge,
        // so the click is ignored only if the code checks the position.
        QTest::mouseClick(largo->lblCaption, Qt::LeftButton, {}, QPoint(largo->width() + 10, 3));
        QTest::mouseClick(corto->lblCaption, Qt::RightButton, {}, QPoint(3, 3));
        QVERIFY(abridor.abiertos.isEmpty());
        // Same label, 5 pixels inside the visible edge. It shows that the earlier clicks were
        // refused for their place or button and not because the label was dead.
        QTest::mouseClick(largo->lblCaption, Qt::LeftButton, {}, QPoint(largo->width() - 5, 3));
        QCOMPARE(abridor.abiertos.size(), 1);
    }

    void coloresDelSistemaYDirectos_data() {
        QTest::addColumn<int>("valor");
        QTest::addColumn<QColor>("esperado");
        QTest::newRow("&H006000") << 0x006000 << QColor(0, 96, 0);
        // Red is the low byte, the reverse of the usual RRGGBB: 0x0000FF gives QColor(255, 0, 0).
        QTest::newRow("&HBBGGRR rojo en el byte bajo") << 0x0000FF << QColor(255, 0, 0);
        QTest::newRow("&HBBGGRR azul en el tercero") << 0xFF0000 << QColor(0, 0, 255);
        QTest::newRow("texto de botón")
            << ColorTextoBoton << QApplication::palette().color(QPalette::ButtonText);
        // The high bit selects the system colours and 5 is the index of the window background,
        // which maps to the palette's Base. The literal does not fit in an int, hence the cast to
        // a negative value.
        QTest::newRow("ventana") << static_cast<int>(0x80000005u)
                                 << QApplication::palette().color(QPalette::Base);
    }
    void coloresDelSistemaYDirectos() {
        QFETCH(int, valor);
        QFETCH(QColor, esperado);
        QCOMPARE(TraduceColor(valor, QApplication::palette()), esperado);
    }
};

// Creates the QApplication before any test or data function runs; the data functions above need it
// for the palette.
QTEST_MAIN(TstCtrlLink)
#include "tst_ctrl_link.moc"
