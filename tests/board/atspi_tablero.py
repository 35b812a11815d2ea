# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
"""The board as a screen reader finds it on the accessibility bus: reads every cell and the clock window,
presses the cell left of the blank, and checks that the tile moved and that the move was told.
    atspi_tablero.py PID TITULO
Prints "FALLO: ..." and exits 1 on a fault; exits 0 when all holds."""
import re
import sys

import pyatspi
from gi.repository import GLib
from atspi_comun import espera, falla, hijos, aplicacion as aplicacion_de  # noqa: E402

pid = int(sys.argv[1])
titulo = sys.argv[2]


def aplicacion():
    return espera(20, lambda: aplicacion_de(pid), "el programa no apareció en el bus de accesibilidad")


def busca(o, cumple, hondo=6):
    if cumple(o):
        return [o]
    if hondo == 0:
        return []
    return [h for c in hijos(o) for h in busca(c, cumple, hondo - 1)]


app = aplicacion()
ventanas = {v.name: v for v in hijos(app)}
if titulo not in ventanas:
    falla("no hay ventana «%s» en el bus: %s" % (titulo, list(ventanas)))
tablero = ventanas[titulo]


# Roles are compared as roles: their names are the bus's own wording, which changes between releases
# ("push button" became "button"); the names only go into the messages.
def celdas():
    botones = busca(tablero, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    nombres = [b.name for b in botones]
    forma = re.compile(r"^(Pieza (\d+)|Hueco), fila (\d), columna (\d)$")
    lugares = {}
    for b in botones:
        m = forma.match(b.name)
        if not m:
            falla("la celda «%s» no se nombra por su pieza y su lugar" % b.name)
        lugares[(int(m.group(3)), int(m.group(4)))] = (m.group(2), b)
    if len(botones) != 30 or len(lugares) != 30:
        falla("el tablero muestra %d celdas con nombre, no 30: %s" % (len(botones), nombres))
    piezas = sorted(int(p) for p, _ in lugares.values() if p)
    if piezas != list(range(1, 30)):
        falla("las piezas nombradas no son 1 a 29 una vez cada una: %s" % piezas)
    return lugares


lugares = celdas()
if lugares[(5, 6)][0] is not None:
    falla("la esquina no es el hueco al empezar: «%s»" % lugares[(5, 6)][1].name)

reloj = ventanas.get("Tiempo de juego")
if reloj is None:
    falla("no hay ventana «Tiempo de juego» en el bus: %s" % list(ventanas))
if reloj.getRole() != pyatspi.ROLE_FRAME:
    falla("la ventana del reloj tiene el papel «%s», no el de una ventana" % reloj.getRoleName())
etiquetas = [e.name for e in hijos(reloj)]
for esperada in ("Tiempo de juego 0:00:00", "Movimientos 0"):
    if esperada not in etiquetas:
        falla("el reloj no lee «%s»: %s" % (esperada, etiquetas))

# The press of the cell left of the blank, with an ear on what the program tells as it happens.
pieza, celda = lugares[(5, 5)]
oido = []


def escucha(evento):
    try:
        oido.append((evento.type, evento.source.getRole(), evento.source.name, evento.detail1))
    except Exception:
        pass


pyatspi.Registry.registerEventListener(escucha, "object:state-changed:showing",
                                       "object:property-change:accessible-name")


def pulsa():
    accion = celda.queryAction()
    nombres = [accion.getName(i) for i in range(accion.nActions)]
    if "Press" not in nombres:
        falla("la celda «%s» no tiene la acción de pulsar: %s" % (celda.name, nombres))
    accion.doAction(nombres.index("Press"))
    return False


def basta():
    pyatspi.Registry.stop()
    return False


# Time for the program to learn that someone listens, then the press, then time for the slide.
GLib.timeout_add(1500, pulsa)
GLib.timeout_add(4500, basta)
pyatspi.Registry.start()

movida = "Pieza %s a fila 5, columna 6" % pieza
if ("object:state-changed:showing", pyatspi.ROLE_NOTIFICATION, movida, 1) not in oido:
    falla("no se anunció «%s»; se oyó: %s" % (movida, oido))
nombres_oidos = [n for t, r, n, _ in oido if t.startswith("object:property-change:accessible-name")]
if "Hueco, fila 5, columna 5" not in nombres_oidos:
    falla("la celda que quedó libre no dijo su nuevo nombre; se oyó: %s" % oido)

lugares = celdas()
if lugares[(5, 5)][0] is not None or lugares[(5, 6)][0] != pieza:
    falla("tras pulsar, la fila 5 lee «%s» y «%s»" % (lugares[(5, 5)][1].name, lugares[(5, 6)][1].name))
etiquetas = [e.name for e in hijos(reloj)]
if "Movimientos 1" not in etiquetas:
    falla("el reloj no lee «Movimientos 1» tras pulsar: %s" % etiquetas)
print("ok: 30 celdas con nombre; el reloj lee %s; pulsar la pieza %s la movió y se anunció" % (etiquetas, pieza))
