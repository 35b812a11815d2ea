// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "frm_about.h"

#include "etiquetas.h"
#include "gestor_ventanas.h"
#include "posicion.h"
#include "recursos.h"
#include "twips.h"
#include "version.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>

#include <stdexcept>

namespace teselario {

namespace {

const QString ClaveRuta = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString ClaveCarpeta = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
constexpr uint32_t AccesoClave = 0x2003F;
constexpr uint32_t TamanoDatos = 1024;

// An error inside the look-up: the tool cannot be started, and the one message says so.
class ErrorInfoSistema : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A number value as text: its bytes read from the last to the first, each as two hexadecimal digits, is
// the number; it is written in decimal.
QString TextoNumero(const QByteArray& bytes) {
    if (bytes.size() > 8) return QStringLiteral("&h") + QString::fromLatin1(bytes.toHex().toUpper());
    uint64_t n = 0;
    for (qsizetype i = bytes.size() - 1; i >= 0; --i) n = (n << 8) | static_cast<uint8_t>(bytes[i]);
    return QString::number(n);
}

// The box's captions wrap within their designed boxes.
QLabel* CreaTexto(QWidget* padre, const QString& texto, const QRect& lugar, bool negra) {
    return CreaEtiqueta(padre, texto, lugar, Etiqueta().Arriba().Negra(negra).Ajusta());
}

} // namespace

frmAbout::frmAbout(const ServiciosSistema& servicios, QWidget* padre)
    : QDialog(padre, (padre ? Qt::Dialog : Qt::Tool) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      s_(servicios) {
    setWindowTitle(QStringLiteral("Sobre el programa"));
    setFont(FuenteDialogo());
    // Over the game it belongs to; on its own, at its designed place, 2340, 1935 twips from the screen's
    // corner.
    const QScreen* pantalla = padre && padre->screen() ? padre->screen() : QGuiApplication::primaryScreen();
    const QPoint origen = pantalla ? pantalla->geometry().topLeft() : QPoint();
    setGeometry(RectTwips(2340, 1935, 5730, 3555).translated(origen));
    setFixedSize(size());
    if (padre) CentraSobre(*this, padre);

    cmdOK = new QPushButton(QStringLiteral("&Continuar"), this);
    cmdOK->setGeometry(RectTwips(4245, 2625, 1260, 345));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    cmdSysInfo = new QPushButton(QStringLiteral("&Info del Sist."), this);
    cmdSysInfo->setGeometry(RectTwips(4260, 3075, 1245, 345));
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    picIcon = new QLabel(this);
    const QPixmap icono = IconoPrograma();
    picIcon->setPixmap(icono);
    picIcon->setGeometry(
        QRect(QPoint(Twips(240), Twips(240)), icono.isNull() ? QSize(Twips(540), Twips(540)) : icono.size()));

    lblTitle = CreaTexto(this, QStringLiteral("Teselario"), RectTwips(1050, 240, 3885, 480), true);
    lblTitle->setFont(FuenteArial(14.25, true));
    lblVersion = CreaTexto(this, QStringLiteral("Versión"), RectTwips(1050, 780, 3885, 225), false);
    lblDescription = CreaTexto(this, QStringLiteral("por Valdorno"), RectTwips(1050, 1320, 3885, 930), true);
    lblDisclaimer = CreaTexto(this,
                              QStringLiteral("© 2026 Valdorno. Software libre bajo la Licencia Pública "
                                             "General de GNU, versión 3 o posterior. Sin ninguna garantía."),
                              RectTwips(255, 2625, 3870, 825), true);

    Line1[1] = {QPoint(Twips(90), Twips(2445)), QPoint(Twips(5654), Twips(2445)), QColor(0x80, 0x80, 0x80),
                1};
    Line1[0] = {QPoint(Twips(105), Twips(2460)), QPoint(Twips(5654), Twips(2460)), QColor(0xFF, 0xFF, 0xFF),
                2};

    setTabOrder(cmdOK, cmdSysInfo);
    cmdOK->setFocus();
    Form_Load();
}

void frmAbout::Form_Load() {
    setWindowTitle(QStringLiteral("Sobre el programa "));
    lblVersion->setText(TextoVersion(QStringLiteral("Versión ")));
    lblTitle->setText(TituloAplicacion);
}

void frmAbout::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    QPainter p(this);
    // Grey above, white below: the two lines draw one etched groove.
    for (const Linea& l : {Line1[1], Line1[0]}) {
        p.setPen(QPen(l.color, l.ancho, Qt::SolidLine, Qt::FlatCap));
        const int bajada = l.ancho / 2; // a wide line lies inside, below its position
        p.drawLine(l.desde + QPoint(0, bajada), l.hasta + QPoint(0, bajada));
    }
}

void frmAbout::cmdOK_Click() {
    close();
}

void frmAbout::showEvent(QShowEvent* e) {
    // Modal over the board: minimised on its own it would take the whole game off the screen.
    if (!e->spontaneous()) QuitaMinimizarYMaximizar(*this);
    QDialog::showEvent(e);
}

void frmAbout::cmdSysInfo_Click() {
    StartSysInfo();
}

void frmAbout::StartSysInfo() {
    try {
        QString path;
        if (!GetKeyValue(HKEY_LOCAL_MACHINE, ClaveRuta, QStringLiteral("PATH"), path)) {
            if (!GetKeyValue(HKEY_LOCAL_MACHINE, ClaveCarpeta, QStringLiteral("MSINFO"), path))
                throw ErrorInfoSistema("no location");
            if (!QDir::isAbsolutePath(path)) throw ErrorInfoSistema("relative folder");
            const QString herramienta = QDir::separator() + ArchivoInfoSistema;
            if (s_.archivos.BuscaArchivo(path + herramienta).isEmpty())
                throw ErrorInfoSistema("no tool file");
            path += herramienta;
        }
        // A relative path would start whatever program of that name stands in the current folder, or the
        // first one found along the search path: only a full path names one program.
        if (!QDir::isAbsolutePath(path)) throw ErrorInfoSistema("relative path");
        if (!s_.lanzador.Lanza(path)) throw ErrorInfoSistema("launch failed");
        return;
    } catch (...) {
        // Every failure of the look-up and the launch ends in the one message below.
    }
    s_.avisos.Muestra(this, QStringLiteral("System Information Is Unavailable At This Time"),
                      TituloAplicacion, QMessageBox::NoIcon);
}

bool frmAbout::GetKeyValue(const int32_t& KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                           QString& KeyVal) {
    ClaveRegistro hKey = 0;
    if (s_.registro.RegOpenKeyExA(KeyRoot, KeyName.toLocal8Bit(), 0, AccesoClave, hKey) != 0) {
        KeyVal.clear();
        s_.registro.RegCloseKey(hKey);
        return false;
    }
    // The key is closed on every way out, the error of an empty value included.
    struct Cierre {
        AlmacenRegistro& registro;
        ClaveRegistro clave;
        ~Cierre() { registro.RegCloseKey(clave); }
    } cierre{s_.registro, hKey};

    QByteArray datos(TamanoDatos, '\0');
    uint32_t tipo = 0;
    uint32_t tamano = TamanoDatos;
    if (s_.registro.RegQueryValueExA(hKey, SubKeyRef.toLocal8Bit(), tipo, datos.data(), tamano) != 0) {
        KeyVal.clear();
        return false;
    }
    // A size of 0 leaves no last character to look at; a size past the buffer is a store gone wrong.
    if (tamano == 0 || tamano > TamanoDatos) throw ErrorInfoSistema("value size");
    const int n = static_cast<int>(tamano);
    // The terminating zero of a text value is not part of the text.
    const QByteArray conservado = datos.left(datos.at(n - 1) == '\0' ? n - 1 : n);
    switch (tipo) {
    case TipoTexto:
        KeyVal = QString::fromLocal8Bit(conservado);
        break;
    case TipoNumero:
        KeyVal = TextoNumero(conservado);
        break;
    default:
        break;
    }
    return true;
}

void MuestraAcercaDe(QWidget* padre, const ServiciosSistema& servicios) {
    frmAbout caja(servicios, padre);
    caja.exec();
}

void MuestraAcercaDe(QWidget* padre, Avisos& avisos) {
    AlmacenRegistroIni registro;
    BuscadorArchivosReal archivos;
    LanzadorProgramasReal lanzador;
    MuestraAcercaDe(padre, ServiciosSistema{registro, archivos, lanzador, avisos});
}

} // namespace teselario
