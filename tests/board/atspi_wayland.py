# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
"""The game as a Wayland client, driven by keys through the compositor and read on the accessibility bus:
an arrow moves a tile, Esc stops the clock and hides its window, the board brought back brings both back,
and the board closed shows the closing screen, whose "Salir" is pressed.
    atspi_wayland.py PID TITULO PANTALLA_DEL_COMPOSITOR
Prints "FALLO: ..." and exits 1 on a fault; exits 0 when all holds."""
import os
import re
import subprocess
import sys
import time

import pyatspi
from atspi_comun import espera, falla, hijos, aplicacion as aplicacion_de  # noqa: E402

pid = int(sys.argv[1])
titulo = sys.argv[2]
pantalla = sys.argv[3]


def aplicacion():
    return aplicacion_de(pid)


def teclas(*nombres):
    # The nested compositor's window covers the virtual display and has its keyboard; the compositor
    # hands each key to the window that has the focus.
    subprocess.run(["xdotool", "key", *nombres], env=dict(os.environ, DISPLAY=pantalla), timeout=10, check=True)


def ventanas():
    return hijos(aplicacion())


def ventana(nombre):
    for v in ventanas():
        if v.name == nombre:
            return v
    return None


def visible(v):
    return v.getState().contains(pyatspi.STATE_SHOWING)


def activa():
    for v in ventanas():
        if v.getState().contains(pyatspi.STATE_ACTIVE):
            return v
    return None


def reloj():
    """The clock window's time and move count, as it reads them out."""
    v = ventana("Tiempo de juego")
    textos = [v.getChildAtIndex(i).name for i in range(v.childCount)]
    tiempo = [t for t in textos if re.match(r"^Tiempo de juego \d:\d\d:\d\d$", t)]
    movidas = [t for t in textos if re.match(r"^Movimientos \d+$", t)]
    if not tiempo or not movidas:
        falla("el reloj no lee su tiempo y sus movimientos: %s" % textos)
    return tiempo[0].split()[-1], int(movidas[0].split()[-1])


espera(20, aplicacion, "el programa no apareció en el bus de accesibilidad")
espera(10, lambda: ventana(titulo) and visible(ventana(titulo)), "no hay ventana «%s» a la vista" % titulo)
espera(10, lambda: ventana("Tiempo de juego") and visible(ventana("Tiempo de juego")),
       "no hay ventana «Tiempo de juego» a la vista")
if reloj() != ("0:00:00", 0):
    falla("el reloj no empieza en 0:00:00 sin movimientos: %s" % (reloj(),))

# Right: the tile left of the blank slides into it, once the compositor has given a window of the game the
# keyboard (a loaded machine does so a while after the windows show on the bus); the clock window, which
# may be the one, hands arrows to the board.
espera(10, activa, "ninguna ventana del juego tomó el foco al abrirse")
teclas("Right")
espera(10, lambda: reloj()[1] == 1, "la flecha no movió ninguna ficha: el reloj lee %s" % (reloj(),))
espera(5, lambda: reloj()[0] != "0:00:00", "el reloj no se puso en marcha con la primera movida")

teclas("Escape")
espera(5, lambda: not visible(ventana("Tiempo de juego")), "Esc no ocultó la ventana del reloj")
quieto = reloj()[0]
time.sleep(3)
if reloj()[0] != quieto:
    falla("con el tablero minimizado el reloj siguió contando: %s tres segundos después de %s" % (reloj()[0], quieto))
if visible(ventana("Tiempo de juego")):
    falla("la ventana del reloj volvió sola con el tablero minimizado")

# The compositor's own switch brings the board back, and the clock with it, counting again.
teclas("super+Tab")
espera(5, lambda: visible(ventana("Tiempo de juego")), "la ventana del reloj no volvió con el tablero")
espera(3, lambda: reloj()[0] != quieto, "el reloj no volvió a contar con el tablero de vuelta")



# The compositor closes the board; the closing screen comes, and its "Salir" ends the program. The clock
# window, mapped after the board came back, may have taken the keyboard: its close box goes first.
espera(5, activa, "ninguna ventana del juego tiene el foco con el tablero de vuelta")
if activa().name == "Tiempo de juego":
    teclas("alt+F4")
    espera(5, lambda: ventana("Tiempo de juego") is None, "alt+F4 no cerró la ventana del reloj")
    espera(5, lambda: activa() and activa().name == titulo, "el tablero no tomó el foco al cerrarse el reloj")
elif activa().name != titulo:
    falla("con el tablero de vuelta tiene el foco «%s»" % activa().name)
teclas("alt+F4")


def salir():
    for v in ventanas():
        for i in range(v.childCount):
            b = v.getChildAtIndex(i)
            if b.getRole() == pyatspi.ROLE_PUSH_BUTTON and b.name == "Salir" and visible(b):
                return b
    return None


boton = espera(10, salir, "la pantalla de cierre no apareció al cerrar el tablero")
accion = boton.queryAction()
nombres = [accion.getName(i) for i in range(accion.nActions)]
if "Press" not in nombres:
    falla("«Salir» no tiene la acción de pulsar: %s" % nombres)
accion.doAction(nombres.index("Press"))
print("ok: movida, reloj parado mientras el tablero está minimizado, de vuelta con el tablero, cierre")
