#include "frm_imagen.h"

#include "records/frm_tiempo.h"
#include "records/twips.h"

#include "records/ventana.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace teselario {

void ImagenClicable::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

frmImagen::frmImagen(const QImage& imagenEntera, QWidget* padre)
    : QWidget(padre, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Imagen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setGeometry(RectTwips(7350, 1785, 2205, 1650));
    setFixedSize(size());

    // One pixel larger than the client area each way, so its right and bottom border lines fall outside.
    imgAyuda = new ImagenClicable(this);
    imgAyuda->setGeometry(RectTwips(0, 0, 2220, 1665));
    imgAyuda->setFrameStyle(QFrame::Box | QFrame::Plain);
    imgAyuda->setLineWidth(1);
    imgAyuda->setScaledContents(true);
    connect(imgAyuda, &ImagenClicable::clicked, this, [this] {
        if (alClicAyuda) alClicAyuda();
    });
    PonImagen(imagenEntera);
}

void frmImagen::PonImagen(const QImage& imagen) {
    imagenAyuda_ = imagen;
    // Scaled once here, smoothly, rather than by the label on every paint.
    const QSize dentro = imgAyuda->contentsRect().size();
    imgAyuda->setPixmap(imagen.isNull() ? QPixmap()
                                        : QPixmap::fromImage(imagen.scaled(dentro, Qt::IgnoreAspectRatio,
                                                                           Qt::SmoothTransformation)));
}

void frmImagen::keyPressEvent(QKeyEvent* e) {
    int16_t tecla = CodigoTecla(e);
    if (tecla != 0 && alPresionarTecla) alPresionarTecla(tecla);
}

void frmImagen::closeEvent(QCloseEvent* e) {
    MarcaDescargada(this);
    if (alDescargar) alDescargar();
    e->accept();
}

} // namespace teselario
