#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# How often the game wakes up while the player does nothing, on a private Xvfb display under openbox:
# shown with the clock stopped, counting, and minimised in the middle of a game. A wake-up is a voluntary
# context switch of any of the program's threads (each sleep it comes back from); the figures are per
# minute, with each thread's share.
#   bash bench/despertares.sh [BUILD_DIR] [SECONDS]
set -u
build=${1:-build}
segundos=${2:-60}
[ -r "$build/bench/version" ] || { echo "$build no es una carpeta de compilación: le falta bench/version" >&2; exit 1; }
version=$(cat "$build/bench/version")
command -v openbox >/dev/null || { echo "falta openbox, que minimiza el tablero" >&2; exit 1; }

. "$(dirname "$0")/../tests/xvfb_comun.sh"
export HOME="$tmp/casa"
mkdir -p "$HOME"
arranca_xvfb
if command -v dbus-launch >/dev/null; then
    eval "$(dbus-launch --sh-syntax)" && otros_pids="$DBUS_SESSION_BUS_PID"
fi
openbox >"$tmp/gestor.log" 2>&1 &
otros_pids="$otros_pids $!"
gestiona() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
espera 15 gestiona || falla "openbox no tomó la pantalla"

copia_programa "$build/teselario"
arranca_programa "$copia" QT_LOGGING_RULES="teselario.movidas.info=true"
espera 30 hay "$patron_principal" || falla "la ventana \"$titulo_principal\" no apareció"
espera 10 hay '^Tiempo de juego$' || falla "la ventana \"Tiempo de juego\" no apareció"
tablero=$(ventana "$patron_principal")

# Each thread's name and its voluntary switches so far, one line each.
cambios() {
    local t
    for t in /proc/"$pid_prog"/task/*; do
        awk -v hilo="$(cat "$t/comm" 2>/dev/null)" -v id="${t##*/}" \
            '/^voluntary_ctxt_switches/ {print id, $2, hilo}' "$t/status" 2>/dev/null
    done
}
# The wake-ups of SECONDS of rest, scaled to a minute, and each thread's share.
mide() { # STATE
    local antes despues
    antes=$(cambios)
    sleep "$segundos"
    despues=$(cambios)
    awk -v estado="$1" -v s="$segundos" 'NR == FNR {a[$1] = $2; next}
        {d = $2 - ($1 in a ? a[$1] : 0); total += d; $1 = $2 = ""; sub(/^ +/, ""); h[$0] += d}
        END {
            printf "  %-34s %6.0f por minuto", estado, total * 60 / s
            sep = "  ("
            for (n in h) if (h[n] > 0) { printf "%s%s %.0f", sep, n, h[n] * 60 / s; sep = ", " }
            print (sep == ", " ? ")" : "")
        }' <(echo "$antes") <(echo "$despues")
}
# Whatever start-up left to do (the sound set-up, the first paints) is over before the rest is measured.
reposa() { sleep 3; }

echo "Despertares del juego en reposo, en $segundos s llevados a un minuto (Teselario v$version, openbox):"
reposa
mide "mostrado, reloj parado:"

xdo mousemove --window "$tablero" 20 20 || falla "no se pudo llevar el puntero al tablero"
# Cell 28, left of the blank, below the menu bar: its middle 360, 324 in the client area.
read -r alto < <(xwininfo -id "$tablero" | awk '/Height:/ {print $2}')
xdo mousemove --window "$tablero" 360 $((alto - 361 + 324)) click 1 || falla "no se pudo hacer clic en la celda 28"
en_marcha() { grep -q "reloj en marcha" "$tmp/programa.log"; }
espera 10 en_marcha || falla "el clic en la celda 28 no puso el reloj en marcha"
reposa
mide "mostrado, reloj contando:"

toma_teclas "$patron_principal" "el tablero"
xdo key Escape || falla "no se pudo pulsar Esc"
minimizado() { xprop -id "$tablero" WM_STATE 2>/dev/null | grep -q 'Iconic'; }
espera 10 minimizado || falla "Esc no minimizó el tablero"
reposa
mide "minimizado a mitad de partida:"
