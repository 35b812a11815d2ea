#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The real program's menus and closing screen from the keyboard alone, with or without a window manager.
# Alt then Down opens "Juego" every time, also after a command chosen that way, and slides no tile; F10
# opens "Juego" too, under the desktop's style and under one where Alt alone takes no menu bar (as KDE's
# Breeze), and "Salir" chosen from it brings the closing screen, which takes the keyboard at once: Esc
# there ends the program. Exits 77 (skipped) when the window manager asked for is not installed.
#   bash xvfb_menus_teclado.sh PROGRAMA VERSION ESTILOS [ninguno|openbox|mutter|xfwm4]
# ESTILOS is the folder that holds styles/ with the style "sinalt" (estilo_sin_alt).
set -u

uso="uso: $0 PROGRAMA VERSION ESTILOS [ninguno|openbox|mutter|xfwm4]"
programa=${1:?"$uso"}
version=${2:?"$uso"}
estilos=${3:?"$uso"}
gestor=${4:-ninguno}
[ -x "$programa" ] || { echo "FALLO: $programa no es un programa" >&2; exit 1; }
[ -d "$estilos/styles" ] || { echo "FALLO: $estilos no tiene styles/" >&2; exit 1; }

. "$(dirname "$0")/../xvfb_comun.sh"
arranca_xvfb
arranca_gestor "$gestor"
copia_programa "$programa"

movidas_hechas() { grep -c "teselario.movidas: movida " "$tmp/programa.log"; }
# The board takes the keys by the pointer, as a player's mouse gives it them. When the board goes, the
# pointer is left where no window of the game lies: the closing screen has the keys only if it asked.
arranca() { # [VARIABLE=VALOR...]
    arranca_programa "$copia" QT_LOGGING_RULES="teselario.movidas.info=true" "$@"
    espera 30 hay "$patron_principal" || falla "la ventana \"$titulo_principal\" no apareció"
    espera 10 hay '^Tiempo de juego$' || falla "la ventana \"Tiempo de juego\" no apareció"
    tablero=$(ventana "$patron_principal")
    toma_teclas "$patron_principal" "el tablero"
    base=$(abiertas)
}
# Opens "Juego" with the keys given, then "Nuevo" with Return; nothing may slide.
abre_y_elige_nuevo() { # QUE TECLAS...
    local que=$1 antes
    shift
    antes=$(movidas_hechas)
    xdo key "$@" || falla "no se pudo pulsar $que"
    espera 10 son $((base + 1)) || falla "$que no abrió \"Juego\" (movidas: $(($(movidas_hechas) - antes)))"
    sleep 0.2
    xdo key Return || falla "no se pudo elegir \"Nuevo\""
    espera 10 son "$base" || falla "\"Juego\" siguió abierto tras elegir \"Nuevo\" ($(abiertas) ventanas, antes $base)"
    [ "$(movidas_hechas)" -eq "$antes" ] || falla "$que movió una ficha"
}

arranca
for vez in 1 2 3; do
    abre_y_elige_nuevo "Alt y luego ↓ (vez $vez)" --delay 150 alt Down
done
for vez in 1 2; do
    abre_y_elige_nuevo "F10 (vez $vez)" F10
done
# An arrow with no menu open still plays: the board kept the keys after the menus.
xdo key Right || falla "no se pudo pulsar →"
movio() { [ "$(movidas_hechas)" -ge 1 ]; }
espera 10 movio || falla "→ no movió una ficha tras usar los menús"

# Under a style where Alt alone takes no menu bar, F10 still opens "Juego", and Right goes on to
# "Opciones"; Esc closes them.
kill "$pid_prog"
wait "$pid_prog" 2>/dev/null
arranca QT_PLUGIN_PATH="$estilos" QT_STYLE_OVERRIDE=sinalt
abre_y_elige_nuevo "F10 con el estilo sin Alt" F10
xdo key F10 || falla "no se pudo pulsar F10"
espera 10 son $((base + 1)) || falla "F10 no abrió \"Juego\" otra vez"
sleep 0.2
xdo key Right || falla "no se pudo pasar a \"Opciones\""
sleep 0.3
xdo key Escape || falla "no se pudo pulsar Esc en el menú"
espera 10 son "$base" || falla "Esc no cerró el menú \"Opciones\""

# "Juego" by F10, then "Salir", its last item; the closing screen then takes the keys with no click:
# Esc there ends the program.
xdo key F10 || falla "no se pudo pulsar F10"
espera 10 son $((base + 1)) || falla "F10 no abrió \"Juego\" para salir"
sleep 0.2
xdo key Up Return || falla "no se pudo elegir \"Salir\""
espera 10 no_hay "$patron_principal" || falla "\"Salir\" no cerró el tablero"
espera 10 hay_cierre || falla "la pantalla de cierre (396 × 247) no apareció"
enfocada_cierre() { enfocada "$(cierre)"; }
espera 10 enfocada_cierre || falla "la pantalla de cierre apareció sin el foco del teclado"
xdo key Escape || falla "no se pudo pulsar Esc en la pantalla de cierre"
espera 10 termino || falla "Esc en la pantalla de cierre no terminó el programa"
wait "$pid_prog"
estado=$?
pid_prog=""
[ "$estado" -eq 0 ] || falla "el programa terminó con estado $estado"
echo "ok ($gestor): Alt y ↓ abren \"Juego\" cada vez sin mover nada, F10 también (y con un estilo sin Alt);" \
    "la pantalla de cierre toma el teclado y Esc termina el programa"
