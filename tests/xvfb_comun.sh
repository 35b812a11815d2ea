# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The common ground of the checks that run the real program on a virtual display; each check sources it.
# Every wait has a limit, so a check fails with a "FALLO:" line instead of hanging.
# Each check sets $version, the version its program shows, before sourcing this.

# The main window's caption, and the same as an exact pattern for xdotool: a dot must match only a dot.
titulo_principal="Teselario v$version"
patron_principal="^Teselario v${version//./\\.}\$"

# A check speaks only to the display it starts, never to the desktop of the terminal it was run from: not
# its session bus, its session manager or its Wayland compositor.
unset DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER WAYLAND_DISPLAY

tmp=$(mktemp -d)
# Nor to its caller's home: what the window managers, the toolkit, the session bus and the program write
# as settings, history or caches goes to a home and a runtime folder of the check's own, gone with it, so
# neither a developer's own settings change what a check sees nor a check leaves anything of its own.
mkdir -p "$tmp/casa" && mkdir -m 700 "$tmp/run"
export HOME="$tmp/casa" XDG_RUNTIME_DIR="$tmp/run" XDG_CONFIG_HOME="$tmp/casa/.config"
export XDG_CACHE_HOME="$tmp/casa/.cache" XDG_DATA_HOME="$tmp/casa/.local/share" XDG_STATE_HOME="$tmp/casa/.local/state"
pid_xvfb=""
pid_prog=""
otros_pids="" # helpers a check starts, ended with the rest
al_terminar=() # commands run once they have all been ended, to tidy what they could not

termina() {
    for p in $pid_prog $otros_pids $pid_xvfb; do kill "$p" 2>/dev/null; done
    sleep 0.3
    for p in $pid_prog $otros_pids $pid_xvfb; do kill -9 "$p" 2>/dev/null; done
    local orden
    for orden in "${al_terminar[@]}"; do "$orden"; done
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

espera() { # SEGUNDOS ORDEN...: repeats the command until it succeeds or the time is up
    local limite=$(($(date +%s%N) + $1 * 1000000000))
    shift
    until "$@"; do
        [ "$(date +%s%N)" -lt "$limite" ] || return 1
        sleep 0.02
    done
}

xdo() { timeout 5 xdotool "$@"; }

# Each open menu is one more window of the program, which is how a check knows a menu is open.
abiertas() { xdo search --onlyvisible --pid "$pid_prog" 2>/dev/null | wc -l; }
son() { [ "$(abiertas)" -eq "$1" ]; }
# "Opciones" → "Vel. Animación" → "0 - Sin Animación", with "Juego" open over BASE windows: Right opens the
# next menu on its first item, Up wraps to its last, Right opens the submenu on its first item.
elige_sin_animacion() {
    local antes
    antes=$(visibles)
    xdo key Right || falla "no se pudo pasar al menú \"Opciones\""
    otro_menu() { [ -n "$(comm -13 <(echo "$antes") <(visibles))" ]; }
    espera 10 otro_menu || falla "→ no pasó del menú \"Juego\" al menú \"Opciones\""
    xdo key Up Right || falla "no se pudo abrir \"Vel. Animación\""
    espera 10 son $(($1 + 2)) || falla "el submenú \"Vel. Animación\" no se abrió"
    sleep 0.2
    xdo key Return || falla "no se pudo elegir \"0 - Sin Animación\""
    espera 10 son "$1" || falla "los menús siguieron abiertos tras elegir \"0 - Sin Animación\""
}

# The checks' displays come from a range of their own, :600 to :899 (TESELARIO_PANTALLAS=FIRST-LAST for
# another), away from the low numbers that a desktop, xvfb-run or a server started by hand take first.
# Numbers are tried from a random place in the range on: Xvfb stops at once on a number another server
# holds, by its lock file or by its socket (which a system in a chroot shares with the host), and the next
# is tried. Xvfb writes the number once it accepts connections. It must not start afresh when its last
# client leaves, as a server does by default: a helper run before the program would take the keyboard it
# set up with it, and the program could find no display in the instant of the restart.
arranca_xvfb() {
    local rango=${TESELARIO_PANTALLAS:-600-899} primera ultima cuantas desde i n
    [[ "$rango" =~ ^([0-9]+)-([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -le "${BASH_REMATCH[2]}" ] ||
        falla "TESELARIO_PANTALLAS=$rango no es un rango de pantallas PRIMERA-ÚLTIMA"
    primera=${BASH_REMATCH[1]} ultima=${BASH_REMATCH[2]}
    cuantas=$((ultima - primera + 1))
    desde=$((RANDOM % cuantas))
    for ((i = 0; i < cuantas; i++)); do
        n=$((primera + (desde + i) % cuantas))
        [ -e "/tmp/.X$n-lock" ] && continue
        : >"$tmp/pantalla"
        Xvfb ":$n" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$tmp/pantalla" >"$tmp/xvfb.log" 2>&1 &
        pid_xvfb=$!
        espera 15 xvfb_decidido || falla "Xvfb no arrancó en :$n: $(tail -n 5 "$tmp/xvfb.log")"
        if [ -s "$tmp/pantalla" ]; then
            export DISPLAY=":$(head -n 1 "$tmp/pantalla")"
            return 0
        fi
        wait "$pid_xvfb" 2>/dev/null
        pid_xvfb=""
    done
    falla "Xvfb no halló pantalla libre de :$primera a :$ultima: $(tail -n 5 "$tmp/xvfb.log" 2>/dev/null)"
}
xvfb_decidido() { [ -s "$tmp/pantalla" ] || ! kill -0 "$pid_xvfb" 2>/dev/null; }

# A copy of the program's folder, so a check writes no best-times file into the build: sets $carpeta and
# $copia (the program in it).
copia_programa() { # PROGRAMA
    local origen
    origen=$(dirname "$1")
    carpeta="$tmp/programa"
    mkdir -p "$carpeta"
    cp "$1" "$origen"/*.tlr "$origen"/*.wav "$carpeta"/ || falla "no se pudo copiar el programa"
    copia="$carpeta/$(basename "$1")"
}

# The program on the virtual display, at one pixel per unit, its output in $tmp/programa.log.
arranca_programa() { # PROGRAMA [VARIABLE=VALOR...]
    local prog=$1
    shift
    env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 "$@" "$prog" >"$tmp/programa.log" 2>&1 &
    pid_prog=$!
}
# The same, started in folder CARPETA with the program's own arguments, as a file manager starts it.
arranca_programa_en() { # CARPETA PROGRAMA [VARIABLE=VALOR...] -- [ARGUMENTO...]
    local donde=$1 prog=$2 entorno=()
    shift 2
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        entorno+=("$1")
        shift
    done
    shift
    (cd "$donde" && exec env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 "${entorno[@]}" \
        "$prog" "$@") >"$tmp/programa.log" 2>&1 &
    pid_prog=$!
}

# Once the program runs, only its own windows count: a window manager that draws frames in a client of its
# own (mutter's from Debian 13 on) names each frame after the window it holds.
ventana() {
    if [ -n "$pid_prog" ]; then
        xdo search --all --onlyvisible --pid "$pid_prog" --name "$1" 2>/dev/null | head -n 1
    else
        xdo search --onlyvisible --name "$1" 2>/dev/null | head -n 1
    fi
}
hay() { [ -n "$(ventana "$1")" ]; }
no_hay() { ! hay "$1"; }

# Whether the keyboard's focus is in window ID; and the window PATTERN given it, by the pointer, as a
# player's mouse gives it (WHAT names it in the failure).
enfocada() { [ "$(xdo getwindowfocus -f 2>/dev/null)" = "$1" ]; }
toma_teclas() { # PATRON QUE
    local id
    id=$(ventana "$1")
    xdo mousemove --window "$id" 20 20 || falla "no se pudo llevar el puntero a $2"
    # A window manager that gives the focus by clicks alone (xfwm4 4.20 of Debian 13) leaves it where it
    # was: the window is then activated, as a click on its frame would.
    espera 2 enfocada "$id" || { xdo windowactivate "$id" && espera 10 enfocada "$id"; } ||
        falla "$2 no tomó el foco del teclado"
}

# What the window manager lets the player do with a window, by the actions it says it allows (names after
# _NET_WM_ACTION_, one line). A window manager writes them once it has framed the window, and may write them
# again as it reads the window's other hints, so a check waits for those it expects.
acciones() { # ID
    xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | sed -n 's/.*= //p' | sed 's/_NET_WM_ACTION_//g; s/,//g'
}
permite() { # ID "ALLOWED..." "NOT ALLOWED..."
    local todas=" $(acciones "$1") " a
    for a in $2; do [[ "$todas" == *" $a "* ]] || return 1; done
    for a in $3; do [[ "$todas" == *" $a "* ]] && return 1; done
    return 0
}
comprueba_acciones() { # ID WHAT "ALLOWED..." "NOT ALLOWED..."
    espera 5 permite "$1" "$3" "$4" ||
        falla "$2: el gestor de ventanas permite «$(acciones "$1")»; debía permitir «$3» y no «$4»"
}

# The closing screen, 396 × 247, is the program's only window once the board is gone. "Salir" on it
# (4320, 3000 twips, 1275 × 495: its middle at 330, 216) ends the program, which must exit with 0.
cierre() {
    for id in $(xdo search --onlyvisible --pid "$pid_prog" 2>/dev/null); do
        xdo getwindowgeometry "$id" 2>/dev/null | grep -q "Geometry: 396x247" && { echo "$id"; return 0; }
    done
    return 1
}
hay_cierre() { [ -n "$(cierre)" ]; }
termino() { ! kill -0 "$pid_prog" 2>/dev/null; }
sale_por_la_pantalla_de_cierre() {
    espera 10 hay_cierre || falla "la pantalla de cierre (396 × 247) no apareció"
    termino && falla "el programa terminó antes de cerrar la pantalla de cierre"
    xdo mousemove --window "$(cierre)" 330 216 click 1 || falla "no se pudo pulsar \"Salir\" en la pantalla de cierre"
    espera 10 termino || falla "el programa siguió en marcha tras \"Salir\" en la pantalla de cierre"
    local estado
    wait "$pid_prog"
    estado=$?
    pid_prog=""
    [ "$estado" -eq 0 ] || falla "el programa terminó con estado $estado"
}

# The board's menu bar, as tall as the window leaves over the 361 pixels of the board below it: sets $menu.
mide_menu() { # ID
    local alto
    alto=$(xwininfo -id "$1" | awk '/Height:/ {print $2}')
    menu=$((alto - 361))
    [ "$menu" -gt 10 ] && [ "$menu" -lt 60 ] || falla "el tablero mide $alto de alto: no deja 361 bajo el menú"
}

# A menu of the board's bar opened by a click at X along it (18 "Juego", 90 "Opciones"): a popup is one more
# visible window of the program, whose id goes to $menu_abierto once it is on the screen.
visibles() { xdo search --onlyvisible --pid "$pid_prog" 2>/dev/null | sort; }
abre_menu() { # X WHAT
    local antes
    antes=$(visibles)
    # Without xdotool's pause of 100 ms after the click: what comes next waits for the menu anyway.
    xdo mousemove --window "$tablero" "$1" $((menu / 2)) click --delay 0 1 || falla "no se pudo abrir $2"
    menu_nuevo() { menu_abierto=$(comm -13 <(echo "$antes") <(visibles) | head -n 1); [ -n "$menu_abierto" ]; }
    espera 10 menu_nuevo || falla "el menú $2 no se abrió"
}
# Whether the menu last opened has gone from the screen, as it does once its item is chosen.
menu_cerrado() { ! visibles | grep -qx "$menu_abierto"; }
# "Opciones", then an item by its letter, once the menu is gone again.
elige_opcion() { # LETTER
    abre_menu 90 "\"Opciones\""
    xdo key "$1" || falla "no se pudo elegir la opción de la letra $1"
    espera 10 menu_cerrado || falla "el menú \"Opciones\" siguió abierto tras la letra $1"
}
# "Juego", then its item so many places down.
elige_juego() { # PLACES
    abre_menu 18 "\"Juego\""
    local teclas=() i
    for ((i = 0; i < $1; i++)); do teclas+=(Down); done
    xdo key "${teclas[@]}" Return || falla "no se pudo elegir el elemento $1 de \"Juego\""
    espera 10 menu_cerrado || falla "el menú \"Juego\" siguió abierto tras elegir su elemento $1"
}

# A window's outer frame, "x y ancho alto": its client area grown by the frame the window manager says it
# drew (none without one).
marco() { # ID
    local x y w h l r t b
    read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ','; echo)
    echo $((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))
}
# The frames of the board, the clock and the picture, by title; "-" for one that isn't there.
marcos() {
    local titulo id
    for titulo in "$patron_principal" '^Tiempo de juego$' '^Imagen$'; do
        id=$(ventana "$titulo")
        if [ -n "$id" ]; then echo -n "$(marco "$id") / "; else echo -n "- / "; fi
    done
}
# The frames settle once the window manager has framed the windows and the program has placed them: they
# rest for a moment.
quieto() {
    local a
    a=$(marcos)
    sleep 0.3
    [ "$a" = "$(marcos)" ]
}

# The moves the program logs (with teselario.movidas.info=true), "movida DESDE -> HASTA: …": how many so
# far, and the count and starting cell of the last one (ultima).
movidas_hechas() { grep -c "teselario.movidas: movida " "$tmp/programa.log"; }
llegan_a() { [ "$(movidas_hechas)" -ge "$1" ]; }
ultima() {
    awk '/teselario.movidas: movida / {n++; for (i = 1; i < NF; i++) if ($i == "movida") o = $(i + 1)} END {print n + 0, o}' \
        "$tmp/programa.log"
}
# The cells each logged move started from, one a line, from the MOVES_BEFORE-th move on.
origenes() { # MOVES_BEFORE
    awk -v desde="$1" '/teselario.movidas: movida / {n++; if (n > desde) for (i = 1; i < NF; i++) if ($i == "movida") print $(i + 1)}' \
        "$tmp/programa.log"
}
# The board's cells clicked in turn, the cells of ${clics[@]} (0 to 29, by rows of 6) with the blank in its
# corner, 29, in groups of GROUP clicks sent at once, 10 ms apart (xdotool's own pause is 100 ms): a click
# that comes during a move waits for it, as a player's does. A click slides the tiles between its cell and
# the blank, the nearest first, so the cells the moves must start from follow from the clicks alone. Each
# group waits for its moves to be logged, and then runs ORDEN, if given, with the number of clicks so far.
# Sets $hechas, the moves logged from MOVES_BEFORE on.
clica_celdas() { # MOVES_BEFORE GROUP [ORDEN...]
    local antes=$1 grupo=$2 k c j hueco=29 paso pasos esperados=() por_clic=()
    shift 2
    for c in "${clics[@]}"; do
        if [ $((c / 6)) -eq $((hueco / 6)) ] && [ "$c" -ne "$hueco" ]; then paso=$((c > hueco ? 1 : -1))
        elif [ $((c % 6)) -eq $((hueco % 6)) ] && [ "$c" -ne "$hueco" ]; then paso=$((c > hueco ? 6 : -6))
        else falla "la celda $c no está en la fila ni en la columna del hueco, $hueco"; fi
        while [ "$hueco" -ne "$c" ]; do hueco=$((hueco + paso)); esperados+=("$hueco"); done
        por_clic+=(${#esperados[@]})
    done
    hechas=$antes
    for ((k = 0; k < ${#clics[@]}; k += grupo)); do
        pasos=()
        for c in "${clics[@]:k:grupo}"; do
            pasos+=(mousemove --window "$tablero" $((80 * (c % 6) + 40)) $((menu + 72 * (c / 6) + 36)) click --delay 10 1)
        done
        j=$((k + ${#pasos[@]} / 9))
        xdo "${pasos[@]}" || falla "no se pudo hacer clic en las celdas $((k + 1)) a $j"
        espera 10 llegan_a $((antes + por_clic[j - 1])) ||
            falla "tras $j clics de ${#clics[@]} hubo $(($(movidas_hechas) - antes)) movidas, no ${por_clic[j - 1]}"
        hechas=$(movidas_hechas)
        [ $# -eq 0 ] || "$@" "$j"
    done
    local hechos
    hechos=$(origenes "$antes")
    [ "$hechos" = "$(printf '%s\n' "${esperados[@]}")" ] ||
        falla "los clics no movieron las fichas de su fila o columna: $(diff <(printf '%s\n' "${esperados[@]}") <(echo "$hechos") | head -n 5)"
}

# The command of a window manager, in $orden: ninguno for none (an empty command); openbox, mutter (GNOME's,
# on X11, as a GNOME-on-Wayland player's XWayland gets it too; it says in its log which window it took for a
# window of another, from Debian 13 on only with its X11 notes on) or xfwm4. Exits 77 (skipped) when it is
# not installed, before the check has started anything.
orden_gestor() { # ninguno|openbox|mutter|xfwm4
    case "$1" in
    ninguno) orden=() ;;
    openbox) orden=(openbox) ;;
    mutter) orden=(env MUTTER_DEBUG=x11 mutter --x11 --replace --sm-disable) ;;
    xfwm4) orden=(xfwm4 --replace --compositor=off) ;;
    *) falla "gestor de ventanas desconocido: $1" ;;
    esac
    [ "$1" = ninguno ] || command -v "$1" >/dev/null || { echo "sin $1: nada que comprobar"; exit 77; }
}
# That window manager on the display, once it has taken it. Each gets a session bus of the check's own, so
# that neither it nor the program starts one that outlives the check.
arranca_gestor() { # ninguno|openbox|mutter|xfwm4
    orden_gestor "$1"
    [ "$1" = ninguno ] && return 0
    if command -v dbus-launch >/dev/null; then
        eval "$(dbus-launch --sh-syntax)" && otros_pids="$otros_pids $DBUS_SESSION_BUS_PID"
    fi
    "${orden[@]}" >"$tmp/gestor.log" 2>&1 &
    otros_pids="$otros_pids $!"
    gestiona() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    espera 15 gestiona || falla "$1 no tomó la pantalla"
}
