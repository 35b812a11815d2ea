#include "frm_mejores.h"

#include "etiquetas.h"
#include "twips.h"
#include "windows1252.h"

#include <QGuiApplication>
#include <QScreen>

namespace teselario {

namespace {

// The list keeps its lines in alphabetical order of their whole text, letter case aside. Since every
// line starts with its time, times below ten hours come best first and equal times by name.
class LineaOrdenada : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem& otra) const override {
        const int c = text().compare(otra.text(), Qt::CaseInsensitive);
        // Lines that differ only in case still get one fixed order.
        return c != 0 ? c < 0 : text() < otra.text();
    }
};

} // namespace

frmMejores::frmMejores(const Definiciones& d, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      d_(d) {
    setObjectName(QStringLiteral("frmMejores"));
    setWindowTitle(QStringLiteral("Mejores Tiempos"));
    setFont(FuenteDialogo());
    // At its own place on the screen, not centred over the board.
    QRect lugar = RectTwips(3015, 2745, 4215, 3585);
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) lugar.translate(pantalla->geometry().topLeft());
    setGeometry(lugar);
    setFixedSize(lugar.size());

    Label4 = CreaEtiqueta(this, QStringLiteral("Imagen:"), RectTwips(240, 120, 615, 255),
                          Etiqueta().Nombre(QStringLiteral("Label4")).Ensancha());
    lblNombreImagen = new QLabel(QStringLiteral("la imagen"), this);
    lblNombreImagen->setObjectName(QStringLiteral("lblNombreImagen"));
    lblNombreImagen->setGeometry(RectTwips(1080, 120, 2655, 255));
    lblNombreImagen->setFont(FuenteDialogo(true));
    QPalette paleta = lblNombreImagen->palette();
    paleta.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblNombreImagen->setPalette(paleta);
    Label2 = CreaEtiqueta(this, QStringLiteral("Tiempo"), RectTwips(240, 480, 615, 255),
                          Etiqueta().Nombre(QStringLiteral("Label2")).Ensancha());
    Label1 = CreaEtiqueta(this, QStringLiteral("Nombre"), RectTwips(1200, 480, 615, 255),
                          Etiqueta().Nombre(QStringLiteral("Label1")).Ensancha());
    Label3 = CreaEtiqueta(this, QStringLiteral("Movim."), RectTwips(3360, 480, 735, 255),
                          Etiqueta().Nombre(QStringLiteral("Label3")).Ensancha());

    lstMejores = new QListWidget(this);
    lstMejores->setObjectName(QStringLiteral("lstMejores"));
    lstMejores->setGeometry(RectTwips(120, 720, 3975, 2310));
    lstMejores->setFont(FuenteCourier(9));
    lstMejores->setSortingEnabled(true);

    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setGeometry(RectTwips(1560, 3120, 1335, 375));
    // The default button for Enter; Esc closes the dialog through its reject, as the cancel button would.
    cmdAceptar->setDefault(true);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmMejores::cmdAceptar_Click);

    setTabOrder(lstMejores, cmdAceptar);
    lstMejores->setFocus();

    lblNombreImagen->setText(QString::fromStdString(d_.NombreImagen));
    CargaLista();
}

void frmMejores::CargaLista() {
    lstMejores->clear();
    for (const RegTiempo& r : d_.Mejores)
        lstMejores->addItem(new LineaOrdenada(QString::fromStdString(DecodificaWindows1252(LineaLista(r)))));
}

void frmMejores::cmdAceptar_Click() {
    close();
}

} // namespace teselario
