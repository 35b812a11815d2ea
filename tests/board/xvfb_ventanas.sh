#!/usr/bin/env bash
# The real program on a virtual display, with or without a window manager: the windows stand where they
# were designed by their outer frames. The board's frame at 3, 41 with its title bar on the screen; the
# clock's frame just right of the board's, top edges level; the picture's frame just below the clock's;
# no frame over another; the best-times window centred on the board. Under a window manager, a board moved,
# minimised and brought back has its companions beside it again; near the screen's right edge they stand
# left of it. Exits 77 (skipped) when the window
# manager asked for is not installed.
#   bash xvfb_ventanas.sh PROGRAMA VERSION [openbox|ninguno]
set -u

programa=${1:?"uso: $0 PROGRAMA VERSION [openbox|ninguno]"}
version=${2:?"uso: $0 PROGRAMA VERSION [openbox|ninguno]"}
gestor=${3:-ninguno}
[ -x "$programa" ] || { echo "FALLO: $programa no es un programa" >&2; exit 1; }
[ "$gestor" = ninguno ] || command -v "$gestor" >/dev/null || { echo "sin $gestor: nada que comprobar"; exit 77; }

. "$(dirname "$0")/../xvfb_comun.sh"
arranca_xvfb
if [ "$gestor" != ninguno ]; then
    "$gestor" >"$tmp/gestor.log" 2>&1 &
    otros_pids="$!"
    gestiona() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    espera 10 gestiona || falla "$gestor no tomó la pantalla"
fi
copia_programa "$programa"
arranca_programa "$copia"
espera 30 hay "$patron_principal" || falla "la ventana \"$titulo_principal\" no apareció"
espera 10 hay '^Tiempo de juego$' || falla "la ventana \"Tiempo de juego\" no apareció"
tablero=$(ventana "$patron_principal")

# A window's outer frame, "x y ancho alto": its client area grown by the frame the window manager says it
# drew (none without one).
marco() {
    local x y w h l r t b
    read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ','; echo)
    echo $((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))
}
# The frames settle once the window manager has framed the windows and the program has placed them.
quieto() {
    local a b
    a="$(marco "$tablero") $(marco "$(ventana '^Tiempo de juego$')")"
    sleep 0.3
    b="$(marco "$tablero") $(marco "$(ventana '^Tiempo de juego$')")"
    [ "$a" = "$b" ]
}
espera 10 quieto || falla "las ventanas no dejaron de moverse"

read -r tx ty tw th < <(marco "$tablero")
[ "$tx $ty" = "3 41" ] || falla "el marco del tablero está en $tx, $ty, no en 3, 41"
alto=$(xwininfo -id "$tablero" | awk '/Height:/ {print $2}')
menu=$((alto - 361))

# "Opciones", then "&Imagen" by its letter.
xdo mousemove --window "$tablero" 90 $((menu / 2)) click 1 || falla "no se pudo abrir \"Opciones\""
sleep 0.5
xdo key i || falla "no se pudo elegir \"&Imagen\""
espera 10 hay '^Imagen$' || falla "la ventana \"Imagen\" no apareció"
sleep 0.5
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
xdo mousemove --window "$tablero" 18 $((menu / 2)) click 1 || falla "no se pudo abrir \"Juego\""
sleep 0.5
xdo key Down Down Down Return || falla "no se pudo elegir \"Mejores tiempos\""
espera 10 hay '^Mejores Tiempos$' || falla "la ventana \"Mejores Tiempos\" no apareció"
sleep 0.5
read -r mx my mw mh < <(marco "$(ventana '^Mejores Tiempos$')")
dx=$(((2 * mx + mw) - (2 * tx + tw)))
dy=$(((2 * my + mh) - (2 * ty + th)))
[ "${dx#-}" -le 6 ] && [ "${dy#-}" -le 6 ] ||
    falla "\"Mejores Tiempos\" ($mx, $my, $mw × $mh) no está centrada sobre el tablero ($tx, $ty, $tw × $th)"
xdo key Escape || falla "no se pudo cerrar \"Mejores Tiempos\""
sleep 0.5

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
# "Opciones", then an item by its letter.
elige_opcion() {
    xdo mousemove --window "$tablero" 90 $((menu / 2)) click 1 || falla "no se pudo abrir \"Opciones\""
    sleep 0.5
    xdo key "$1" || falla "no se pudo elegir la opción de la letra $1"
    sleep 0.5
}
# Both companions hidden and shown again from their menu items: they are placed against the board.
vuelve_a_mostrar() {
    for letra in t i t i; do elige_opcion $letra; done
}

if [ "$gestor" != ninguno ]; then
    # Moved, minimised by Esc and brought back: the companions come back beside where the board is now.
    xdo windowmove "$tablero" 200 300 || falla "no se pudo mover el tablero"
    espera 10 quieto || falla "las ventanas no dejaron de moverse"
    xdo windowactivate --sync "$tablero" && xdo key Escape || falla "no se pudo pulsar Esc"
    minimizada() { xprop -id "$tablero" WM_STATE | grep -q 'Iconic'; }
    espera 10 minimizada || falla "Esc no minimizó el tablero"
    xdo windowactivate "$tablero" || falla "no se pudo devolver el tablero"
    espera 10 hay '^Imagen$' || falla "la ventana \"Imagen\" no volvió con el tablero"
    junto_al_tablero derecha "tablero movido, minimizado y devuelto"
fi

# Near the screen's right edge, the column of companions goes left of the board rather than over it.
ancho_pantalla=$(xwininfo -root | awk '/Width:/ {print $2}')
# Lower than the companions stand, so that they leave its menu bar free to be clicked.
xdo windowmove "$tablero" $((ancho_pantalla - tw - 20)) 300 || falla "no se pudo mover el tablero"
espera 10 quieto || falla "las ventanas no dejaron de moverse"
vuelve_a_mostrar
junto_al_tablero izquierda "tablero junto al borde derecho"

echo "ok ($gestor): marcos en su lugar, mejores tiempos centrada; los compañeros siguen al tablero movido, minimizado y devuelto, y junto al borde derecho se ponen a su izquierda"
