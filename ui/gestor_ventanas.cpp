// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "gestor_ventanas.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

#ifdef TESELARIO_CON_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>
#endif

namespace teselario {

#ifdef TESELARIO_CON_XCB

namespace {

xcb_connection_t* ConexionDe(const QWidget& ventana) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !ventana.isWindow() || !ventana.testAttribute(Qt::WA_WState_Created)) return nullptr;
    return x11->connection();
}

xcb_atom_t Atomo(xcb_connection_t* conexion, const char* nombre) {
    const xcb_intern_atom_cookie_t pedido =
        xcb_intern_atom(conexion, 0, static_cast<uint16_t>(std::strlen(nombre)), nombre);
    xcb_intern_atom_reply_t* respuesta = xcb_intern_atom_reply(conexion, pedido, nullptr);
    const xcb_atom_t atomo = respuesta ? respuesta->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(respuesta);
    return atomo;
}

std::vector<xcb_atom_t> Atomos(xcb_connection_t* conexion, std::initializer_list<const char*> nombres) {
    std::vector<xcb_atom_t> atomos;
    for (const char* n : nombres)
        if (const xcb_atom_t a = Atomo(conexion, n); a != XCB_ATOM_NONE) atomos.push_back(a);
    return atomos;
}

std::vector<xcb_atom_t> LeeAtomos(xcb_connection_t* conexion, xcb_window_t id, xcb_atom_t propiedad) {
    std::vector<xcb_atom_t> atomos;
    const xcb_get_property_cookie_t pedido =
        xcb_get_property(conexion, 0, id, propiedad, XCB_ATOM_ATOM, 0, 1024);
    if (xcb_get_property_reply_t* r = xcb_get_property_reply(conexion, pedido, nullptr)) {
        if (r->type == XCB_ATOM_ATOM && r->format == 32) {
            const auto* a = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
            atomos.assign(a, a + xcb_get_property_value_length(r) / 4);
        }
        std::free(r);
    }
    return atomos;
}

void EscribeAtomos(xcb_connection_t* conexion, xcb_window_t id, xcb_atom_t propiedad,
                   const std::vector<xcb_atom_t>& atomos) {
    xcb_change_property(conexion, XCB_PROP_MODE_REPLACE, id, propiedad, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atomos.size()), atomos.data());
    xcb_flush(conexion);
}

} // namespace

void FueraDeLaBarraDeTareas(QWidget& ventana) {
    xcb_connection_t* conexion = ConexionDe(ventana);
    if (!conexion) return;
    const auto id = static_cast<xcb_window_t>(ventana.winId());
    const xcb_atom_t estado = Atomo(conexion, "_NET_WM_STATE");
    // What the toolkit or anyone else put there is kept: the toolkit adds its own states to these.
    std::vector<xcb_atom_t> estados = LeeAtomos(conexion, id, estado);
    for (xcb_atom_t a : Atomos(conexion, {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}))
        if (std::find(estados.begin(), estados.end(), a) == estados.end()) estados.push_back(a);
    EscribeAtomos(conexion, id, estado, estados);
}

namespace {

// The name the running window manager gives itself, or nothing when none says.
QByteArray NombreDelGestor(xcb_connection_t* conexion, xcb_window_t raiz) {
    auto ventanaDe = [conexion](xcb_window_t w) -> xcb_window_t {
        const xcb_atom_t verifica = Atomo(conexion, "_NET_SUPPORTING_WM_CHECK");
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            conexion, xcb_get_property(conexion, 0, w, verifica, XCB_ATOM_WINDOW, 0, 1), nullptr);
        xcb_window_t v = XCB_WINDOW_NONE;
        if (r && r->type == XCB_ATOM_WINDOW && r->format == 32 && xcb_get_property_value_length(r) == 4)
            v = *static_cast<const xcb_window_t*>(xcb_get_property_value(r));
        std::free(r);
        return v;
    };
    const xcb_window_t gestor = ventanaDe(raiz);
    if (gestor == XCB_WINDOW_NONE) return {};
    const xcb_atom_t nombre = Atomo(conexion, "_NET_WM_NAME");
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        conexion, xcb_get_property(conexion, 0, gestor, nombre, Atomo(conexion, "UTF8_STRING"), 0, 64),
        nullptr);
    QByteArray texto;
    if (r && r->format == 8)
        texto =
            QByteArray(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
    std::free(r);
    return texto;
}

} // namespace

void QuitaMinimizarYMaximizar(QWidget& ventana) {
    xcb_connection_t* conexion = ConexionDe(ventana);
    if (!conexion) return;
    // The toolkit's flags and Motif hints already offer no minimise or maximise box, and the others go by
    // them. openbox alone draws its buttons by the window's type, whatever the Motif hints say: it gives a
    // utility window or a dialog a minimise box and a maximise box (one that does nothing on a window of
    // fixed size), and a toolbar the close box alone. Minimising a modal dialog there takes the whole game
    // off the screen with it. Other window managers treat a toolbar otherwise (mutter draws it no frame
    // at all), so only openbox is told so; the toolkit's own types stay behind it for any other reader.
    const xcb_screen_t* pantalla = xcb_setup_roots_iterator(xcb_get_setup(conexion)).data;
    if (!pantalla || NombreDelGestor(conexion, pantalla->root) != "Openbox") return;
    const auto id = static_cast<xcb_window_t>(ventana.winId());
    const xcb_atom_t tipo = Atomo(conexion, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t barra = Atomo(conexion, "_NET_WM_WINDOW_TYPE_TOOLBAR");
    if (barra == XCB_ATOM_NONE) return;
    std::vector<xcb_atom_t> tipos = LeeAtomos(conexion, id, tipo);
    // The window manager takes the first type it knows.
    tipos.erase(std::remove(tipos.begin(), tipos.end(), barra), tipos.end());
    tipos.insert(tipos.begin(), barra);
    EscribeAtomos(conexion, id, tipo, tipos);
}

#else

void FueraDeLaBarraDeTareas(QWidget&) {}
void QuitaMinimizarYMaximizar(QWidget&) {}

#endif

} // namespace teselario
