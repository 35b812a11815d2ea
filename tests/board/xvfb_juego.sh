#!/usr/bin/env bash
# The real program on a virtual display: the board window and the clock window appear with their sizes,
# a click on the tile left of the blank slides it in 21 frames, counts one move and starts the clock, and
# the program then closes cleanly.
#   bash xvfb_juego.sh PROGRAMA
# Every wait has a limit, so the check fails instead of hanging.
set -u

programa=${1:?"uso: $0 PROGRAMA"}
[ -x "$programa" ] || { echo "FALLO: $programa no es un programa" >&2; exit 1; }

tmp=$(mktemp -d)
pid_xvfb=""
pid_prog=""
termina() {
    for p in $pid_prog $pid_xvfb; do kill "$p" 2>/dev/null; done
    sleep 0.3
    for p in $pid_prog $pid_xvfb; do kill -9 "$p" 2>/dev/null; done
    rm -rf "$tmp"
}
trap termina EXIT

falla() {
    echo "FALLO: $*" >&2
    [ -s "$tmp/programa.log" ] && { echo "--- salida del programa ---" >&2; tail -n 30 "$tmp/programa.log" >&2; }
    exit 1
}

espera() { # SEGUNDOS ORDEN...: repeats the command until it succeeds or the time is up
    local limite=$(($(date +%s%N) + $1 * 1000000000))
    shift
    until "$@"; do
        [ "$(date +%s%N)" -lt "$limite" ] || return 1
        sleep 0.05
    done
}
xdo() { timeout 5 xdotool "$@"; }

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/pantalla" >"$tmp/xvfb.log" 2>&1 &
pid_xvfb=$!
espera 15 test -s "$tmp/pantalla" || falla "Xvfb no arrancó"
export DISPLAY=":$(head -n 1 "$tmp/pantalla")"

# The program's folder is a copy, so the check writes no best-times file into the build.
carpeta="$tmp/programa"
mkdir -p "$carpeta"
cp "$programa" "$(dirname "$programa")"/*.tlr "$(dirname "$programa")"/*.wav "$carpeta"/
cp "$(dirname "$programa")"/libteselario_sonido.so "$carpeta"/ 2>/dev/null

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 \
    QT_LOGGING_RULES="teselario.movidas.info=true" "$carpeta/$(basename "$programa")" >"$tmp/programa.log" 2>&1 &
pid_prog=$!

ventana() { xdo search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
hay() { [ -n "$(ventana "$1")" ]; }
espera 30 hay '^Teselario v1\.06$' || falla "la ventana \"Teselario v1.06\" no apareció"
espera 10 hay '^Tiempo de juego$' || falla "la ventana \"Tiempo de juego\" no apareció"
tablero=$(ventana '^Teselario v1\.06$')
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

# "Juego", then its last item, "Salir"; then "Salir" of the closing screen (Esc presses it).
xdo mousemove --window "$tablero" 18 $((menu / 2)) click 1 || falla "no se pudo abrir el menú"
sleep 0.5
xdo key Up Return || falla "no se pudo elegir \"Salir\""
sin_tablero() { ! hay '^Teselario v1\.06$'; }
espera 10 sin_tablero || falla "\"Salir\" no cerró el tablero"
cierre() { # the closing screen, 396 × 247, is the program's only window now
    for id in $(xdo search --onlyvisible --pid "$pid_prog" 2>/dev/null); do
        xdo getwindowgeometry "$id" 2>/dev/null | grep -q "Geometry: 396x247" && { echo "$id"; return 0; }
    done
    return 1
}
hay_cierre() { [ -n "$(cierre)" ]; }
espera 10 hay_cierre || falla "la pantalla de cierre no apareció"
xdo mousemove --window "$(cierre)" 330 216 click 1 || falla "no se pudo pulsar \"Salir\" en la pantalla de cierre"
termino() { ! kill -0 "$pid_prog" 2>/dev/null; }
espera 10 termino || falla "el programa siguió en marcha tras cerrar la pantalla de cierre"
wait "$pid_prog"
estado=$?
pid_prog=""
[ "$estado" -eq 0 ] || falla "el programa terminó con estado $estado"
echo "ok: tablero 481 × 361 bajo el menú y reloj; la celda 28 se movió en 21 cuadros; cierre limpio"
