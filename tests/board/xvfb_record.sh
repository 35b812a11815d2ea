#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The real program on a virtual display, played to the end: a seeded shuffle is undone click by click (or,
# with "flechas", with the arrow keys alone), the congratulation is answered, the name dialog takes a name
# with Spanish letters, the best-times window opens, and the picture's best-times file then holds that
# name, the game's time and its move count in slot 0. The program then closes cleanly.
#   [INSTALADO=1] bash xvfb_record.sh PROGRAMA VERSION GUIA [SEMILLA] [clics|flechas]
# VERSION is the version as the main window's caption shows it, handed in by the build; GUIA prints the
# cells to click, or the arrows to press, for a seed (guia_solucion); asigna_teclas stands beside it.
set -u

programa=${1:?"uso: $0 PROGRAMA VERSION GUIA [SEMILLA] [clics|flechas]"}
version=${2:?"uso: $0 PROGRAMA VERSION GUIA [SEMILLA] [clics|flechas]"}
guia=${3:?"uso: $0 PROGRAMA VERSION GUIA [SEMILLA] [clics|flechas]"}
semilla=${4:-42}
modo=${5:-clics}
[ -x "$programa" ] || { echo "FALLO: $programa no es un programa" >&2; exit 1; }
[ -x "$guia" ] || { echo "FALLO: $guia no es un programa" >&2; exit 1; }
teclas="$(dirname "$guia")/asigna_teclas"
[ -x "$teclas" ] || { echo "FALLO: falta $teclas" >&2; exit 1; }
case "$modo" in clics | flechas) ;; *) echo "FALLO: modo «$modo»: clics o flechas" >&2; exit 1 ;; esac

. "$(dirname "$0")/../xvfb_comun.sh"

if [ "$modo" = flechas ]; then "$guia" --flechas "$semilla"; else "$guia" "$semilla"; fi >"$tmp/clics" 2>"$tmp/guia.log" ||
    falla "la guía no dio los clics de la semilla $semilla: $(cat "$tmp/guia.log")"
mapfile -t clics <"$tmp/clics"
[ "${#clics[@]}" -gt 0 ] || falla "la guía no dio ningún clic para la semilla $semilla"
previstas=$(sed -n 's/.* \([0-9]\+\) movidas$/\1/p' "$tmp/guia.log")
[ -n "$previstas" ] || falla "la guía no dijo cuántas movidas hacen sus clics: $(cat "$tmp/guia.log")"

arranca_xvfb
# Ñ and ú get keys of their own before the program reads the keyboard: a key lent for the instant of a
# press loses the letter when the program reads the press late.
"$teclas" ntilde uacute || falla "no se pudieron dar teclas a ñ y ú"

mkdir -p "$tmp/datos"
reglas="teselario.movidas.info=true"
entorno=()
if [ -n "${INSTALADO:-}" ]; then
    # INSTALADO=1: an installed program as a player starts it, from another folder with a fresh home; its
    # data come from the installed tree, its best times go to the player's folder.
    copia=$programa
    mkdir -p "$tmp/casa" "$tmp/otra"
    cd "$tmp/otra" || falla "no se pudo entrar en $tmp/otra"
    archivo="$tmp/datos/teselario/default.tlh"
    entorno=(HOME="$tmp/casa")
else
    # The program's folder is a copy, so the best-times file lands there and not in the build; the data
    # folder is the check's own too, should the copy ever not be writable.
    copia_programa "$programa"
    archivo="$carpeta/default.tlh"
fi

# Each log line starts with the seconds since the program started: the clock's time is checked by them.
arranca_programa "$copia" TESELARIO_SEMILLA="$semilla" XDG_DATA_HOME="$tmp/datos" "${entorno[@]}" \
    QT_MESSAGE_PATTERN='%{time process} %{if-category}%{category}: %{endif}%{message}' \
    QT_LOGGING_RULES="$reglas"

if ! espera 30 hay "$patron_principal"; then
    # A message about the start-up picture comes before the board and holds it back.
    hay '^Teselario$' && falla "un aviso se mostró al arrancar, antes del tablero: la imagen inicial no se cargó"
    falla "la ventana \"$titulo_principal\" no apareció"
fi
espera 10 hay '^Tiempo de juego$' || falla "la ventana \"Tiempo de juego\" no apareció"
tablero=$(ventana "$patron_principal")
mide_menu "$tablero"

previas=0
if [ "$modo" = flechas ]; then
    # Two arrows in one breath at the designed speed: the second arrives while the first tile slides, and
    # brings the tile back. The board is again the one the guide solves. (That the second waits for the
    # first's every frame, the offscreen board test counts by the paints it sees.)
    xdo key --delay 30 Right Left || falla "no se pudo pulsar → y ←"
    espera 10 llegan_a 2 || falla "→ y ← no hicieron dos movidas: $(movidas_hechas)"
    grep -o "teselario.movidas: movida [0-9]* -> [0-9]*" "$tmp/programa.log" | sed 's/.*teselario.movidas: //' >"$tmp/dos"
    printf 'movida 28 -> 29\nmovida 29 -> 28\n' | cmp -s - "$tmp/dos" ||
        falla "→ y ← no llevaron la ficha 28 al hueco y de vuelta: $(cat "$tmp/dos")"
    previas=2
fi

# "Opciones" → "Vel. Animación" → "0 - Sin Animación", from "Juego" opened by a click on the menu bar.
base=$(abiertas)
abre_menu 18 "\"Juego\""
elige_sin_animacion "$base"

inicio=$(date +%s%N)
hechas=$previas
if [ "$modo" = flechas ]; then
    # The arrows in groups, each group sent at once: those that arrive during a move wait for it.
    for ((k = 0; k < ${#clics[@]}; k += 20)); do
        grupo=("${clics[@]:k:20}")
        xdo key --delay 15 "${grupo[@]}" || falla "no se pudieron pulsar las flechas $((k + 1)) a $((k + ${#grupo[@]}))"
        espera 10 llegan_a $((previas + k + ${#grupo[@]})) ||
            falla "tras $((k + ${#grupo[@]})) flechas de ${#clics[@]} solo hubo $(($(movidas_hechas) - previas)) movidas"
    done
    read -r hechas _ < <(ultima)
    grep -q "movida .*: 1 cuadros, contador $((previas + 1))$" "$tmp/programa.log" ||
        falla "la primera movida de la guía no fue de un solo cuadro: \"0 - Sin Animación\" no se eligió"
else
    clica_celdas 0 10
    grep -q "movida .*: 1 cuadros, contador 1$" "$tmp/programa.log" ||
        falla "la primera movida no fue de un solo cuadro: \"0 - Sin Animación\" no se eligió"
fi
segundos_clics=$((($(date +%s%N) - inicio) / 1000000000))
[ "$hechas" -eq $((previstas + previas)) ] ||
    falla "el juego hizo $hechas movidas; la guía preveía $previstas tras $previas"
contador=$(awk '/teselario.movidas: movida / {c = $NF} END {print c}' "$tmp/programa.log")
[ "$contador" = "$hechas" ] || falla "el contador dice $contador tras $hechas movidas"

# Keys go where the display's focus is, and the program moves the focus to a new window only once it has
# handled that window's mapping, which a loaded machine delays: a key sent before then goes to the board
# and is lost. So the pointer goes onto the window and the keys wait until the window has the focus.

# "Felicitaciones!! Tiempo Total: …".
espera 10 hay '^Tesselario$' ||
    falla "tras los ${#clics[@]} clics de la guía no apareció la felicitación \"Tesselario\": el tablero no quedó ordenado"
toma_teclas '^Tesselario$' "la felicitación"
xdo key Return || falla "no se pudo cerrar la felicitación"
espera 10 no_hay '^Tesselario$' || falla "Enter no cerró la felicitación"

espera 10 hay '^Nuevo R' || falla "no se pidió el nombre (\"Nuevo Récord\")"
toma_teclas '^Nuevo R' "el diálogo del nombre"
# xdotool types a capital on a key of its own without Shift: the capital goes as Shift and its key.
xdo key shift+ntilde && LC_ALL=C.UTF-8 xdo type --delay 60 'andú 7' || falla "no se pudo escribir el nombre"
sleep 0.2
xdo key Return || falla "no se pudo pulsar Enter en el diálogo del nombre"
espera 10 no_hay '^Nuevo R' || falla "Enter no cerró el diálogo del nombre"

espera 10 hay '^Mejores Tiempos$' || falla "la ventana \"Mejores Tiempos\" no apareció tras el récord"
toma_teclas '^Mejores Tiempos$' "\"Mejores Tiempos\""
xdo key Return || falla "no se pudo cerrar \"Mejores Tiempos\""
espera 10 no_hay '^Mejores Tiempos$' || falla "Enter no cerró \"Mejores Tiempos\""

# The file: ten 33-byte records; slot 0 the new one, the nine defaults below it.
[ -f "$archivo" ] || falla "no se escribió $archivo"
tamano=$(stat -c %s "$archivo")
[ "$tamano" -eq 330 ] || falla "el archivo de mejores tiempos mide $tamano bytes, no 330"
campo() { tail -c +$(($1 + 1)) "$archivo" | head -c "$2"; } # DESDE LARGO
# The name in Windows-1252: Ñ is 0xD1, ú is 0xFA; filled out to 20 with spaces.
printf '\xd1and\xfa 7%13s' '' | cmp -s - <(campo 0 20) ||
    falla "el nombre guardado es «$(campo 0 20 | od -An -c | tr -s ' ')», no «Ñandú 7» en Windows-1252"
tiempo=$(campo 20 8)
[[ "$tiempo" =~ ^([0-9]):([0-5][0-9]):([0-5][0-9])\ $ ]] || falla "el tiempo guardado «$tiempo» no tiene la forma h:nn:ss"
guardados=$((10#${BASH_REMATCH[1]} * 3600 + 10#${BASH_REMATCH[2]} * 60 + 10#${BASH_REMATCH[3]}))
# The clock runs from the first move to the last; a tick lost or gained at either end is allowed.
read -r desde hasta < <(awk '/teselario.movidas: reloj en marcha/ && d == "" {d = $1}
    /teselario.movidas: movida / {h = $1} END {print d, h}' "$tmp/programa.log")
jugados=$(awk -v d="$desde" -v h="$hasta" 'BEGIN {printf "%d", h - d}')
[ "$guardados" -ge $((jugados - 2)) ] && [ "$guardados" -le $((jugados + 2)) ] ||
    falla "el tiempo guardado «$tiempo» no es el del juego: del primer movimiento al último pasaron $jugados s"
[ "$(campo 28 5)" = "$(printf '%5s' "$hechas")" ] || falla "las movidas guardadas «$(campo 28 5)» no son $hechas"
defecto=$(printf '%-20s%-8s%5s' Desconocido 9:59:59 '')
for i in 1 2 3 4 5 6 7 8 9; do
    [ "$(campo $((33 * i)) 33)" = "$defecto" ] || falla "el puesto $i no tiene el registro por defecto: «$(campo $((33 * i)) 33)»"
done

# "Juego", then its last item, "Salir"; then "Salir" of the closing screen.
abre_menu 18 "\"Juego\""
xdo key Up Return || falla "no se pudo elegir \"Salir\""
espera 10 no_hay "$patron_principal" || falla "\"Salir\" no cerró el tablero"
sale_por_la_pantalla_de_cierre
echo "ok: semilla $semilla resuelta en ${#clics[@]} clics y $hechas movidas (${segundos_clics} s);" \
    "récord «Ñandú 7», ${tiempo% }, $hechas movidas en el puesto 0; cierre limpio"
