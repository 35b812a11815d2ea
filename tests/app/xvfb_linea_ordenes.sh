#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The real program given a picture on its command line: a relative path from the folder it is started
# in, and a file: URI, each start the game on that picture and its table; a file that is no picture says
# why and the game starts on its own. Help and the version answer without a display, and a wrong option
# or two files end the program with status 2 before any window.
#   bash xvfb_linea_ordenes.sh PROGRAMA VERSION
set -u

programa=${1:?"uso: $0 PROGRAMA VERSION"}
version=${2:?"uso: $0 PROGRAMA VERSION"}
[ -x "$programa" ] || { echo "FALLO: $programa no es un programa" >&2; exit 1; }

. "$(dirname "$0")/../xvfb_comun.sh"
copia_programa "$programa"

# Without a display: help, the version, and the refusals.
sin_pantalla() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$copia" "$@"; }
salida=$(sin_pantalla --help) || falla "--help terminó con estado $?"
[[ $salida == "Uso: teselario [IMAGEN]"* ]] || falla "--help no dio el uso: $salida"
salida=$(sin_pantalla --version) || falla "--version terminó con estado $?"
[ "$salida" = "Teselario $version" ] || falla "--version dijo «$salida»"
for mal in "--pantalla-completa" "uno.jpg dos.jpg"; do
    # shellcheck disable=SC2086 # two words are two files
    errores=$(sin_pantalla $mal 2>&1 >/dev/null)
    estado=$?
    [ "$estado" -eq 2 ] || falla "«teselario $mal» terminó con estado $estado, no 2"
    [[ $errores == "teselario: "*"Pruebe «teselario --help»"* ]] || falla "«teselario $mal» dijo: $errores"
done

arranca_xvfb
fotos="$tmp/Mis fotos"
mkdir -p "$fotos/sub"
# The game's own picture under other names: it is read by its content, whatever its name says.
cp "$carpeta/default.tlr" "$fotos/Gato.casa.png" && cp "$carpeta/default.tlr" "$fotos/Perro.jpg" || falla "no se pudieron copiar las imágenes de prueba"
echo "hola" >"$fotos/notas.txt"
entorno=(TESELARIO_SIN_SONIDO=1 QT_LOGGING_RULES="teselario.movidas.info=true;teselario.imagen.info=true")
eligio() { grep -q "imagen elegida: $1\$" "$tmp/programa.log"; }
para() {
    kill "$pid_prog" 2>/dev/null
    wait "$pid_prog" 2>/dev/null
    pid_prog=""
}

arranca_programa_en "$fotos/sub" "$copia" "${entorno[@]}" -- ../Gato.casa.png
espera 30 hay "$patron_principal" || falla "con una ruta relativa el tablero no apareció"
eligio Gato || falla "la ruta relativa ../Gato.casa.png no se jugó con su tabla «Gato»"
para

uri=$(python3 -c 'import pathlib, sys; print(pathlib.Path(sys.argv[1]).as_uri())' "$fotos/Perro.jpg")
[[ $uri == *%20* ]] || falla "el URI de prueba no lleva un espacio codificado: $uri"
arranca_programa_en / "$copia" "${entorno[@]}" -- "$uri"
espera 30 hay "$patron_principal" || falla "con un URI file:// el tablero no apareció"
eligio Perro || falla "el URI $uri no se jugó con su tabla «Perro»"
para

# The message comes before the board, which then starts on its own picture.
arranca_programa_en "$fotos" "$copia" "${entorno[@]}" -- notas.txt
espera 30 hay '^Teselario$' || falla "ningún mensaje dijo por qué notas.txt no se juega"
grep -q "imagen rechazada en" "$tmp/programa.log" || falla "notas.txt no se leyó como imagen"
toma_teclas '^Teselario$' "el mensaje"
xdo key Return || falla "no se pudo cerrar el mensaje"
espera 30 hay "$patron_principal" || falla "tras el mensaje el tablero no apareció"
grep -q "imagen elegida" "$tmp/programa.log" && falla "notas.txt se jugó"
grep -c "imagen leída" "$tmp/programa.log" | grep -qx 1 || falla "no se leyó default.tlr tras el rechazo"
tablero=$(ventana "$patron_principal")
mide_menu "$tablero"
abre_menu 18 "\"Juego\""
xdo key Up Return || falla "no se pudo elegir \"Salir\""
espera 10 no_hay "$patron_principal" || falla "\"Salir\" no cerró el tablero"
sale_por_la_pantalla_de_cierre
echo "ok: ayuda, versión y rechazos sin pantalla; ruta relativa y URI file:// jugadas; un texto explicado y el juego con su imagen"
