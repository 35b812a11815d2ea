#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The real program on a Wayland desktop with no X server, where the compositor places every window: GNOME's
# mutter or KDE's KWin nested in a virtual display. The clock window as the game starts (one start), the
# clock and the picture window once shown from the menus by the keys (F10, from the board or from the
# clock), and both once the board is minimised by Esc and brought back, land off the board. Under mutter
# the screen tells it: the board's client area (its menu bar and its cells) looks the same as with the
# board alone, and at the start and once back the companions are seen whole beside it, neither under the
# board nor under the other. KWin draws nothing on a nested display, so there a script KWin runs says
# where each window's frame is, and no two may overlap. Exits 77 (skipped) when the compositor, Qt's
# Wayland plugin or ImageMagick is missing.
#   bash xvfb_wayland_companeros.sh PROGRAMA VERSION [mutter|kwin]
set -u

uso="uso: $0 PROGRAMA VERSION [mutter|kwin]"
programa=${1:?$uso}
version=${2:?$uso}
gestor=${3:-mutter}
[ -x "$programa" ] || { echo "FALLO: $programa no es un programa" >&2; exit 1; }
salta() { echo "sin $1: nada que comprobar"; exit 77; }
case $gestor in
mutter) command -v mutter >/dev/null || salta mutter ;;
kwin) command -v kwin_wayland >/dev/null || salta kwin_wayland
    command -v dbus-send >/dev/null || salta dbus-send
    # Its scripts name the windows as the check does from KWin 6 on. Asked with no display to reach: even
    # for its version KWin looks for a session bus, and on an X display with none it starts one, which
    # outlives the check.
    version_kwin=$(env -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS kwin_wayland --version 2>/dev/null |
        sed -n 's/^kwin \([0-9.]\+\).*/\1/p')
    [ "${version_kwin%%.*}" -ge 6 ] 2>/dev/null || salta "KWin 6 (hay KWin ${version_kwin:-de versión desconocida})" ;;
*) echo "$uso" >&2; exit 2 ;;
esac
command -v dbus-launch >/dev/null || salta dbus-launch
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 || salta "el complemento Wayland de Qt"
if [ "$gestor" = mutter ]; then
    for falta in import compare convert; do command -v "$falta" >/dev/null || salta "$falta (ImageMagick)"; done
fi

. "$(dirname "$0")/../xvfb_comun.sh"
arranca_xvfb
copia_programa "$programa"

export XDG_RUNTIME_DIR="$tmp/ejecucion" XDG_SESSION_TYPE=wayland
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Where a new window goes is the player's choice on both desktops, and by default mutter 48 and KWin 6.3
# put it in the middle of the screen, over the board, whatever the game says (mutter's center-new-windows,
# off on mutter 43; KWin's placement policy). The check places windows as a player who turned that off
# gets them: mutter where a window covers none, KWin with the least overlap ("Smart").
mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
printf '[org/gnome/mutter]\ncenter-new-windows=false\n' >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
printf '[Windows]\nPlacement=Smart\n' >"$XDG_CONFIG_HOME/kwinrc"
export GSETTINGS_BACKEND=keyfile
eval "$(dbus-launch --sh-syntax)" || salta "un bus de sesión"
otros_pids="$DBUS_SESSION_BUS_PID"
pantalla=$DISPLAY
export WAYLAND_DISPLAY="teselario-$$"
titulado() { grep -q "set_title(\"$1\")" "$tmp/programa.log"; }
# The game on the nested desktop, as it comes with its clock.
empieza() {
    unset DISPLAY
    env QT_QPA_PLATFORM=wayland QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 WAYLAND_DEBUG=1 \
        "$copia" >"$tmp/programa.log" 2>&1 &
    pid_prog=$!
    export DISPLAY=$pantalla
    espera 30 titulado "$titulo_principal" || falla "el tablero no se abrió como ventana Wayland"
    espera 10 titulado "Tiempo de juego" || falla "la ventana \"Tiempo de juego\" no se abrió"
}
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

if [ "$gestor" = kwin ]; then
    kwin_wayland --x11-display "$pantalla" --width 1024 --height 768 --socket "$WAYLAND_DISPLAY" \
        >"$tmp/kwin.log" 2>&1 &
    otros_pids="$! $otros_pids"
    espera 20 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ||
        { tail -n 20 "$tmp/kwin.log" >&2; falla "KWin no arrancó"; }
    # KWin's nested window takes the keys while the pointer is on it.
    xdo mousemove 512 384 || falla "no se pudo llevar el puntero a KWin"
    # A script run by KWin prints each normal window as "TITLE|X|Y|WIDTH|HEIGHT|MINIMISED" (its frame), on
    # one line tagged with the request's number: $marcos holds the last answer, a window to a line.
    pedidos=0
    kwin_ejecuta() { # JAVASCRIPT
        pedidos=$((pedidos + 1))
        printf '%s\n' "$1" >"$tmp/guion$pedidos.js"
        local id
        id=$(timeout 5 dbus-send --session --dest=org.kde.KWin --print-reply=literal /Scripting \
            org.kde.kwin.Scripting.loadScript string:"$tmp/guion$pedidos.js" string:"teselario$pedidos") ||
            return 1
        timeout 5 dbus-send --session --dest=org.kde.KWin --print-reply /Scripting/Script"${id##* }" \
            org.kde.kwin.Script.run >/dev/null
    }
    respondido() {
        marcos=$(grep -a "TESELARIO $pedidos " "$tmp/kwin.log" | sed 's/.*TESELARIO [0-9]* //' | tr ';' '\n')
        [ -n "$marcos" ]
    }
    mide() { # QUE
        kwin_ejecuta 'const v = [];
            for (const w of workspace.windowList()) if (w.normalWindow) { const g = w.frameGeometry;
                v.push([w.caption, Math.round(g.x), Math.round(g.y), Math.round(g.width), Math.round(g.height),
                        w.minimized].join("|")); }
            print("TESELARIO '"$((pedidos + 1))"' " + v.join(";"));' || falla "KWin no ejecutó su guion $1"
        espera 5 respondido || falla "KWin no dijo dónde estaban las ventanas $1: $(tail -n 5 "$tmp/kwin.log")"
    }
    marco() { grep "^$1|" <<<"$marcos" | cut -d'|' -f2-5 | tr '|' ' '; }
    esta() { [ -n "$(marco "$1")" ]; }
    separadas() { # A B: the frames of windows A and B do not overlap
        local ax ay aw ah bx by bw bh
        read -r ax ay aw ah < <(marco "$1")
        read -r bx by bw bh < <(marco "$2")
        [ $((ax + aw)) -le "$bx" ] || [ $((bx + bw)) -le "$ax" ] ||
            [ $((ay + ah)) -le "$by" ] || [ $((by + bh)) -le "$ay" ]
    }
    # Waits until KWin lists the windows named, then fails if any lies on the board or on another.
    fuera_del_tablero() { # QUE VENTANA...
        local que=$1 v otra
        shift
        hay_todas() { mide "$que" && for v in "$titulo_principal" "$@"; do esta "$v" || return 1; done; }
        espera 10 hay_todas "$@" || falla "KWin no mostraba $que: $marcos"
        for v in "$@"; do
            separadas "$v" "$titulo_principal" ||
                falla "$que, \"$v\" ($(marco "$v")) tapaba el tablero ($(marco "$titulo_principal"))"
            for otra in "$@"; do
                [ "$otra" = "$v" ] || separadas "$v" "$otra" ||
                    falla "$que, \"$v\" ($(marco "$v")) y \"$otra\" ($(marco "$otra")) se tapaban"
            done
        done
    }
    empieza
    fuera_del_tablero "al empezar" "Tiempo de juego"
    opcion "\"&Tiempo\""
    sin_reloj() { mide "sin el reloj" && ! esta "Tiempo de juego"; }
    espera 10 sin_reloj || falla "el reloj no se cerró: $marcos"
    opcion "\"&Tiempo\""
    fuera_del_tablero "con el reloj de vuelta" "Tiempo de juego"
    opcion "\"&Imagen\"" Down
    fuera_del_tablero "con la imagen" "Tiempo de juego" "Imagen"
    # Esc minimises the board and takes its companions off the screen; a task bar brings it back, and them.
    xdo key Escape || falla "no se pudo pulsar Esc"
    minimizado() {
        mide "tras Esc" && [ "$(grep "^$titulo_principal|" <<<"$marcos" | cut -d'|' -f6)" = true ] &&
            ! esta "Tiempo de juego" && ! esta "Imagen"
    }
    espera 10 minimizado || falla "Esc no minimizó el tablero con sus compañeras: $marcos"
    kwin_ejecuta 'for (const w of workspace.windowList()) if (w.caption == "'"$titulo_principal"'") {
        w.minimized = false; workspace.activeWindow = w; }' || falla "KWin no devolvió el tablero"
    fuera_del_tablero "de vuelta tras Esc" "Tiempo de juego" "Imagen"
    echo "ok: en Wayland solo, bajo KWin $version_kwin, el reloj y la imagen quedan fuera del tablero," \
        "también de vuelta tras Esc"
    exit 0
fi

version_mutter=$(mutter --version 2>/dev/null | sed -n 's/^mutter \([0-9]\+\).*/\1/p' | head -n 1)
MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 mutter --nested --wayland --no-x11 --wayland-display "$WAYLAND_DISPLAY" \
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
# Out of the board's frame, what the picture NOMBRE shows more than the board alone is the companions
# named, each seen whole: none lies under the board or under another. Each is given by the height of its
# client area; all are as wide as the clock, and framed as the board is.
enteros() { # QUE NOMBRE QUIEN ALTO...
    local que=$1 foto=$2 quien=$3 f visto debe=0 alto
    shift 3
    for alto in "$@"; do debe=$((debe + (147 + 2 * borde) * (alto + arriba + borde))); done
    for f in "$foto" tablero; do
        convert "$tmp/$f.png" -fill black -draw "rectangle $fx,$fy $((fx + fw - 1)),$((fy + fh - 1))" \
            "$tmp/fuera-$f.png"
    done
    visto=$(distintos "fuera-$foto" fuera-tablero)
    [ "$visto" -ge $((debe * 9 / 10)) ] ||
        falla "$que, fuera del tablero se veían $visto puntos de $quien, no los $debe de sus marcos"
}
# The pointer waits in the screen's far corner, where it is drawn over no window.
xdo mousemove 1023 767 || falla "no se pudo llevar el puntero a la esquina"
asienta fondo "antes del juego"

# The game started with its clock; then the clock hidden, the board alone: what differs from the empty
# desktop is the board's frame. Its client area ($cliente) is the frame less the title bar the toolkit
# draws on top and the thin edges around; the clock's frame has the same edges. At the start, the board's
# client area is as with the board alone, and out of the board's frame the clock is seen whole: not lying
# on the board, nor under it.
empieza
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
[ "$borde" -ge 0 ] && [ "$arriba" -ge 0 ] ||
    falla "el marco del tablero mide $fw × $fh: no cabe un tablero de 481 × 379"
cliente="481x379+$((fx + borde))+$((fy + arriba))"
tapado=$(distintos inicio tablero "$cliente")
[ "$tapado" = 0 ] || falla "al empezar el reloj tapaba el tablero ($cliente): $tapado puntos"
enteros "al empezar" inicio "el reloj" 72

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

# Esc minimises the board and takes its companions off the screen; mutter's window switching (Alt+Tab)
# brings it back, as a dock would, and both come with it, together in the same instant.
xdo key Escape || falla "no se pudo pulsar Esc"
asienta minimizado "con el tablero minimizado"
[ "$(distintos fondo minimizado)" = 0 ] || falla "Esc no se llevó de la pantalla el tablero con sus compañeras"
xdo key alt+Tab || falla "no se pudo pulsar Alt+Tab"
asienta devuelto "con el tablero de vuelta"
[ "$(distintos tablero devuelto "$cliente")" = 0 ] ||
    falla "de vuelta tras Esc, la imagen o el reloj cayeron sobre el tablero ($cliente):" \
        "$(distintos tablero devuelto "$cliente") puntos"
enteros "de vuelta tras Esc" devuelto "el reloj y la imagen" 72 110
echo "ok: en Wayland solo, bajo mutter $version_mutter, el reloj y la imagen quedan fuera del tablero ($cliente)," \
    "también de vuelta tras Esc"
