// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The one lifetime of the game's windows: created when first referred to, destroyed by unloading,
// created afresh with its designed contents when referred to again.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace teselario {

// A window whose close box unloads it is deleted only once the event loop turns again; until then it
// must count as gone, or a tick or a move would write into the window the player just closed. A window
// that can be closed so says it through Descargada().
template <class T> bool EstaDescargada(const T* ventana) {
    if constexpr (requires { ventana->Descargada(); })
        return ventana->Descargada();
    else
        return false;
}

template <class T> class Ventana {
public:
    explicit Ventana(std::function<T*()> crea) : crea_(std::move(crea)) {}

    T* Obtiene() {
        if (!Existe()) ventana_ = crea_();
        return ventana_;
    }
    T* operator->() { return Obtiene(); }
    bool Existe() const { return ventana_ && !EstaDescargada(ventana_.data()); }
    T* SiExiste() const { return Existe() ? ventana_.data() : nullptr; }

    // Closing runs the window's own unload step; deleting it now keeps a later reference from
    // finding the old window.
    void Descarga() {
        if (!ventana_) return;
        T* v = ventana_.data();
        if (!EstaDescargada(v)) v->close();
        delete v;
    }

private:
    std::function<T*()> crea_;
    QPointer<T> ventana_;
};

// A modal window lives only while it is up: shown until dismissed, then deleted. The window it belongs to
// may be unloaded meanwhile and take it along, so it is watched, and lee reads what it holds only if it is
// still there.
template <class T, class Lee> void MuestraModal(T* modal, Lee lee) {
    QPointer<T> vigilado = modal;
    vigilado->exec();
    if (vigilado) lee(*vigilado);
    delete vigilado.data();
}
template <class T> void MuestraModal(T* modal) {
    MuestraModal(modal, [](T&) {});
}

} // namespace teselario
