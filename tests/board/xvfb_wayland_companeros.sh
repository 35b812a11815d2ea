#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The real program on a Wayland desktop with no X server, where the compositor places every window: GNOME's
# mutter nested in a virtual display. The clock window as the game starts, and again and with the picture
# window once shown from the menus by the keys (F10, from the board or from the clock), land off the board:
# the board's client area (its menu bar and its cells) looks the same on the screen as with the board
# alone. Exits 77 (skipped) when mutter, Qt's Wayland
# plugin or ImageMagick is missing.
#   bash xvfb_wayland_companeros.sh PROGRAMA VERSION
set -u

uso="uso: $0 PROGRAMA VERSION"
programa=${1:?$uso}
version=${2:?$uso}
[ -x "$programa" ] || { echo "FALLO: $programa no es un programa" >&2; exit 1; }
salta() { echo "sin $1: nada que comprobar"; exit 77; }
command -v mutter >/dev/null || salta mutter
command -v dbus-launch >/dev/null || salta dbus-launch
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 || salta "el complemento Wayland de Qt"
for falta in import compare convert; do command -v "$falta" >/dev/null || salta "$falta (ImageMagick)"; done

# mutter 43 (Debian 12) places a window with no parent where it overlaps none, and one with a parent over
# its parent; mutter 48 (Debian 13) puts every new window in the middle of the screen, over the board
# whatever the game tells it, and only what it does is told.
version_mutter=$(mutter --version 2>/dev/null | sed -n 's/^mutter \([0-9]\+\).*/\1/p' | head -n 1)
[ -n "$version_mutter" ] || salta "la versión de mutter"

. "$(dirname "$0")/../xvfb_comun.sh"
arranca_xvfb
copia_programa "$programa"

export XDG_RUNTIME_DIR="$tmp/ejecucion" XDG_SESSION_TYPE=wayland GSETTINGS_BACKEND=memory
mkdir -m 700 "$XDG_RUNTIME_DIR"
eval "$(dbus-launch --sh-syntax)" || salta "un bus de sesión"
otros_pids="$DBUS_SESSION_BUS_PID"
MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 mutter --nested --wayland --no-x11 --wayland-display "teselario-$$" \
    -- bash -c 'echo "$$" >"$0/sesion.tmp" && mv "$0/sesion.tmp" "$0/sesion" && exec sleep 600' "$tmp" \
    >"$tmp/mutter.log" 2>&1 &
otros_pids="$! $otros_pids"
espera 20 test -s "$tmp/sesion" || { tail -n 20 "$tmp/mutter.log" >&2; falla "mutter no arrancó"; }
otros_pids="$(cat "$tmp/sesion") $otros_pids"

# The screen as the player sees it: the nested compositor's output on the virtual display. It has
# settled when two pictures a moment apart are the same.
n=0
foto() { # NOMBRE
    import -window root "$tmp/$1.png" 2>/dev/null
}
distintos() { # A B [GEOMETRIA]: how many pixels differ, within the part GEOMETRIA (WxH+X+Y) if given
    local a="$tmp/$1.png" b="$tmp/$2.png"
    if [ -n "${3:-}" ]; then
        convert "$a" -crop "$3" +repage "$tmp/r1.png" && convert "$b" -crop "$3" +repage "$tmp/r2.png" || return 1
        a="$tmp/r1.png" b="$tmp/r2.png"
    fi
    # The compositor's background is dithered afresh as it is drawn: near colours count as the same.
    compare -fuzz 8% -metric AE "$a" "$b" null: 2>&1 | cut -d' ' -f1
}
quieta() {
    n=$((n + 1))
    foto "q$n"
    sleep 0.3
    foto "q${n}b"
    [ "$(distintos "q$n" "q${n}b")" = 0 ] && cp "$tmp/q${n}b.png" "$tmp/quieta.png"
}
asienta() { # NOMBRE QUE
    espera 15 quieta || falla "la pantalla no se quedó quieta $2"
    cp "$tmp/quieta.png" "$tmp/$1.png"
}
# The pointer waits in the screen's far corner, where it is drawn over no window.
xdo mousemove 1023 767 || falla "no se pudo llevar el puntero a la esquina"
asienta fondo "antes del juego"

export WAYLAND_DISPLAY="teselario-$$"
pantalla=$DISPLAY
titulado() { grep -q "set_title(\"$1\")" "$tmp/programa.log"; }
# "Opciones" by the keys: F10 opens "Juego", Right goes on to "Opciones" on its first item, "&Tiempo".
opcion() { # QUE TECLAS...
    local que=$1
    shift
    xdo key F10 || falla "no se pudo pulsar F10"
    sleep 0.4
    xdo key Right || falla "no se pudo pasar a \"Opciones\""
    sleep 0.4
    xdo key "$@" Return || falla "no se pudo elegir $que"
}
# The game started, as it comes with its clock; then the clock hidden, the board alone: what differs from
# the empty desktop is the board's frame. Its client area ($cliente) is the frame less the title bar the
# toolkit draws on top and the thin edges around. Fails when the clock lay on the board at the start.
empieza() {
    unset DISPLAY
    env QT_QPA_PLATFORM=wayland QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 WAYLAND_DEBUG=1 \
        "$copia" >"$tmp/programa.log" 2>&1 &
    pid_prog=$!
    export DISPLAY=$pantalla
    espera 30 titulado "$titulo_principal" || falla "el tablero no se abrió como ventana Wayland"
    espera 10 titulado "Tiempo de juego" || falla "la ventana \"Tiempo de juego\" no se abrió"
    asienta inicio "con el tablero y el reloj"
    opcion "\"&Tiempo\""
    asienta tablero "con el tablero solo"
    read -r fw fh fx fy < <(compare -fuzz 8% "$tmp/fondo.png" "$tmp/tablero.png" -compose src -highlight-color white \
        -lowlight-color black "$tmp/dif.png" 2>/dev/null
        convert "$tmp/dif.png" -bordercolor black -border 1 -trim -format '%w %h %X %Y' info:)
    [ -n "${fy:-}" ] || falla "no se halló el tablero en la pantalla"
    fx=$((${fx#+} - 1)) fy=$((${fy#+} - 1))
    borde=$(((fw - 481) / 2))
    arriba=$((fh - 379 - borde))
    [ "$borde" -ge 0 ] && [ "$arriba" -ge 0 ] || falla "el marco del tablero mide $fw × $fh: no cabe un tablero de 481 × 379"
    cliente="481x379+$((fx + borde))+$((fy + arriba))"
    if [ "$version_mutter" -ge 48 ]; then
        echo "mutter $version_mutter pone el reloj sobre el tablero ($cliente): $(distintos inicio tablero "$cliente") puntos;" \
            "centra cada ventana nueva, diga lo que diga el juego: nada que comprobar"
        exit 77
    fi
    tapado=$(distintos inicio tablero "$cliente")
    [ "$tapado" = 0 ]
}
# mutter 43 still places a clock that comes in the same instant as the board as if the board were not
# there at some starts (two in five here); with a parent it lies over the board at every start. So one
# start in three must keep it off the board.
for intento in 1 2 3; do
    empieza && break
    echo "intento $intento: al empezar el reloj tapaba el tablero ($cliente): $tapado puntos"
    [ "$intento" -lt 3 ] || falla "al empezar el reloj tapaba el tablero en los tres intentos"
    kill "$pid_prog"
    wait "$pid_prog" 2>/dev/null
    espera 10 quieta || falla "la pantalla no se quedó quieta tras cerrar el juego"
done

opcion "\"&Tiempo\""
asienta reloj "con el reloj de vuelta"
[ "$(distintos tablero reloj)" != 0 ] || falla "el reloj no volvió a la pantalla"
[ "$(distintos tablero reloj "$cliente")" = 0 ] ||
    falla "el reloj cayó sobre el tablero ($cliente): $(distintos tablero reloj "$cliente") puntos"

opcion "\"&Imagen\"" Down
espera 10 titulado "Imagen" || falla "la ventana \"Imagen\" no se abrió"
asienta imagen "con la imagen"
[ "$(distintos tablero imagen "$cliente")" = 0 ] ||
    falla "la imagen o el reloj cayeron sobre el tablero ($cliente): $(distintos tablero imagen "$cliente") puntos"
echo "ok: en Wayland solo, el reloj y la imagen quedan fuera del tablero ($cliente)"
