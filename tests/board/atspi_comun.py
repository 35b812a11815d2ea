# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
"""What the checks that read the real program over the accessibility bus share: failing, waiting for a
condition, finding the program by its process, and an object's children."""
import sys
import time

import pyatspi


def falla(texto):
    print("FALLO: " + texto)
    sys.exit(1)


def espera(segundos, cumple, que):
    """The first true value of cumple() within the time; the bus may answer with an error meanwhile."""
    limite = time.time() + segundos
    while time.time() < limite:
        try:
            valor = cumple()
            if valor:
                return valor
        except Exception:
            pass
        time.sleep(0.1)
    falla(que)


def aplicacion(pid):
    """The program's application on the bus, or None while it has not registered."""
    for app in pyatspi.Registry.getDesktop(0):
        # Another program on the bus that has just gone answers with an error: it is not ours.
        try:
            if app and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def hijos(o):
    return [o.getChildAtIndex(i) for i in range(o.childCount)]
