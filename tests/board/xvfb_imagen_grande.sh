#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The real program on a virtual display, with no window manager or under openbox: while the whole picture
# lies over the board, an arrow key takes it away and slides nothing, pressed in the picture window as in
# the board; with the picture gone, the next arrow slides a tile.
#   bash xvfb_imagen_grande.sh PROGRAMA VERSION [openbox|ninguno]
set -u

programa=${1:?"uso: $0 PROGRAMA VERSION [openbox|ninguno]"}
version=${2:?"uso: $0 PROGRAMA VERSION [openbox|ninguno]"}
gestor=${3:-ninguno}
[ -x "$programa" ] || { echo "FALLO: $programa no es un programa" >&2; exit 1; }

. "$(dirname "$0")/../xvfb_comun.sh"
. "$(dirname "$0")/gestor_ventanas.sh"
orden_gestor "$gestor"
arranca_xvfb
arranca_gestor_y_panel
copia_programa "$programa"
arranca_programa "$copia" QT_LOGGING_RULES="teselario.movidas.info=true"
espera 30 hay "$patron_principal" || falla "la ventana \"$titulo_principal\" no apareció"
espera 10 hay '^Tiempo de juego$' || falla "la ventana \"Tiempo de juego\" no apareció"
tablero=$(ventana "$patron_principal")
mide_menu "$tablero"

registro() { grep -c "teselario.movidas: $1" "$tmp/programa.log"; }
llega() { [ "$(registro "$1")" -ge "$2" ]; } # QUE VECES

# "Opciones", then "&Imagen" by its letter.
elige_opcion i
espera 10 hay '^Imagen$' || falla "la ventana \"Imagen\" no apareció"
imagen=$(ventana '^Imagen$')

# A click on the small picture lays the whole picture over the board. Then an arrow in the picture window,
# and, with the picture laid over again, one in the board window.
vez=0
for donde in imagen tablero; do
    vez=$((vez + 1))
    xdo mousemove --window "$imagen" 70 50 click 1 || falla "no se pudo hacer clic en la imagen pequeña"
    espera 10 llega "imagen sobre el tablero" "$vez" || falla "el clic en la imagen pequeña no puso la imagen sobre el tablero"
    id=${!donde}
    # The pointer stays off the board, which a click would clear; the window manager, or without one the
    # check, gives the window the focus.
    if [ "$gestor" = ninguno ]; then
        xdo windowfocus --sync "$id" || falla "no se pudo dar el foco a la ventana ($donde)"
    else
        xdo windowactivate --sync "$id" || falla "no se pudo activar la ventana ($donde)"
    fi
    espera 10 enfocada "$id" || falla "la ventana ($donde) no tomó el foco del teclado"
    xdo key Right || falla "no se pudo pulsar → ($donde)"
    espera 10 llega "imagen quitada" "$vez" || falla "→ en la ventana ($donde) no quitó la imagen de sobre el tablero"
    sleep 0.5
    [ "$(registro "movida ")" -eq 0 ] || falla "→ en la ventana ($donde) movió una ficha bajo la imagen"
    [ "$(registro "reloj en marcha")" -eq 0 ] || falla "→ en la ventana ($donde) puso el reloj en marcha"
done

# With the picture gone, the arrow slides the tile left of the blank into it.
xdo key Right || falla "no se pudo pulsar → sin la imagen encima"
espera 10 llega "movida 28 -> 29" 1 || falla "→ sin la imagen encima no movió la ficha vecina del hueco"
echo "ok ($gestor): → quita la imagen de sobre el tablero sin mover nada, desde la ventana \"Imagen\" y desde el" \
    "tablero; luego mueve"
