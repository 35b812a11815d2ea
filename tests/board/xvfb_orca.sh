#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The real program as a player with the Orca screen reader meets it, on a private display, session bus and
# accessibility bus. Orca's debug output records every utterance: the check finds there each move's
# announcement and the win's, the name box read by its label and the best-times list by its name. With
# Orca listening, Alt then Down opens "Juego" and slides nothing, and a key Orca takes for itself slides
# nothing either. A seeded game is won. Exits 77 (skipped) only when Orca is not
# installed.
#   bash xvfb_orca.sh PROGRAMA VERSION GUIA [SEMILLA]
set -u

programa=${1:?"uso: $0 PROGRAMA VERSION GUIA [SEMILLA]"}
version=${2:?"uso: $0 PROGRAMA VERSION GUIA [SEMILLA]"}
guia=${3:?"uso: $0 PROGRAMA VERSION GUIA [SEMILLA]"}
semilla=${4:-42}
[ -x "$programa" ] || { echo "FALLO: $programa no es un programa" >&2; exit 1; }
[ -x "$guia" ] || { echo "FALLO: $guia no es un programa" >&2; exit 1; }
command -v orca >/dev/null || { echo "sin lector de pantalla: falta orca"; exit 77; }
for falta in dbus-launch /usr/libexec/at-spi-bus-launcher; do
    command -v "$falta" >/dev/null || { echo "FALLO: falta $falta, que el lector de pantalla necesita" >&2; exit 1; }
done

. "$(dirname "$0")/../xvfb_comun.sh"

"$guia" "$semilla" >"$tmp/clics" 2>"$tmp/guia.log" ||
    falla "la guía no dio los clics de la semilla $semilla: $(cat "$tmp/guia.log")"
mapfile -t clics <"$tmp/clics"
[ "${#clics[@]}" -gt 0 ] || falla "la guía no dio ningún clic para la semilla $semilla"
previstas=$(sed -n 's/.* \([0-9]\+\) movidas$/\1/p' "$tmp/guia.log")
[ -n "$previstas" ] || falla "la guía no dijo cuántas movidas hacen sus clics: $(cat "$tmp/guia.log")"

# Everything the reader and the buses write stays in the check's folder: a home, a runtime folder (where
# the accessibility bus puts its socket) and the reader's settings of their own.
mkdir -p "$tmp/casa" "$tmp/run" "$tmp/orca" "$tmp/datos"
chmod 700 "$tmp/run"
export HOME="$tmp/casa" XDG_RUNTIME_DIR="$tmp/run" XDG_CONFIG_HOME="$tmp/casa/.config"
export XDG_CACHE_HOME="$tmp/casa/.cache" XDG_DATA_HOME="$tmp/datos"
# The reader's own words in English, whatever the machine's language; the program's are Spanish anyway.
export LANG=C.UTF-8 LANGUAGE=C

# What the check starts carries a mark of its own, which the session bus hands on to the helpers it starts
# on demand (the accessibility bus and its registry); whatever carries it goes with the check. The check's
# own shell does not carry it.
marca="TESELARIO_PRUEBA_ORCA=$tmp"
nuestros() {
    local e
    for e in /proc/[0-9]*/environ; do
        grep -qsxzF "$marca" "$e" && { e=${e#/proc/}; echo "${e%/environ}"; }
    done
}
termina_todo() {
    local p
    kill $(nuestros) 2>/dev/null
    for _ in 1 2 3 4 5 6 7 8 9 10; do [ -z "$(nuestros)" ] && break; sleep 0.2; done
    for p in $(nuestros); do kill -9 "$p" 2>/dev/null; done
    termina
}
trap termina_todo EXIT

arranca_xvfb
copia_programa "$programa"
eval "$(env "$marca" dbus-launch --sh-syntax)" || falla "dbus-launch no dio un bus de sesión"
otros_pids="$DBUS_SESSION_BUS_PID"

# Speech on, but with no speech server to speak through: the reader finds none at an address of the
# check's own and may start none, so it says everything into its debug output alone, silently. That output
# goes to a terminal of its own, where each line is written as it comes, and from there into a file
# (written to a file directly, the last lines would wait in a buffer). Braille off.
#
# The reader keeps its own settings but one: Return, Esc, Tab and the other action keys are not echoed.
# Orca 48 reads the keyboard straight from the display, not through the program, and asks the program
# which window is active only once the key has come: by then Return has closed the congratulation and
# opened "Nuevo Récord" (and, on the name, "Mejores Tiempos"). The reader names the new window from its
# key handling, and echoing the key it takes the window's focused box as its focus without a word; the
# box's own focus event, when it comes, then changes nothing and the box goes unsaid. Which way it goes
# turns on whether the reader can still climb from the congratulation's gone button to the program:
# about one game in ten on Debian 13, loaded or not. Unechoed, the key leaves the reader on the window,
# and the box is read by its own focus event, "Nombre:" and all, as a player without key echo hears it.
cat >"$tmp/orca/user-settings.conf" <<'FIN'
{"general": {"enableActionKeys": false}, "pronunciations": {}, "keybindings": {},
 "profiles": {"default": {"profile": ["Default", "default"]}}}
FIN
env "$marca" SPEECHD_ADDRESS="unix_socket:$tmp/run/sin-voz" SPEECHD_CMD=/bin/false \
    script -qfec "orca --debug --debug-file=/dev/tty -u '$tmp/orca' -d braille" "$tmp/orca.log" \
    </dev/null >/dev/null 2>&1 &
otros_pids="$otros_pids $!"
dicho() { grep -o "SPEECH OUTPUT: '.*'" "$tmp/orca.log" 2>/dev/null; }
dijo() { dicho | grep -qF -- "$1"; }
dijo_tras() { dicho | sed -n "/$1/,\$p" | grep -qF -- "$2"; } # what the reader said from the first line with $1 on
# Orca, once started, turns accessibility on for the session; the program asks the same bus.
activa() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Get \
        string:org.a11y.Status string:IsEnabled 2>/dev/null | grep -q "boolean true"
}
if ! espera 30 activa; then
    tail -n 20 "$tmp/orca.log" >&2
    falla "Orca no arrancó, o no activó la accesibilidad (¿otro Orca de este usuario en marcha?)"
fi

arranca_programa "$copia" "$marca" TESELARIO_SEMILLA="$semilla" QT_LOGGING_RULES="teselario.movidas.info=true"
espera 30 hay "$patron_principal" || falla "la ventana \"$titulo_principal\" no apareció"
tablero=$(ventana "$patron_principal")
# No window manager gives the focus: the keys go to the window under the pointer.
xdo mousemove --window "$tablero" 240 200 || falla "no se pudo llevar el puntero al tablero"
espera 15 dijo "$titulo_principal" || falla "Orca no leyó la ventana \"$titulo_principal\": $(dicho | tail -n 5)"

base=$(abiertas)

# The accessibility bridge gives the reader a tenth of a second to answer each key, and sends the key on
# to the window if no answer comes: so each key the check presses waits until the reader has caught up
# with what came before, as it has when its output rests for a moment.
callado() {
    local antes
    antes=$(stat -c %s "$tmp/orca.log")
    sleep 0.4
    [ "$(stat -c %s "$tmp/orca.log")" = "$antes" ]
}
# Alt then Down opens "Juego", as without a reader; the Down slides nothing.
espera 15 callado || falla "Orca no dejó de hablar tras leer la ventana"
xdo key alt || falla "no se pudo pulsar Alt"
sleep 0.5
xdo key Down || falla "no se pudo pulsar ↓ tras Alt"
espera 10 son $((base + 1)) || falla "Alt y luego ↓ no abrieron \"Juego\""
espera 10 dijo "Nuevo" || falla "Orca no leyó \"Nuevo\" en el menú \"Juego\": $(dicho | tail -n 5)"
[ "$(movidas_hechas)" -eq 0 ] || falla "Alt y luego ↓ movieron una ficha"
# On to "Vel. Animación" → "0 - Sin Animación", so the game is quick.
elige_sin_animacion "$base"

espera 15 callado || falla "Orca no dejó de hablar tras los menús"
# The keypad's ↓ is the reader's (flat review) while Num Lock is off: it reaches no window, and slides
# nothing.
xdo key KP_Down || falla "no se pudo pulsar ↓ del teclado numérico"
sleep 1
[ "$(movidas_hechas)" -eq 0 ] || falla "↓ del teclado numérico, que Orca toma, movió una ficha"

# Each move is told as "Pieza n a fila f, columna c", the cell the tile reaches. Two arrows first, each
# once the reader has caught up (keys pressed faster than it answers go astray): → carries the corner's
# neighbour into the blank, ← brings it back, and the board is again the one the guide solves.
dice_movida() { # DESTINO
    dicho | grep -qE "Pieza [0-9]+ a fila $(($1 / 6 + 1)), columna $(($1 % 6 + 1))([^0-9]|$)"
}
espera 15 callado || falla "Orca no dejó de hablar tras ↓ del teclado numérico"
xdo key Right || falla "no se pudo pulsar →"
espera 10 llegan_a 1 || falla "→ no movió la ficha vecina del hueco"
espera 10 dice_movida 29 || falla "Orca no dijo la movida de → a la fila 5, columna 6: $(dicho | tail -n 5)"
espera 15 callado || falla "Orca no dejó de hablar tras →"
xdo key Left || falla "no se pudo pulsar ←"
espera 10 llegan_a 2 || falla "← no devolvió la ficha"
espera 10 dice_movida 28 || falla "Orca no dijo la movida de ← a la fila 5, columna 5: $(dicho | tail -n 5)"

# Then the guide's clicks. A click is over when the last move logged carries the tile from the clicked
# cell, and the next waits until Orca has said every move so far: a reader that falls behind by more than
# a few dozen events drops what doesn't concern the focus, as a flood.
movidas_dichas() { dicho | grep -cE "Pieza [0-9]+ a fila [1-5], columna [1-6]"; }
dichas_llegan_a() { [ "$(movidas_dichas)" -ge "$1" ]; }
mide_menu "$tablero"
al_dia() { # CLICS
    espera 10 dichas_llegan_a "$hechas" ||
        falla "tras el clic $1 Orca dijo $(movidas_dichas) de $hechas movidas: $(dicho | tail -n 3)"
}
clica_celdas 2 1 al_dia
[ "$hechas" -eq $((previstas + 2)) ] || falla "hubo $hechas movidas, no las $((previstas + 2)) previstas"
espera 15 dijo "Rompecabezas resuelto" || falla "Orca no dijo «Rompecabezas resuelto»: $(dicho | tail -n 5)"

espera 10 hay '^Tesselario$' || falla "no apareció la felicitación \"Tesselario\""
# The win is told in its order: every move and "Rompecabezas resuelto" before the congratulation.
espera 15 dijo "Felicitaciones" || falla "Orca no leyó la felicitación: $(dicho | tail -n 5)"
antes_de_felicitar=$(dicho | sed '/Felicitaciones/,$d')
[ "$(grep -cE "Pieza [0-9]+ a fila [1-5], columna [1-6]" <<<"$antes_de_felicitar")" -ge "$hechas" ] &&
    grep -qF "Rompecabezas resuelto" <<<"$antes_de_felicitar" ||
    falla "Orca leyó la felicitación antes de la última movida o de «Rompecabezas resuelto»: $(dicho | grep -E 'Pieza|resuelto|Felicitaciones' | tail -n 4)"
# Return has been pressed in the menus by now: echoed, the reader did not take the check's settings.
dicho | grep -qE "^SPEECH OUTPUT: 'return ?'" && falla "Orca repitió Enter: no tomó los ajustes de la prueba"
toma_teclas '^Tesselario$' "la felicitación"
xdo key Return || falla "no se pudo cerrar la felicitación"

# The name box is read by its label, the list by its name.
espera 10 hay '^Nuevo R' || falla "no se pidió el nombre (\"Nuevo Récord\")"
toma_teclas '^Nuevo R' "el diálogo del nombre"
espera 10 dijo_tras "Nuevo R" "Nombre:" || falla "Orca no leyó la caja del nombre por su etiqueta «Nombre:»: $(dicho | tail -n 5)"
xdo type --delay 250 'Ana' || falla "no se pudo escribir el nombre"
sleep 0.2
xdo key Return || falla "no se pudo pulsar Enter en el diálogo del nombre"
espera 10 hay '^Mejores Tiempos$' || falla "la ventana \"Mejores Tiempos\" no apareció tras el récord"
toma_teclas '^Mejores Tiempos$' "\"Mejores Tiempos\""
espera 10 dijo_tras "Mejores Tiempos" "'Mejores tiempos" || falla "Orca no leyó la lista por su nombre «Mejores tiempos»: $(dicho | tail -n 5)"
# The record just made is the list's current line, and the first one read.
espera 10 dijo_tras "'Mejores tiempos" "Ana" || falla "Orca no leyó la línea del récord nuevo, «Ana»: $(dicho | tail -n 5)"
xdo key Return || falla "no se pudo cerrar \"Mejores Tiempos\""
espera 10 no_hay '^Mejores Tiempos$' || falla "Enter no cerró \"Mejores Tiempos\""

echo "ok: con Orca, Alt y ↓ abren \"Juego\" sin mover nada, ↓ del teclado numérico es de Orca; semilla $semilla" \
    "ganada con → ← y ${#clics[@]} clics, cada una de sus $hechas movidas dicha y «Rompecabezas resuelto»; la caja del nombre" \
    "y la lista se leen por su nombre"
