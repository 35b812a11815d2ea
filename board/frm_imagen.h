// The reference window: the whole picture, scaled down in a small companion window beside the board.
#pragma once

#include "companero.h"

#include <QImage>
#include <QLabel>

#include <functional>

namespace teselario {

// An image that answers a click: a press and release of the left button on it. The second press of a
// double click is no click of its own.
class ImagenClicable : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool segundaPulsacion_ = false;
};

class frmImagen : public Companero {
    Q_OBJECT
public:
    // Loading copies the whole picture it is given (the picture-cell source's).
    frmImagen(const QImage& imagenEntera, QWidget* padre);

    void PonImagen(const QImage& imagen);
    const QImage& ImagenAyuda() const { return imagenAyuda_; }

    ImagenClicable* imgAyuda;

    std::function<void()> alClicAyuda;

private:
    QImage imagenAyuda_;
};

} // namespace teselario
