// The reference window: the whole picture, squeezed into a small companion window beside the board.
#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace teselario {

class ImagenClicable : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class frmImagen : public QWidget {
    Q_OBJECT
public:
    // Loading copies the whole picture it is given (the picture-cell source's).
    frmImagen(const QImage& imagenEntera, QWidget* padre);

    void PonImagen(const QImage& imagen);
    const QImage& ImagenAyuda() const { return imagenAyuda_; }

    ImagenClicable* imgAyuda;

    std::function<void(int16_t&)> alPresionarTecla;
    std::function<void()> alDescargar;
    std::function<void()> alClicAyuda;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QImage imagenAyuda_;
};

} // namespace teselario
