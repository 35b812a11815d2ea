#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The real program on a Wayland desktop: GNOME's compositor, mutter, nested in a virtual display, with a
# session bus and a runtime folder of the check's own.
#   xwayland: with no platform chosen the game runs through XWayland, and its windows stand as under X
#             (the board's frame at 3, 41, the clock's just right of it with its top level, the picture's
#             just below the clock's); its X11 class is the menu entry's StartupWMClass. A platform the
#             player chose wins: with QT_QPA_PLATFORM=wayland it is a Wayland client, named by the
#             desktop id.
#   solo:     no X server at all: the game starts as a Wayland client, named by the desktop id, with no
#             warning that it found no X server; an arrow key moves a tile, Esc stops the clock and hides
#             the clock window, the board brought back brings them back, and the board closed and the
#             closing screen's "Salir" end the program cleanly.
# Exits 77 (skipped) when mutter, XWayland, Qt's Wayland plugin or the accessibility bus is missing.
#   bash xvfb_wayland.sh PROGRAMA VERSION ENTRADA_DE_MENU ID_ESCRITORIO xwayland|solo
set -u

uso="uso: $0 PROGRAMA VERSION ENTRADA_DE_MENU ID_ESCRITORIO xwayland|solo"
programa=${1:?$uso}
version=${2:?$uso}
entrada=${3:?$uso}
id_escritorio=${4:?$uso}
modo=${5:?$uso}
[ -x "$programa" ] || { echo "FALLO: $programa no es un programa" >&2; exit 1; }
salta() { echo "sin $1: nada que comprobar"; exit 77; }
command -v mutter >/dev/null || salta mutter
[ "$modo" = solo ] || command -v Xwayland >/dev/null || salta Xwayland
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 || salta "el complemento Wayland de Qt"
for falta in dbus-launch /usr/libexec/at-spi-bus-launcher; do command -v "$falta" >/dev/null || salta "$falta"; done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || salta pyatspi

. "$(dirname "$0")/../xvfb_comun.sh"
arranca_xvfb
copia_programa "$programa"
pantalla_anfitrion=$DISPLAY

# What a Wayland session gives its programs, private to the check; mutter keeps its settings in memory.
export XDG_RUNTIME_DIR="$tmp/ejecucion" XDG_SESSION_TYPE=wayland GSETTINGS_BACKEND=memory
mkdir -m 700 "$XDG_RUNTIME_DIR"
eval "$(dbus-launch --sh-syntax)" || salta "un bus de sesión"
otros_pids="$DBUS_SESSION_BUS_PID"
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 ||
    salta "el bus de accesibilidad"

# The compositor fills the virtual screen. The command it starts with its session's DISPLAY (XWayland's)
# and XAUTHORITY writes them down and waits; mutter runs while it does.
sin_x11=()
[ "$modo" = solo ] && sin_x11=(--no-x11)
# mutter numbers its XWayland from :0 up, where a desktop's own displays are, unless it is told it runs a
# login screen (RUNNING_UNDER_GDM, which only mutter and what it starts see): then from :1024 up.
RUNNING_UNDER_GDM=1 MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 mutter --nested --wayland "${sin_x11[@]}" --wayland-display "teselario-$$" \
    -- bash -c 'echo "$$ ${DISPLAY:-} ${XAUTHORITY:-}" >"$0/sesion.tmp" && mv "$0/sesion.tmp" "$0/sesion" && exec sleep 600' \
    "$tmp" >"$tmp/mutter.log" 2>&1 &
pid_mutter=$!
otros_pids="$pid_mutter $otros_pids"
# A mutter ended before it tidies up leaves its XWayland's displays taken in /tmp: the lock files that
# name it, and their sockets.
suelta_pantallas() {
    local cerrojo n
    for cerrojo in /tmp/.X*-lock; do
        [ "$(tr -d ' \n' <"$cerrojo" 2>/dev/null)" = "$pid_mutter" ] || continue
        n=${cerrojo#/tmp/.X}
        rm -f "$cerrojo" "/tmp/.X11-unix/X${n%-lock}"
    done
}
al_terminar+=(suelta_pantallas)
espera 20 test -s "$tmp/sesion" || { tail -n 20 "$tmp/mutter.log" >&2; falla "mutter no arrancó"; }
read -r pid_sesion pantalla_x autoridad_x <"$tmp/sesion"
otros_pids="$pid_sesion $otros_pids"
export WAYLAND_DISPLAY="teselario-$$"
# The program as a player starts it on this desktop: no platform chosen, one pixel per unit.
juega() { # [VARIABLE=VALOR...]
    env -u QT_QPA_PLATFORM QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 "$@" "$copia" >"$tmp/programa.log" 2>&1 &
    pid_prog=$!
}

if [ "$modo" = xwayland ]; then
    [ -n "$pantalla_x" ] || falla "mutter no dio pantalla X (XWayland)"
    numero=${pantalla_x#:}
    [ "${numero%%.*}" -ge 1024 ] 2>/dev/null || falla "XWayland tomó la pantalla $pantalla_x, entre las de un escritorio"
    export DISPLAY=$pantalla_x XAUTHORITY=$autoridad_x
    juega
    espera 30 hay "$patron_principal" || falla "la ventana \"$titulo_principal\" no apareció en XWayland"
    espera 10 hay '^Tiempo de juego$' || falla "la ventana \"Tiempo de juego\" no apareció en XWayland"
    tablero=$(ventana "$patron_principal")

    clase=$(xprop -id "$tablero" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
    buscada=$(sed -n 's/^StartupWMClass=//p' "$entrada")
    [ -n "$clase" ] && [ "$clase" = "$buscada" ] ||
        falla "la clase X11 del tablero es «$clase», y la entrada del menú espera «$buscada»"

    espera 10 quieto || falla "las ventanas no dejaron de moverse"
    read -r tx ty tw th < <(marco "$tablero")
    [ "$tx $ty" = "3 41" ] || falla "el marco del tablero está en $tx, $ty, no en 3, 41"
    mide_menu "$tablero"
    # "Opciones", then "&Imagen" by its letter.
    xdo windowactivate --sync "$tablero" || falla "no se pudo activar el tablero"
    elige_opcion i
    espera 10 hay '^Imagen$' || falla "la ventana \"Imagen\" no apareció"
    espera 10 quieto || falla "las ventanas no dejaron de moverse"
    read -r rx ry rw rh < <(marco "$(ventana '^Tiempo de juego$')")
    read -r ix iy iw ih < <(marco "$(ventana '^Imagen$')")
    [ "$rx $ry" = "$((tx + tw)) $ty" ] ||
        falla "el marco del reloj está en $rx, $ry; debía estar junto al tablero ($tx, $ty, $tw × $th): $((tx + tw)), $ty"
    [ "$ix $iy" = "$rx $((ry + rh))" ] ||
        falla "el marco de la imagen está en $ix, $iy; debía estar bajo el reloj ($rx, $ry, $rw × $rh): $rx, $((ry + rh))"
    kill "$pid_prog"
    wait "$pid_prog" 2>/dev/null

    # The player's own choice, on the same desktop: a Wayland client, never an X window.
    juega QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1
    titulado() { grep -q "set_title(\"$titulo_principal\")" "$tmp/programa.log"; }
    espera 30 titulado || falla "con QT_QPA_PLATFORM=wayland el tablero no se abrió como ventana Wayland"
    grep -q "set_app_id(\"$id_escritorio\")" "$tmp/programa.log" ||
        falla "la ventana Wayland no se nombra con el id de escritorio «$id_escritorio»"
    hay "$patron_principal" && falla "con QT_QPA_PLATFORM=wayland el tablero se abrió en X11"
    echo "ok (xwayland): sin plataforma elegida el juego va por XWayland y sus marcos están en su lugar; la clase X11 es la de la entrada del menú; QT_QPA_PLATFORM=wayland se respeta, con el id de escritorio"
    exit 0
fi

# Wayland alone: the keys go to the nested compositor's window on the virtual display, and from there to
# the window that has the keyboard; what the program does is read on the accessibility bus.
unset DISPLAY
juega QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 WAYLAND_DEBUG=1
espera 30 grep -q "set_title(\"$titulo_principal\")" "$tmp/programa.log" ||
    falla "el tablero no se abrió como ventana Wayland"
grep -q "set_app_id(\"$id_escritorio\")" "$tmp/programa.log" ||
    falla "la ventana Wayland no se nombra con el id de escritorio «$id_escritorio»"
timeout 90 /usr/bin/python3 "$(dirname "$0")/atspi_wayland.py" "$pid_prog" "$titulo_principal" "$pantalla_anfitrion" \
    >"$tmp/atspi.log" 2>&1
estado=$?
cat "$tmp/atspi.log"
[ "$estado" -eq 0 ] || falla "el juego en Wayland no hizo lo esperado (estado $estado)"
grep -q 'qt.qpa.xcb' "$tmp/programa.log" && falla "sin servidor X el programa avisó que no lo encontró"
grep -q 'set_minimized()' "$tmp/programa.log" || falla "Esc no pidió al compositor que minimizara el tablero"
espera 10 termino || falla "el programa siguió en marcha tras \"Salir\" en la pantalla de cierre"
wait "$pid_prog"
estado=$?
pid_prog=""
[ "$estado" -eq 0 ] || falla "el programa terminó con estado $estado"
echo "ok (solo Wayland): arranca, una flecha mueve una ficha, Esc para el reloj y lo oculta, vuelve con el tablero, y sale limpio"
