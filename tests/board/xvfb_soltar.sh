#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The real program on a virtual display, given files dragged and dropped through XDND as a file manager
# drops them: a picture dropped on the board, and one on the picture window, each starts a new game on
# its own table; the pointer refuses two files, a remote URL, a folder and a move before anything is
# dropped; a file that is no picture is taken and a message says why it can't be played; and while the
# chooser is open the board takes no drop.
#   bash xvfb_soltar.sh PROGRAMA VERSION ARRASTRADOR
# ARRASTRADOR is arrastra_archivo, built beside the tests.
set -u

programa=${1:?"uso: $0 PROGRAMA VERSION ARRASTRADOR"}
version=${2:?"uso: $0 PROGRAMA VERSION ARRASTRADOR"}
arrastrador=${3:?"uso: $0 PROGRAMA VERSION ARRASTRADOR"}
[ -x "$programa" ] || { echo "FALLO: $programa no es un programa" >&2; exit 1; }

. "$(dirname "$0")/../xvfb_comun.sh"
arranca_xvfb
copia_programa "$programa"
fotos="$tmp/Mis fotos"
mkdir -p "$fotos"
# The game's own picture under other names: it is read by its content, whatever its name says.
cp "$carpeta/default.tlr" "$fotos/Gato.casa.png" && cp "$carpeta/default.tlr" "$fotos/Perro.jpg" || falla "no se pudieron copiar las imágenes de prueba"
echo "hola" >"$fotos/notas.txt"
uri() { python3 -c 'import pathlib, sys; print(pathlib.Path(sys.argv[1]).as_uri())' "$1"; }

arranca_programa "$copia" TESELARIO_SIN_SONIDO=1 QT_LOGGING_RULES="teselario.movidas.info=true;teselario.imagen.info=true"
espera 30 hay "$patron_principal" || falla "la ventana \"$titulo_principal\" no apareció"
tablero=$(ventana "$patron_principal")
mide_menu "$tablero"

elegidas() { grep -c "imagen elegida: " "$tmp/programa.log"; }
eligio() { grep -q "imagen elegida: $1\$" "$tmp/programa.log"; }
# Drags onto window ID at X Y; sets $respuesta to what the pointer said (and "soltado" once dropped).
arrastra() { # ID X Y [--mueve] URI...
    local id=$1 x=$2 y=$3 opcion=()
    shift 3
    if [ "$1" = --mueve ]; then opcion=(--mueve); shift; fi
    respuesta=$(timeout 30 "$arrastrador" "${opcion[@]}" "$id" "$x" "$y" "$@" 2>"$tmp/arrastre.log" | tr '\n' ' ') ||
        falla "el arrastre no terminó: $(cat "$tmp/arrastre.log")"
}
rechaza() { # WHAT ID X Y [--mueve] URI...
    local que=$1
    shift
    arrastra "$@"
    [ "$respuesta" = "rechazado " ] || falla "$que: el puntero no lo rechazó: $respuesta"
}

antes=$(elegidas)
arrastra "$tablero" 100 $((menu + 100)) "$(uri "$fotos/Gato.casa.png")"
[ "$respuesta" = "tomado XdndActionCopy soltado " ] || falla "una imagen soltada sobre el tablero: $respuesta"
espera 10 eligio Gato || falla "la imagen soltada sobre el tablero no se jugó con su tabla «Gato»"

rechaza "dos archivos" "$tablero" 100 $((menu + 100)) "$(uri "$fotos/Perro.jpg")" "$(uri "$fotos/Gato.casa.png")"
rechaza "un URL remoto" "$tablero" 100 $((menu + 100)) "https://example.org/Perro.jpg"
rechaza "una carpeta" "$tablero" 100 $((menu + 100)) "$(uri "$fotos")"
rechaza "mover el archivo" "$tablero" 100 $((menu + 100)) --mueve "$(uri "$fotos/Perro.jpg")"
[ "$(elegidas)" -eq $((antes + 1)) ] || falla "un arrastre rechazado cambió la imagen"

# A file that is no picture is taken; the chooser's message says why, and the game goes on.
arrastra "$tablero" 200 $((menu + 200)) "$(uri "$fotos/notas.txt")"
[ "$respuesta" = "tomado XdndActionCopy soltado " ] || falla "un archivo de texto soltado: $respuesta"
rechazada() { grep -q "imagen rechazada en" "$tmp/programa.log"; }
espera 10 rechazada || falla "el archivo de texto no se leyó"
espera 10 hay '^Teselario$' || falla "ningún mensaje dijo por qué el archivo de texto no se juega"
toma_teclas '^Teselario$' "el mensaje"
xdo key Return || falla "no se pudo cerrar el mensaje"
espera 10 no_hay '^Teselario$' || falla "Enter no cerró el mensaje"
[ "$(elegidas)" -eq $((antes + 1)) ] || falla "el archivo de texto cambió la imagen"

# "Opciones", then "&Imagen": the picture window.
elige_opcion i
espera 10 hay '^Imagen$' || falla "la ventana \"Imagen\" no apareció"
arrastra "$(ventana '^Imagen$')" 50 50 "$(uri "$fotos/Perro.jpg")"
[ "$respuesta" = "tomado XdndActionCopy soltado " ] || falla "una imagen soltada sobre la ventana \"Imagen\": $respuesta"
espera 10 eligio Perro || falla "la imagen soltada sobre la ventana \"Imagen\" no se jugó con su tabla «Perro»"

# "Juego" → "Elegir imagen": while the chooser is open, the board takes no drop.
elige_juego 2
espera 10 hay '^Elija la imagen$' || falla "el selector no apareció"
rechaza "con el selector abierto" "$tablero" 100 $((menu + 100)) "$(uri "$fotos/Gato.casa.png")"
toma_teclas '^Elija la imagen$' "el selector"
xdo key Escape || falla "no se pudo cerrar el selector"
espera 10 no_hay '^Elija la imagen$' || falla "Esc no cerró el selector"
[ "$(elegidas)" -eq $((antes + 2)) ] || falla "un arrastre con el selector abierto cambió la imagen"

# "Juego", then its last item, "Salir".
abre_menu 18 "\"Juego\""
xdo key Up Return || falla "no se pudo elegir \"Salir\""
espera 10 no_hay "$patron_principal" || falla "\"Salir\" no cerró el tablero"
sale_por_la_pantalla_de_cierre
echo "ok: imágenes soltadas sobre el tablero y la ventana \"Imagen\" jugadas; dos archivos, un URL, una carpeta, mover y el selector abierto rechazados; texto explicado"
