#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The real program on a virtual display under a window manager: what it lets the player do with each
# window. The board can be minimised and closed but not maximised or resized; the companions are tool
# windows of the board (to mutter too, by its own log), out of the task bar and the pager, and under
# openbox a tint2 panel lists the board alone; the companions, the best-times window, the About box and,
# the game won by the guide's arrows, the congratulation, the name dialog and the closing screen can be
# closed and neither minimised, maximised nor resized, each closed by its close box; a request to
# minimise the name dialog leaves the game on the screen. (Where the windows stand is xvfb_ventanas.sh.)
# Exits 77 (skipped) when the window manager asked for is not installed.
#   bash xvfb_acciones.sh PROGRAMA VERSION openbox|mutter|xfwm4 CIERRA_VENTANA GUIA
set -u

uso="uso: $0 PROGRAMA VERSION openbox|mutter|xfwm4 CIERRA_VENTANA GUIA"
programa=${1:?"$uso"}
version=${2:?"$uso"}
gestor=${3:?"$uso"}
cierra_ventana=${4:?"$uso"}
guia=${5:?"$uso"}
for p in "$programa" "$cierra_ventana" "$guia"; do
    [ -x "$p" ] || { echo "FALLO: $p no es un programa" >&2; exit 1; }
done
[ "$gestor" != ninguno ] || { echo "FALLO: sin gestor de ventanas no hay acciones que comprobar" >&2; exit 1; }

. "$(dirname "$0")/../xvfb_comun.sh"
. "$(dirname "$0")/gestor_ventanas.sh"
orden_gestor "$gestor"
arranca_xvfb
arranca_gestor_y_panel
copia_programa "$programa"
# A shuffle the guide knows how to undo, for the game won at the end.
semilla=583
arranca_programa "$copia" TESELARIO_SEMILLA=$semilla
espera 30 hay "$patron_principal" || falla "la ventana \"$titulo_principal\" no apareció"
espera 10 hay '^Tiempo de juego$' || falla "la ventana \"Tiempo de juego\" no apareció"
tablero=$(ventana "$patron_principal")
espera 10 quieto || falla "las ventanas no dejaron de moverse"
mide_menu "$tablero"
# The clock closed by its close box and shown again from its menu item, and the picture shown: what the
# window manager is told holds for the windows a companion is shown in again, not only the first.
"$cierra_ventana" "$(ventana '^Tiempo de juego$')" || falla "no se pudo cerrar la ventana \"Tiempo de juego\""
espera 10 no_hay '^Tiempo de juego$' || falla "el gestor no cerró la ventana \"Tiempo de juego\""
elige_opcion t
espera 10 hay '^Tiempo de juego$' || falla "la ventana \"Tiempo de juego\" no volvió"
elige_opcion i
espera 10 hay '^Imagen$' || falla "la ventana \"Imagen\" no apareció"
espera 10 quieto || falla "las ventanas no dejaron de moverse"

# The boxes a window's frame has, and the window manager's menu items, follow what it allows. A window of
# fixed size is never maximised or resized; only the board is minimised, taking its companions with it (a
# modal dialog minimised takes the whole game with it). Whether a window may go full screen is left to the
# window manager: xfwm4 allows it on every window. openbox draws the board a maximise box all the same,
# whatever its hints say, and the box does nothing.

# What the window manager is told of the companions, and what it offers on them.
comprueba_acciones "$tablero" "el tablero" "MINIMIZE CLOSE" "MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE"
for titulo in 'Tiempo de juego' 'Imagen'; do
    id=$(ventana "^$titulo\$")
    estado=$(xprop -id "$id" _NET_WM_STATE)
    for e in _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER; do
        grep -q "$e" <<<"$estado" || falla "\"$titulo\" no dice $e: $estado"
    done
    [ "$(xprop -id "$id" WM_TRANSIENT_FOR | sed -n 's/.*# //p')" = "$(printf '0x%x' "$tablero")" ] ||
        falla "\"$titulo\" no pertenece al tablero: $(xprop -id "$id" WM_TRANSIENT_FOR)"
    solo_cerrar "$id" "\"$titulo\""
done
# mutter reads whose window a window is once, as it takes it in: a companion that came before the
# board was there stays a window of its own to it, whatever it says. Any so far, the first clock too.
if [ "$gestor" = mutter ]; then
    sin_tablero=$(grep -E "Invalid WM_TRANSIENT_FOR window $(printf '0x%x' "$tablero") " "$tmp/gestor.log")
    [ -z "$sin_tablero" ] || falla "mutter no tomó una ventana por ventana del tablero, que llegó antes: $sin_tablero"
fi
if [ "$panel" = si ]; then
    # Each task is a magenta block on the black panel at the screen's foot: one block, the board's.
    ancho_pantalla=$(xwininfo -root | awk '/Width:/ {print $2}')
    alto_pantalla=$(xwininfo -root | awk '/Height:/ {print $2}')
    tareas() {
        # Along the panel's top, above where a task's icon and title are drawn.
        import -window root -crop "${ancho_pantalla}x1+0+$((alto_pantalla - 29))" txt:- 2>/dev/null |
            awk 'NR > 1 { m = ($0 ~ /\(65535,0,65535\)/); if (m && !antes) n++; antes = m } END { print n + 0 }'
    }
    una_tarea() { [ "$(tareas)" = 1 ]; }
    espera 10 una_tarea || falla "el panel muestra $(tareas) tareas; debía mostrar una, la del tablero"
fi

# "Juego", then "Mejores tiempos", the third item.
elige_juego 3
espera 10 hay '^Mejores Tiempos$' || falla "la ventana \"Mejores Tiempos\" no apareció"
solo_cerrar "$(ventana '^Mejores Tiempos$')" "\"Mejores Tiempos\""
xdo key Escape || falla "no se pudo cerrar \"Mejores Tiempos\""
espera 10 no_hay '^Mejores Tiempos$' || falla "Esc no cerró \"Mejores Tiempos\""

# "Ayuda", right of "Opciones", and its one item, "Sobre el Programa".
abre_menu 90 "\"Opciones\""
opciones=$menu_abierto
xdo key Right || falla "no se pudo pasar al menú \"Ayuda\""
ayuda_abierta() { ! visibles | grep -qx "$opciones" && [ -n "$(comm -13 <(echo "$opciones") <(visibles))" ]; }
espera 10 ayuda_abierta || falla "→ no pasó del menú \"Opciones\" al menú \"Ayuda\""
xdo key Return || falla "no se pudo elegir \"Sobre el Programa\""
espera 10 hay '^Sobre el programa $' || falla "la ventana \"Sobre el programa\" no apareció"
acerca=$(ventana '^Sobre el programa $')
solo_cerrar "$acerca" "\"Sobre el programa\""
"$cierra_ventana" "$acerca" || falla "no se pudo cerrar \"Sobre el programa\""
espera 10 no_hay '^Sobre el programa $' || falla "el gestor no cerró \"Sobre el programa\""

# The game won, under a window manager: each window of the end of a game, as the window manager offers
# it, each closed by its close box; then the closing screen.
"$guia" --flechas "$semilla" >"$tmp/flechas" 2>"$tmp/guia.log" ||
    falla "la guía no dio las flechas de la semilla $semilla: $(cat "$tmp/guia.log")"
mapfile -t flechas <"$tmp/flechas"
[ "${#flechas[@]}" -gt 0 ] || falla "la guía no dio ninguna flecha para la semilla $semilla"
# The tiles jump rather than slide, so the game is over in seconds.
base=$(abiertas)
abre_menu 18 "\"Juego\""
elige_sin_animacion "$base"
# The arrows, in groups sent at once, as the keyboard check plays them: those that arrive during a move
# wait for it, as clicks do. Keys are sent rather than clicks because xdotool takes 100 ms a click (a
# long group outlasts xdo's time limit) and, under openbox, pointer warps overtake the presses of
# clicks a few milliseconds apart.
xdo windowactivate --sync "$tablero" || falla "no se pudo activar el tablero"
for ((k = 0; k < ${#flechas[@]}; k += 20)); do
    xdo key --delay 15 "${flechas[@]:k:20}" || falla "no se pudieron pulsar las flechas $((k + 1)) a $((k + 20))"
done
espera 30 hay '^Tesselario$' ||
    falla "tras las ${#flechas[@]} flechas de la guía no apareció la felicitación \"Tesselario\""
felicitacion=$(ventana '^Tesselario$')
solo_cerrar "$felicitacion" "la felicitación"
"$cierra_ventana" "$felicitacion" || falla "no se pudo cerrar la felicitación"
espera 10 hay '^Nuevo R' || falla "no se pidió el nombre (\"Nuevo Récord\")"
nombre=$(ventana '^Nuevo R')
solo_cerrar "$nombre" "\"Nuevo Récord\""
# Asked to minimise the name dialog, as its window menu or another program might, the window manager
# leaves the game where it is: the close that follows is handled after that request.
xdo windowminimize "$nombre" || falla "no se pudo pedir que se minimice \"Nuevo Récord\""
"$cierra_ventana" "$nombre" || falla "no se pudo cerrar \"Nuevo Récord\""
espera 10 no_hay '^Nuevo R' || falla "el gestor no cerró \"Nuevo Récord\""
xprop -id "$tablero" WM_STATE | grep -q Iconic && falla "minimizar \"Nuevo Récord\" minimizó el tablero"
espera 10 hay '^Mejores Tiempos$' || falla "la ventana \"Mejores Tiempos\" no apareció tras el récord"
"$cierra_ventana" "$(ventana '^Mejores Tiempos$')" || falla "no se pudo cerrar \"Mejores Tiempos\""
espera 10 no_hay '^Mejores Tiempos$' || falla "el gestor no cerró \"Mejores Tiempos\""
# "Juego", then its last item, "Salir".
abre_menu 18 "\"Juego\""
xdo key Up Return || falla "no se pudo elegir \"Salir\""
espera 10 hay_cierre || falla "la pantalla de cierre (396 × 247) no apareció"
solo_cerrar "$(cierre)" "la pantalla de cierre"
sale_por_la_pantalla_de_cierre

echo "ok ($gestor): el tablero se minimiza y se cierra, sin maximizar ni cambiar de tamaño; los compañeros son del tablero, fuera de la barra de tareas, y con todas las demás ventanas, hasta el juego ganado y la pantalla de cierre, solo se cierran; minimizar el diálogo del nombre deja el juego"
