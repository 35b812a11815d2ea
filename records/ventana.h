// The one lifetime of the game's windows: created when first referred to, destroyed by unloading,
// created afresh with its designed contents when referred to again.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace teselario {

template <class T> class Ventana {
public:
    explicit Ventana(std::function<T*()> crea) : crea_(std::move(crea)) {}

    T* Obtiene() {
        if (!ventana_) ventana_ = crea_();
        return ventana_;
    }
    T* operator->() { return Obtiene(); }
    bool Existe() const { return !ventana_.isNull(); }
    T* SiExiste() const { return ventana_.data(); }

    // Closing runs the window's own unload step; deleting it now keeps a later reference from
    // finding the old window.
    void Descarga() {
        if (!ventana_) return;
        T* v = ventana_.data();
        v->close();
        delete v;
    }

private:
    std::function<T*()> crea_;
    QPointer<T> ventana_;
};

} // namespace teselario
