#!/usr/bin/env bash
# The real program on a virtual display: the splash is on the screen before the main window, "Salir" hides
# the main window and shows the closing screen, and "Salir" there ends the process.
#   bash xvfb_cierre.sh PROGRAMA
# Every wait has a limit, so a program that never shows a window, or never ends, fails the check instead
# of holding it up. Exit status 0 when all of it happened.
set -u

programa=${1:?"uso: $0 PROGRAMA"}
[ -x "$programa" ] || { echo "FALLO: $programa no es un programa" >&2; exit 1; }

tmp=$(mktemp -d)
pid_xvfb=""
pid_xev=""
pid_prog=""

termina() {
    for p in $pid_prog $pid_xev $pid_xvfb; do kill "$p" 2>/dev/null; done
    sleep 0.3
    for p in $pid_prog $pid_xev $pid_xvfb; do kill -9 "$p" 2>/dev/null; done
    rm -rf "$tmp"
}
trap termina EXIT

falla() {
    echo "FALLO: $*" >&2
    if [ -s "$tmp/programa.log" ]; then
        echo "--- salida del programa ---" >&2
        tail -n 30 "$tmp/programa.log" >&2
    fi
    exit 1
}

# espera SEGUNDOS ORDEN...: repeats the command until it succeeds or the time is up.
espera() {
    local limite=$(($(date +%s%N) + $1 * 1000000000))
    shift
    until "$@"; do
        [ "$(date +%s%N)" -lt "$limite" ] || return 1
        sleep 0.05
    done
}

xdo() { timeout 5 xdotool "$@"; }

# Xvfb chooses a free display and writes its number once it accepts connections.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/pantalla" >"$tmp/xvfb.log" 2>&1 &
pid_xvfb=$!
espera 15 test -s "$tmp/pantalla" || falla "Xvfb no arrancó"
export DISPLAY=":$(head -n 1 "$tmp/pantalla")"

# Every top-level window's creation, size and mapping, in the order they happen: the splash lives only
# while the main window loads, too briefly to be caught by looking.
stdbuf -oL xev -root -event substructure >"$tmp/xev.log" 2>/dev/null &
pid_xev=$!
sleep 1
kill -0 "$pid_xev" 2>/dev/null || falla "xev no arrancó"

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 "$programa" >"$tmp/programa.log" 2>&1 &
pid_prog=$!

principal() { xdo search --onlyvisible --name '^Teselario v1\.06$' 2>/dev/null | head -n 1; }
hay_principal() { [ -n "$(principal)" ]; }
espera 30 hay_principal || falla "la ventana principal \"Teselario v1.06\" no apareció"
id_principal=$(principal)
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

sin_principal() { ! hay_principal; }
espera 10 sin_principal || falla "\"Salir\" no ocultó la ventana principal"

# The closing screen: 5940 × 3705 twips, 396 × 247 pixels, now the program's only window.
cierre() {
    for id in $(xdo search --onlyvisible --pid "$pid_prog" 2>/dev/null); do
        if xdo getwindowgeometry "$id" 2>/dev/null | grep -q "Geometry: 396x247"; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
hay_cierre() { [ -n "$(cierre)" ]; }
espera 10 hay_cierre || falla "la pantalla de cierre (396 × 247) no apareció"
id_cierre=$(cierre)
kill -0 "$pid_prog" 2>/dev/null || falla "el programa terminó antes de cerrar la pantalla de cierre"

# "Salir" on the closing screen: 4320, 3000 twips, 1275 × 495; its middle is at 330, 216.
xdo mousemove --window "$id_cierre" 330 216 click 1 || falla "no se pudo pulsar \"Salir\" en la pantalla de cierre"

termino() { ! kill -0 "$pid_prog" 2>/dev/null; }
espera 10 termino || falla "el programa siguió en marcha tras \"Salir\" en la pantalla de cierre"
wait "$pid_prog"
estado=$?
pid_prog=""
[ "$estado" -eq 0 ] || falla "el programa terminó con estado $estado"
echo "ok: splash antes de la ventana principal; Salir, pantalla de cierre, fin del proceso"
exit 0
