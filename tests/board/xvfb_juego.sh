#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The real program on a virtual display: the board window and the clock window appear with their sizes,
# a click on the tile left of the blank carries it into the blank, as the screen shows, and starts the
# clock, and the program then closes cleanly. (How many frames the slide takes, the offscreen board test
# counts by the paints it sees.)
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
mide_menu "$tablero"
xwininfo -id "$reloj" | grep -q "Width: 147" || falla "la ventana del reloj no mide 147 de ancho"

# Cell 28, left of the blank: 320..400 across, 288..360 down, below the menu bar.
# What a cell shows, as the screen has it: a digest of its pixels.
celda() { # N
    import -window "$tablero" -crop "80x72+$((80 * ($1 % 6)))+$((menu + 72 * ($1 / 6)))" rgb:- 2>/dev/null | md5sum
}
ficha=$(celda 28)
hueco=$(celda 29)
[ "$ficha" != "$hueco" ] || falla "la celda 28 y el hueco se ven iguales antes del clic"
xdo mousemove --window "$tablero" 360 $((menu + 324)) click 1 || falla "no se pudo hacer clic en la celda 28"
movio() { [ "$(celda 29)" = "$ficha" ] && [ "$(celda 28)" = "$hueco" ]; }
espera 10 movio || falla "el clic en la celda 28 no llevó su ficha al hueco en la pantalla"
grep -q "reloj en marcha" "$tmp/programa.log" || falla "el reloj no se puso en marcha"

# "Juego", then its last item, "Salir"; then "Salir" of the closing screen.
abre_menu 18 "\"Juego\""
xdo key Up Return || falla "no se pudo elegir \"Salir\""
espera 10 no_hay "$patron_principal" || falla "\"Salir\" no cerró el tablero"
sale_por_la_pantalla_de_cierre
echo "ok: tablero 481 × 361 bajo el menú y reloj; la ficha de la celda 28 se vio llegar al hueco; cierre limpio"
