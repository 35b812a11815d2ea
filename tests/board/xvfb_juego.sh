#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The real program on a virtual display: the board window and the clock window appear with their sizes,
# a click on the tile left of the blank slides it in 21 frames, counts one move and starts the clock, and
# the program then closes cleanly.
#   bash xvfb_juego.sh PROGRAMA VERSION
# VERSION is the version as the main window's caption shows it, handed in by the build.
set -u

programa=${1:?"uso: $0 PROGRAMA VERSION"}
version=${2:?"uso: $0 PROGRAMA VERSION"}
[ -x "$programa" ] || { echo "FALLO: $programa no es un programa" >&2; exit 1; }

. "$(dirname "$0")/../xvfb_comun.sh"
arranca_xvfb
copia_programa "$programa"
arranca_programa "$copia" QT_LOGGING_RULES="teselario.movidas.info=true"

espera 30 hay "$patron_principal" || falla "la ventana \"$titulo_principal\" no apareció"
espera 10 hay '^Tiempo de juego$' || falla "la ventana \"Tiempo de juego\" no apareció"
tablero=$(ventana "$patron_principal")
reloj=$(ventana '^Tiempo de juego$')

read -r ancho alto < <(xwininfo -id "$tablero" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
[ "$ancho" = 481 ] || falla "el tablero mide $ancho de ancho, no 481"
menu=$((alto - 361))
[ "$menu" -gt 10 ] && [ "$menu" -lt 60 ] || falla "el tablero mide $alto de alto: no deja 361 bajo el menú"
xwininfo -id "$reloj" | grep -q "Width: 147" || falla "la ventana del reloj no mide 147 de ancho"

# Cell 28, left of the blank: 320..400 across, 288..360 down, below the menu bar.
xdo mousemove --window "$tablero" 360 $((menu + 324)) click 1 || falla "no se pudo hacer clic en la celda 28"
movio() { grep -q "movida 28 -> 29: 21 cuadros, contador 1" "$tmp/programa.log"; }
espera 10 movio || falla "el clic en la celda 28 no la movió en 21 cuadros con el contador en 1"
grep -q "reloj en marcha" "$tmp/programa.log" || falla "el reloj no se puso en marcha"

# "Juego", then its last item, "Salir"; then "Salir" of the closing screen.
xdo mousemove --window "$tablero" 18 $((menu / 2)) click 1 || falla "no se pudo abrir el menú"
sleep 0.5
xdo key Up Return || falla "no se pudo elegir \"Salir\""
espera 10 no_hay "$patron_principal" || falla "\"Salir\" no cerró el tablero"
sale_por_la_pantalla_de_cierre
echo "ok: tablero 481 × 361 bajo el menú y reloj; la celda 28 se movió en 21 cuadros; cierre limpio"
