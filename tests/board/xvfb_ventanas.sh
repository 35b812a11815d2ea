#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The real program on a virtual display, with or without a window manager: the windows stand where they
# were designed by their outer frames. The board's frame at 3, 41 with its title bar on the screen; the
# clock's frame just right of the board's, top edges level; the picture's frame just below the clock's,
# also while the clock is hidden or (closed by its close box, under a window manager) closed; no frame
# over another; the best-times window centred on the board; the picture chooser centred on the board
# where it fits there, else on the screen. Companions hidden and shown again, and the board minimised by
# Esc and brought back, over and over: nothing moves. Under a window manager, a board moved, minimised
# and brought back has its companions beside it again; near the screen's right edge they stand left of
# it. (What the window manager lets the player do with each window is xvfb_acciones.sh.) Exits 77
# (skipped) when the window manager asked for is not installed.
#   bash xvfb_ventanas.sh PROGRAMA VERSION [ninguno|openbox|mutter|xfwm4 [CIERRA_VENTANA]]
set -u

uso="uso: $0 PROGRAMA VERSION [ninguno|openbox|mutter|xfwm4 [CIERRA_VENTANA]]"
programa=${1:?"$uso"}
version=${2:?"$uso"}
gestor=${3:-ninguno}
cierra_ventana=${4:-}
[ -x "$programa" ] || { echo "FALLO: $programa no es un programa" >&2; exit 1; }
[ -z "$cierra_ventana" ] || [ -x "$cierra_ventana" ] || { echo "FALLO: $cierra_ventana no es un programa" >&2; exit 1; }
. "$(dirname "$0")/../xvfb_comun.sh"
. "$(dirname "$0")/gestor_ventanas.sh"
orden_gestor "$gestor"
arranca_xvfb
arranca_gestor_y_panel
copia_programa "$programa"
arranca_programa "$copia"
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
xdo key Escape || falla "no se pudo cerrar \"Mejores Tiempos\""
espera 10 no_hay '^Mejores Tiempos$' || falla "Esc no cerró \"Mejores Tiempos\""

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
# The chooser is a dialog like the others; nor may it go full screen, but under xfwm4, which allows it everywhere.
pantalla_completa=FULLSCREEN
[ "$gestor" = xfwm4 ] && pantalla_completa=""
[ "$gestor" = ninguno ] || comprueba_acciones "$(ventana '^Elija la imagen$')" "el selector de imágenes" CLOSE \
    "$ni_minimizar_ni_maximizar $pantalla_completa"
centrado_en "tablero en la esquina" "$sx" "$sy" "$sw" "$sh" "$ax" "$ay" "$aw" "$ah"
xdo key Escape || falla "no se pudo cerrar el selector de imágenes"
espera 10 no_hay '^Elija la imagen$' || falla "el selector de imágenes no se cerró"

# The frames of the three windows stay as they are: each companion hidden and shown again from the
# menu, and the board minimised by Esc and brought back, three times over. They are read once all three
# are found and at rest: a search made while the chooser's window goes may miss one.
las_tres() { [[ $(marcos) != *"- /"* ]] && quieto; }
espera 10 las_tres || falla "el tablero, el reloj y la imagen no estaban todos en la pantalla: $(marcos)"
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


echo "ok ($gestor): marcos en su lugar, también con el reloj oculto o cerrado; mejores tiempos centrada, el selector centrado donde cabe; nada se mueve al ocultar y mostrar; los compañeros siguen al tablero movido, minimizado y devuelto, y junto al borde derecho se ponen a su izquierda"
