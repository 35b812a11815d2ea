#!/usr/bin/env bash
# The real program on a virtual display, with or without a window manager: the windows stand where they
# were designed by their outer frames. The board's frame at 3, 41 with its title bar on the screen; the
# clock's frame just right of the board's, top edges level; the picture's frame just below the clock's,
# also while the clock is hidden or closed; no frame over another; the best-times window centred on the
# board; the picture chooser centred on the board where it fits there, else on the screen. Companions
# hidden and shown again, and the board minimised by Esc and brought back, over and over: nothing moves.
# Under a window manager, a board moved, minimised and brought back has its companions beside it again;
# near the screen's right edge they stand left of it; the companions are tool windows of the board (to
# mutter too, by its own log), out of the task bar, and under openbox a tint2 panel lists the board alone.
# What the window manager lets the player do with each window: the board can be minimised and closed but
# not maximised or resized; the companions, the best-times window, the About box, and (with GUIA, the game
# won) the congratulation, the name dialog and the closing screen can be closed and neither minimised,
# maximised nor resized; a request to minimise the name dialog leaves the game on the screen. Exits 77
# (skipped) when the window manager asked for is not installed.
#   bash xvfb_ventanas.sh PROGRAMA VERSION [ninguno|openbox|mutter|xfwm4 [CIERRA_VENTANA [GUIA]]]
set -u

uso="uso: $0 PROGRAMA VERSION [ninguno|openbox|mutter|xfwm4 [CIERRA_VENTANA [GUIA]]]"
programa=${1:?"$uso"}
version=${2:?"$uso"}
gestor=${3:-ninguno}
cierra_ventana=${4:-}
guia=${5:-}
[ -x "$programa" ] || { echo "FALLO: $programa no es un programa" >&2; exit 1; }
[ -z "$cierra_ventana" ] || [ -x "$cierra_ventana" ] || { echo "FALLO: $cierra_ventana no es un programa" >&2; exit 1; }
[ -z "$guia" ] || [ -x "$guia" ] || { echo "FALLO: $guia no es un programa" >&2; exit 1; }
case "$gestor" in
ninguno) orden=() ;;
openbox) orden=(openbox) ;;
# GNOME's window manager on X11, as a GNOME-on-Wayland player's XWayland gets it too. It says in its log
# which window it took for a window of another (from Debian 13 on, only with its X11 notes on).
mutter) orden=(env MUTTER_DEBUG=x11 mutter --x11 --replace --sm-disable) ;;
xfwm4) orden=(xfwm4 --replace --compositor=off) ;;
*) echo "FALLO: gestor de ventanas desconocido: $gestor" >&2; exit 1 ;;
esac
[ "$gestor" = ninguno ] || command -v "$gestor" >/dev/null || { echo "sin $gestor: nada que comprobar"; exit 77; }

. "$(dirname "$0")/../xvfb_comun.sh"
arranca_xvfb
if [ "$gestor" != ninguno ]; then
    # A session bus of the check's own, so that neither the window manager nor the program starts one
    # that outlives the check.
    if command -v dbus-launch >/dev/null; then
        eval "$(dbus-launch --sh-syntax)" && otros_pids="$DBUS_SESSION_BUS_PID"
    fi
    "${orden[@]}" >"$tmp/gestor.log" 2>&1 &
    otros_pids="$otros_pids $!"
    gestiona() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    espera 15 gestiona || falla "$gestor no tomó la pantalla"
fi
# Under openbox, a panel that draws each task as a block of its own colour, so its tasks can be counted.
panel=no
if [ "$gestor" = openbox ] && command -v tint2 >/dev/null; then
    cat >"$tmp/tint2rc" <<'FIN'
rounded = 0
border_width = 0
background_color = #000000 100
border_color = #000000 100
rounded = 0
border_width = 0
background_color = #ff00ff 100
border_color = #ff00ff 100
panel_items = T
panel_position = bottom center horizontal
panel_size = 100% 30
panel_background_id = 1
panel_padding = 0 0 0
taskbar_padding = 0 0 10
taskbar_background_id = 0
task_text = 0
task_icon = 0
task_centered = 0
task_maximum_size = 40 30
task_padding = 0 0
task_background_id = 2
task_active_background_id = 2
task_iconified_background_id = 2
task_urgent_background_id = 2
FIN
    tint2 -c "$tmp/tint2rc" >"$tmp/tint2.log" 2>&1 &
    otros_pids="$otros_pids $!"
    panel=si
    # A session's panel is up before its games. The toolkit reads the free area once before it listens for
    # changes to it, so a program started while the panel takes its strip would keep the whole screen.
    reservado() {
        local alto
        alto=$(xwininfo -root | awk '/Height:/ {print $2}')
        xprop -root _NET_WORKAREA 2>/dev/null | tr -d ',' | awk -v alto="$alto" '{ exit !(NF >= 6 && $6 + 0 < alto + 0) }'
    }
    espera 10 reservado || falla "el panel no reservó su franja: $(xprop -root _NET_WORKAREA 2>&1)"
fi
copia_programa "$programa"
# A shuffle the guide knows how to undo, for the game won at the end.
semilla=583
arranca_programa "$copia" TESELARIO_SEMILLA=$semilla
espera 30 hay "$patron_principal" || falla "la ventana \"$titulo_principal\" no apareció"
espera 10 hay '^Tiempo de juego$' || falla "la ventana \"Tiempo de juego\" no apareció"
tablero=$(ventana "$patron_principal")

espera 10 quieto || falla "las ventanas no dejaron de moverse"

read -r tx ty tw th < <(marco "$tablero")
[ "$tx $ty" = "3 41" ] || falla "el marco del tablero está en $tx, $ty, no en 3, 41"
mide_menu "$tablero"

read -r rx ry rw rh < <(marco "$(ventana '^Tiempo de juego$')")
# The picture below where the clock would stand: under a window manager, first with the clock closed as
# by its close box, before the picture was ever shown; then with the clock hidden through its menu item.
# Each time the clock comes back to its place.
debajo_del_reloj() { # what was done
    espera 10 hay '^Imagen$' || falla "la ventana \"Imagen\" no apareció ($1)"
    espera 10 quieto || falla "las ventanas no dejaron de moverse ($1)"
    read -r ix iy iw ih < <(marco "$(ventana '^Imagen$')")
    [ "$ix $iy" = "$rx $((ry + rh))" ] ||
        falla "$1: el marco de la imagen está en $ix, $iy; debía estar bajo el reloj ($rx, $ry, $rw × $rh)"
}
if [ "$gestor" != ninguno ] && [ -n "$cierra_ventana" ]; then
    "$cierra_ventana" "$(ventana '^Tiempo de juego$')" || falla "no se pudo cerrar la ventana \"Tiempo de juego\""
    espera 10 no_hay '^Tiempo de juego$' || falla "el gestor no cerró la ventana \"Tiempo de juego\""
    elige_opcion i
    debajo_del_reloj "reloj cerrado"
    elige_opcion i
    elige_opcion t
    espera 10 hay '^Tiempo de juego$' || falla "la ventana \"Tiempo de juego\" no volvió"
fi
elige_opcion t
espera 10 no_hay '^Tiempo de juego$' || falla "\"&Tiempo\" no ocultó la ventana \"Tiempo de juego\""
elige_opcion i
debajo_del_reloj "reloj oculto"
elige_opcion t
espera 10 hay '^Tiempo de juego$' || falla "la ventana \"Tiempo de juego\" no volvió"
espera 10 hay '^Imagen$' || falla "la ventana \"Imagen\" no apareció"
espera 10 quieto || falla "las ventanas no dejaron de moverse"

read -r rx ry rw rh < <(marco "$(ventana '^Tiempo de juego$')")
read -r ix iy iw ih < <(marco "$(ventana '^Imagen$')")
[ "$rx $ry" = "$((tx + tw)) $ty" ] ||
    falla "el marco del reloj está en $rx, $ry; debía estar junto al tablero ($tx, $ty, $tw × $th): $((tx + tw)), $ty"
[ "$ix $iy" = "$rx $((ry + rh))" ] ||
    falla "el marco de la imagen está en $ix, $iy; debía estar bajo el reloj ($rx, $ry, $rw × $rh): $rx, $((ry + rh))"
se_tapan() { # x y w h x y w h
    [ "$1" -lt $(($5 + $7)) ] && [ "$5" -lt $(($1 + $3)) ] && [ "$2" -lt $(($6 + $8)) ] && [ "$6" -lt $(($2 + $4)) ]
}
for par in "$tx $ty $tw $th $rx $ry $rw $rh" "$tx $ty $tw $th $ix $iy $iw $ih" "$rx $ry $rw $rh $ix $iy $iw $ih"; do
    # shellcheck disable=SC2086
    se_tapan $par && falla "dos marcos se tapan: $par"
done

# The boxes a window's frame has, and the window manager's menu items, follow what it allows. A window of
# fixed size is never maximised or resized; only the board is minimised, taking its companions with it (a
# modal dialog minimised takes the whole game with it). Whether a window may go full screen is left to the
# window manager: xfwm4 allows it on every window. openbox draws the board a maximise box all the same,
# whatever its hints say, and the box does nothing.
ni_minimizar_ni_maximizar="MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE"
solo_cerrar() { comprueba_acciones "$1" "$2" CLOSE "$ni_minimizar_ni_maximizar"; } # ID WHAT

# What the window manager is told of the companions, and what it offers on them.
if [ "$gestor" != ninguno ]; then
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
mejores=$(ventana '^Mejores Tiempos$')
reposa() { local a; a=$(marco "$mejores"); sleep 0.3; [ "$a" = "$(marco "$mejores")" ]; }
espera 10 reposa || falla "la ventana \"Mejores Tiempos\" no dejó de moverse"
read -r mx my mw mh < <(marco "$mejores")
dx=$(((2 * mx + mw) - (2 * tx + tw)))
dy=$(((2 * my + mh) - (2 * ty + th)))
[ "${dx#-}" -le 6 ] && [ "${dy#-}" -le 6 ] ||
    falla "\"Mejores Tiempos\" ($mx, $my, $mw × $mh) no está centrada sobre el tablero ($tx, $ty, $tw × $th)"
[ "$gestor" = ninguno ] || solo_cerrar "$(ventana '^Mejores Tiempos$')" "\"Mejores Tiempos\""
xdo key Escape || falla "no se pudo cerrar \"Mejores Tiempos\""
espera 10 no_hay '^Mejores Tiempos$' || falla "Esc no cerró \"Mejores Tiempos\""

# "Ayuda", right of "Opciones", and its one item, "Sobre el Programa".
if [ "$gestor" != ninguno ] && [ -n "$cierra_ventana" ]; then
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
fi

# The picture chooser, as large as a good part of the screen: with the board in the screen's corner it
# can't be centred on the board, and stands centred on the screen's free area.
read -r ax ay aw ah < <(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | tr -d ',' | cut -d' ' -f1-4)
[ -n "${ah:-}" ] || read -r ax ay aw ah < <(xwininfo -root | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print 0, 0, w, h}')
centrado_en() { # what, x y w h of the frame, x y w h it is centred on
    local dx=$(((2 * $2 + $4) - (2 * $6 + $8))) dy=$(((2 * $3 + $5) - (2 * $7 + $9)))
    [ "${dx#-}" -le 10 ] && [ "${dy#-}" -le 10 ] ||
        falla "$1: el selector ($2, $3, $4 × $5) no está centrado en $6, $7, $8 × $9"
}
elige_juego 2
espera 10 hay '^Elija la imagen$' || falla "el selector de imágenes no apareció"
espera 10 quieto || falla "las ventanas no dejaron de moverse"
read -r sx sy sw sh < <(marco "$(ventana '^Elija la imagen$')")
centrado_en "tablero en la esquina" "$sx" "$sy" "$sw" "$sh" "$ax" "$ay" "$aw" "$ah"
xdo key Escape || falla "no se pudo cerrar el selector de imágenes"
espera 10 no_hay '^Elija la imagen$' || falla "el selector de imágenes no se cerró"

# The frames of the three windows stay as they are: each companion hidden and shown again from the
# menu, and the board minimised by Esc and brought back, three times over.
antes=$(marcos)
# A window shown again may take a loaded window manager a while to frame (mutter 48 frames it in a
# process of its own); until then it isn't on the screen. So the frames are given time to come back to
# where they were and to rest there; one that comes back anywhere else never does.
nada_se_mueve() { # what was done
    como_antes() { [ "$(marcos)" = "$antes" ] && quieto; }
    espera 10 como_antes || falla "$1: los marcos se movieron de $antes a $(marcos)"
}
minimiza_y_devuelve() {
    xdo windowactivate --sync "$tablero" && xdo key Escape || falla "no se pudo pulsar Esc"
    minimizada() { xprop -id "$tablero" WM_STATE | grep -q 'Iconic'; }
    espera 10 minimizada || falla "Esc no minimizó el tablero"
    xdo windowactivate "$tablero" || falla "no se pudo devolver el tablero"
    espera 10 hay '^Imagen$' || falla "la ventana \"Imagen\" no volvió con el tablero"
    espera 10 hay '^Tiempo de juego$' || falla "la ventana \"Tiempo de juego\" no volvió con el tablero"
}
for vuelta in 1 2 3; do
    for letra in t t i i; do elige_opcion $letra; done
    nada_se_mueve "\"&Tiempo\" e \"&Imagen\", vuelta $vuelta"
    # Without a window manager nothing minimises the board.
    [ "$gestor" = ninguno ] && continue
    minimiza_y_devuelve
    nada_se_mueve "Esc y de vuelta, vuelta $vuelta"
done

# The companions' frames against the board's as it stands now: the clock at the side given, level with
# the board's top edge, the picture below the clock, none over the board.
junto_al_tablero() { # derecha|izquierda, what was done
    espera 10 quieto || falla "las ventanas no dejaron de moverse ($2)"
    read -r tx ty tw th < <(marco "$tablero")
    read -r rx ry rw rh < <(marco "$(ventana '^Tiempo de juego$')")
    read -r ix iy iw ih < <(marco "$(ventana '^Imagen$')")
    local x=$((tx + tw))
    [ "$1" = izquierda ] && x=$((tx - rw))
    [ "$rx $ry" = "$x $ty" ] ||
        falla "$2: el marco del reloj está en $rx, $ry; debía estar a la $1 del tablero ($tx, $ty, $tw × $th): $x, $ty"
    [ "$ix $iy" = "$rx $((ry + rh))" ] ||
        falla "$2: el marco de la imagen está en $ix, $iy; debía estar bajo el reloj ($rx, $ry, $rw × $rh)"
    for par in "$tx $ty $tw $th $rx $ry $rw $rh" "$tx $ty $tw $th $ix $iy $iw $ih"; do
        # shellcheck disable=SC2086
        se_tapan $par && falla "$2: dos marcos se tapan: $par"
    done
}
# Both companions hidden and shown again from their menu items: they are placed against the board.
vuelve_a_mostrar() {
    for letra in t i t i; do elige_opcion $letra; done
}

if [ "$gestor" != ninguno ]; then
    # Moved, minimised by Esc and brought back: the companions come back beside where the board is now,
    # and stay there however often they go and come back.
    xdo windowmove "$tablero" 200 300 || falla "no se pudo mover el tablero"
    espera 10 quieto || falla "las ventanas no dejaron de moverse"
    for vuelta in 1 2 3; do
        minimiza_y_devuelve
        junto_al_tablero derecha "tablero movido, minimizado y devuelto, vuelta $vuelta"
    done
    vuelve_a_mostrar
    junto_al_tablero derecha "tablero movido, compañeros ocultados y mostrados"

    # Where the chooser fits centred on the board, it stands there.
    xdo windowmove "$tablero" 260 150 || falla "no se pudo mover el tablero"
    espera 10 quieto || falla "las ventanas no dejaron de moverse"
    read -r tx ty tw th < <(marco "$tablero")
    elige_juego 2
    espera 10 hay '^Elija la imagen$' || falla "el selector de imágenes no apareció"
    espera 10 quieto || falla "las ventanas no dejaron de moverse"
    read -r sx sy sw sh < <(marco "$(ventana '^Elija la imagen$')")
    centrado_en "tablero en $tx, $ty" "$sx" "$sy" "$sw" "$sh" "$tx" "$ty" "$tw" "$th"
    xdo key Escape || falla "no se pudo cerrar el selector de imágenes"
    espera 10 no_hay '^Elija la imagen$' || falla "el selector de imágenes no se cerró"
fi

# Near the screen's right edge, the column of companions goes left of the board rather than over it.
ancho_pantalla=$(xwininfo -root | awk '/Width:/ {print $2}')
# Lower than the companions stand, so that they leave its menu bar free to be clicked.
xdo windowmove "$tablero" $((ancho_pantalla - tw - 20)) 300 || falla "no se pudo mover el tablero"
espera 10 quieto || falla "las ventanas no dejaron de moverse"
vuelve_a_mostrar
junto_al_tablero izquierda "tablero junto al borde derecho"

# The game won, under a window manager: each window of the end of a game, as the window manager offers
# it, each closed by its close box; then the closing screen.
ganado=""
if [ "$gestor" != ninguno ] && [ -n "$cierra_ventana" ] && [ -n "$guia" ]; then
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
    ganado="; el juego ganado, sus ventanas sin minimizar ni maximizar, cierre limpio"
fi

echo "ok ($gestor): marcos en su lugar, también con el reloj oculto o cerrado; mejores tiempos centrada, el selector centrado donde cabe; nada se mueve al ocultar y mostrar; los compañeros siguen al tablero movido, minimizado y devuelto, y junto al borde derecho se ponen a su izquierda$ganado"
