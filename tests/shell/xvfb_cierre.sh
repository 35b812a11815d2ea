#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The real program on a virtual display: the splash is on the screen before the main window, "Salir" hides
# the main window and shows the closing screen, and "Salir" there ends the process.
#   bash xvfb_cierre.sh PROGRAMA VERSION
# VERSION is the version as the main window's caption shows it, handed in by the build.
# Exit status 0 when all of it happened.
set -u

programa=${1:?"uso: $0 PROGRAMA VERSION"}
version=${2:?"uso: $0 PROGRAMA VERSION"}
[ -x "$programa" ] || { echo "FALLO: $programa no es un programa" >&2; exit 1; }

. "$(dirname "$0")/../xvfb_comun.sh"
arranca_xvfb

# Every top-level window's creation, size and mapping, in the order they happen: the splash lives only
# while the main window loads, too briefly to be caught by looking.
stdbuf -oL xev -root -event substructure >"$tmp/xev.log" 2>/dev/null &
otros_pids=$!
sleep 1
kill -0 "$otros_pids" 2>/dev/null || falla "xev no arrancó"

copia_programa "$programa"
arranca_programa "$copia"

espera 30 hay "$patron_principal" || falla "la ventana principal \"$titulo_principal\" no apareció"
id_principal=$(ventana "$patron_principal")
hex_principal=$(printf '0x%x' "$id_principal")

# Mapped windows in order, each with the size it had when mapped: "id width height override".
awk '
    /^(CreateNotify|ConfigureNotify|MapNotify|UnmapNotify|DestroyNotify) event/ { tipo = $1; next }
    tipo != "" && /window 0x/ {
        match($0, /window 0x[0-9a-f]+/); id = substr($0, RSTART + 7, RLENGTH - 7)
        if (match($0, /width [0-9]+/)) ancho[id] = substr($0, RSTART + 6, RLENGTH - 6)
        if (match($0, /height [0-9]+/)) alto[id] = substr($0, RSTART + 7, RLENGTH - 7)
        if (tipo == "MapNotify") { sub(/.*override /, ""); print id, ancho[id], alto[id], $1 }
        tipo = ""
    }
' "$tmp/xev.log" >"$tmp/mapeos"

antes=$(awk -v p="$hex_principal" '$1 == p { exit } { print }' "$tmp/mapeos")
grep -q "^$hex_principal " "$tmp/mapeos" || falla "no se vio mapear la ventana principal ($hex_principal)"
# The splash: 3825 × 1455 twips, 255 × 97 pixels.
echo "$antes" | grep -q " 255 97 " ||
    falla "el splash (255 × 97) no se mostró antes de la ventana principal; mapeos previos: $(echo $antes)"

# "Juego" is the first menu of the bar, "Salir" the last item of its menu.
lineas_antes=$(wc -l <"$tmp/xev.log")
xdo mousemove --window "$id_principal" 18 10 click 1 || falla "no se pudo pulsar el menú"
menu_abierto() {
    tail -n +"$((lineas_antes + 1))" "$tmp/xev.log" | grep -q "override YES"
}
espera 10 menu_abierto || falla "el menú \"Juego\" no se abrió"
sleep 0.3
xdo key Up Return || falla "no se pudo elegir \"Salir\""

espera 10 no_hay "$patron_principal" || falla "\"Salir\" no ocultó la ventana principal"
sale_por_la_pantalla_de_cierre
echo "ok: splash antes de la ventana principal; Salir, pantalla de cierre, fin del proceso"
exit 0
