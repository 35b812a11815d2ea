# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
"""What the fonts decide in the real program, read on the accessibility bus: the sizes of the board and
the clock window, where each item of the menu bar stands on the board, the size of each menu and where its
items stand in it, and the size of the file chooser. One line each, to compare between two runs.
    atspi_fuentes.py PID TITULO
Prints "FALLO: ..." and exits 1 when something cannot be read."""
import sys

import gi
import pyatspi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
from atspi_comun import espera, falla, hijos, aplicacion as aplicacion_de  # noqa: E402

pid = int(sys.argv[1])
titulo = sys.argv[2]


def aplicacion():
    return aplicacion_de(pid)


def ventana(nombre):
    for v in hijos(aplicacion()):
        if v.name == nombre and v.getState().contains(pyatspi.STATE_SHOWING):
            return v
    return None


def caja(o):
    e = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def visible(o):
    return o.getState().contains(pyatspi.STATE_SHOWING)


espera(20, aplicacion, "el programa no apareció en el bus de accesibilidad")
tablero = espera(10, lambda: ventana(titulo), "no hay ventana «%s» a la vista" % titulo)
reloj = espera(10, lambda: ventana("Tiempo de juego"), "no hay ventana «Tiempo de juego» a la vista")
tx, ty, tw, th = caja(tablero)
print("ventana %s %d × %d" % (titulo, tw, th))
print("ventana Tiempo de juego %d × %d" % caja(reloj)[2:])

barras = [h for h in hijos(tablero) if h.getRole() == pyatspi.ROLE_MENU_BAR]
if not barras:
    falla("el tablero no tiene barra de menús")
for item in hijos(barras[0]):
    x, y, w, h = caja(item)
    print("barra %s en %d, %d, %d × %d" % (item.name, x - tx, y - ty, w, h))
for item in hijos(barras[0]):
    menu = item.getChildAtIndex(0)
    accion = item.queryAction()
    accion.doAction([accion.getName(i) for i in range(accion.nActions)].index("ShowMenu"))
    espera(5, lambda: visible(menu), "el menú «%s» no se abrió" % item.name)
    mx, my, mw, mh = caja(menu)
    print("menú %s %d × %d" % (item.name, mw, mh))
    for entrada in hijos(menu):
        x, y, w, h = caja(entrada)
        print("  %s en %d, %d, %d × %d" % (entrada.name or "-", x - mx, y - my, w, h))

# "Elegir imagen" from the open "Juego", and the chooser closed by its "Cancelar".
juego = hijos(barras[0])[0]
juego.queryAction().doAction(0)
elegir = [e for e in hijos(juego.getChildAtIndex(0)) if e.name == "Elegir imagen"]
if not elegir:
    falla("el menú «Juego» no tiene «Elegir imagen»")
# The chooser is modal: the program answers the press only once it is closed, so the press is not
# waited for.
Atspi.set_timeout(500, 500)
try:
    elegir[0].queryAction().doAction(0)
except GLib.GError:
    pass
Atspi.set_timeout(-1, 15000)
selector = espera(10, lambda: ventana("Elija la imagen"), "el selector «Elija la imagen» no se abrió")
print("ventana Elija la imagen %d × %d" % caja(selector)[2:])


# The folder's lists are left unwalked: the buttons are outside them.
LISTAS = (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST)


def botones(o, hondo=8):
    if o is None or o.getRole() in LISTAS:
        return []
    if o.getRole() == pyatspi.ROLE_PUSH_BUTTON:
        return [o]
    return [] if hondo == 0 else [b for h in hijos(o) for b in botones(h, hondo - 1)]


cancelar = [b for b in botones(selector) if b.name == "Cancelar"]
if not cancelar:
    falla("el selector no tiene «Cancelar»: %s" % [b.name for b in botones(selector)])
cancelar[0].queryAction().doAction(0)
espera(5, lambda: ventana("Elija la imagen") is None, "«Cancelar» no cerró el selector")
