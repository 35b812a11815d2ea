#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The real program on a virtual display, given as its picture at start each of a set of costly pictures
# and of pictures in formats the game doesn't read: each ends as the board or as a message, never as a
# hang, and the game stays under 300 MB. Then the pictures whose metadata or canvas is what costs, each
# chosen through the chooser in one game, and the slowest picture the game reads, while a tile is moved:
# the board answers during the read. Then under an address-space limit of 256 MB and of 128 MB: the game
# starts with a 24-megapixel photo, a 16-bit PNG chosen through the chooser is played or refused for want
# of memory, and the game quits cleanly. Each line says how long the picture took to read and the game's
# peak memory; the times to meet are the picture benchmark's.
#   bash xvfb_imagenes.sh PROGRAMA VERSION GENERADOR
# GENERADOR writes the pictures (genera_costosas, built beside the tests).
set -u

programa=${1:?"uso: $0 PROGRAMA VERSION GENERADOR"}
version=${2:?"uso: $0 PROGRAMA VERSION GENERADOR"}
generador=${3:?"uso: $0 PROGRAMA VERSION GENERADOR"}
[ -x "$programa" ] || { echo "FALLO: $programa no es un programa" >&2; exit 1; }

. "$(dirname "$0")/../xvfb_comun.sh"
arranca_xvfb
mkdir -p "$tmp/fotos"
QT_QPA_PLATFORM=offscreen "$generador" "$tmp/fotos" >"$tmp/fotos.txt" ||
    falla "no se pudieron escribir las imágenes de prueba"
copia_programa "$programa"

# Long enough to tell a hang from a slow machine; how fast each answers is the benchmark's to say.
hasta=30
# What any picture may take the whole game to.
memoria=300
# The sound set-up is left out: this check is about pictures.
entorno=(TESELARIO_SIN_SONIDO=1 QT_LOGGING_RULES="teselario.imagen.info=true;teselario.movidas.info=true")

respuestas() { grep -c "teselario.imagen: imagen " "$tmp/programa.log"; }
respondio() { [ "$(respuestas)" -ge "$1" ]; }
ultima() { grep "teselario.imagen: imagen " "$tmp/programa.log" | sed -n "${1}p"; }
pico() { awk '/VmHWM/ {printf "%.0f", $2 / 1024}' "/proc/$pid_prog/status" 2>/dev/null; }
para() {
    kill "$pid_prog" 2>/dev/null
    wait "$pid_prog" 2>/dev/null
    pid_prog=""
}
cabe() { # QUE: the game's peak so far is within the bound
    local mb
    mb=$(pico)
    [ -n "$mb" ] && [ "$mb" -lt "$memoria" ] || falla "$1: el juego llegó a ${mb:-?} MB; no debe pasar de $memoria MB"
}
# "Juego", then its second item, "Elegir imagen", and the path typed into the chooser. Sets $tablero and
# $menu, the board's window and the height of its menu bar.
elige() { # RUTA QUE
    tablero=$(ventana "$patron_principal")
    mide_menu "$tablero"
    abre_menu 18 "\"Juego\" ($2)"
    xdo key Down Down Return || falla "$2: no se pudo elegir \"Elegir imagen\""
    espera $hasta hay '^Elija la imagen$' || falla "$2: el selector no apareció"
    toma_teclas '^Elija la imagen$' "el selector"
    xdo type --delay 10 "$1" && xdo key Return || falla "$2: no se pudo escribir el nombre en el selector"
}
# The message that says why a picture was not read, closed with Enter.
cierra_mensaje() { # QUE
    espera 10 hay '^Teselario$' || falla "$1: ningún mensaje dijo por qué no se leyó"
    toma_teclas '^Teselario$' "el mensaje"
    xdo key Return || falla "$1: no se pudo cerrar el mensaje"
    espera 10 no_hay '^Teselario$' || falla "$1: Enter no cerró el mensaje"
}

while read -r nombre que; do
    cp "$tmp/fotos/$nombre" "$carpeta/default.tlr"
    arranca_programa "$copia" "${entorno[@]}"
    espera $hasta respondio 1 || falla "$nombre: el juego no terminó de leer la imagen"
    linea=$(ultima 1)
    case $que in
    lee)
        [[ $linea == *"imagen leída"* ]] || falla "$nombre: no se jugó: $linea"
        espera 10 hay "$patron_principal" || falla "$nombre: el tablero no apareció"
        ;;
    rechaza)
        [[ $linea == *"imagen rechazada"* ]] || falla "$nombre: se jugó, y no es una imagen que el juego lea"
        # The warning that says why, before the board plays the picture inside the program.
        espera 10 hay '^Teselario$' || falla "$nombre: ningún mensaje dijo por qué no se leyó"
        ;;
    esac
    kill -0 "$pid_prog" 2>/dev/null || falla "$nombre: el juego terminó"
    cabe "$nombre"
    echo "$nombre: ${linea#*teselario.imagen: }; memoria máxima del juego $(pico) MB"
    para
done <"$tmp/fotos.txt"

# Chosen while the game plays: what stands beside the pixels costs here, and the decoder's canvas.
cp "$tmp/fotos/foto_24mp.jpg" "$carpeta/default.tlr"
arranca_programa "$copia" "${entorno[@]}"
espera $hasta respondio 1 || falla "el juego no terminó de leer su imagen"
espera 10 hay "$patron_principal" || falla "el tablero no apareció"
n=1
for nombre in jpeg_comentarios_100mb.jpg jpeg_exif_200mb.jpg jpeg_icc_200mb.jpg png_exif_100mb.png \
    png_texto_100mb.png png_999_textos.png webp_animada_4900.webp tiff_icc_300mb.tif; do
    elige "$tmp/fotos/$nombre" "$nombre"
    n=$((n + 1))
    espera $hasta respondio $n || falla "$nombre, elegida: el juego no terminó de leerla"
    linea=$(ultima $n)
    [[ $linea == *"imagen rechazada"* ]] || falla "$nombre, elegida: se jugó: $linea"
    cierra_mensaje "$nombre, elegida"
    cabe "$nombre, elegida"
    echo "$nombre, elegida: ${linea#*teselario.imagen: }; memoria máxima del juego $(pico) MB"
done

# The slowest picture the game reads, chosen; a tile moved while it is read moves at once.
elige "$tmp/fotos/jpeg_lenta_20_pasadas.jpg" "la JPEG de 20 pasadas"
# The click goes to the board, not to the chooser on its way out.
espera 10 no_hay '^Elija la imagen$' || falla "el selector siguió abierto tras elegir la JPEG de 20 pasadas"
xdo mousemove --window "$tablero" 360 $((menu + 324)) click 1 || falla "no se pudo hacer clic en la celda 28"
espera $hasta respondio $((n + 1)) || falla "la JPEG de 20 pasadas, elegida: el juego no terminó de leerla"
linea=$(ultima $((n + 1)))
[[ $linea == *"imagen leída"* ]] || falla "la JPEG de 20 pasadas, elegida: no se jugó: $linea"
orden=$(grep -E "teselario.movidas: movida|teselario.imagen: imagen leída" "$tmp/programa.log" | tail -n 2)
[[ $(head -n 1 <<<"$orden") == *"movida"* ]] ||
    falla "la ficha no se movió mientras se leía la JPEG de 20 pasadas: el tablero esperó a la lectura"
cabe "la JPEG de 20 pasadas, elegida"
echo "la JPEG de 20 pasadas, elegida: ${linea#*teselario.imagen: }, y una ficha se movió mientras se leía"
para

for limite in 256 128; do
    cp "$tmp/fotos/foto_24mp.jpg" "$carpeta/default.tlr"
    (ulimit -v $((limite * 1024)) && exec env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 \
        "${entorno[@]}" "$copia") >"$tmp/programa.log" 2>&1 &
    pid_prog=$!
    espera $hasta respondio 1 || falla "$limite MB: el juego no terminó de leer la foto de 24 megapíxeles"
    [[ $(ultima 1) == *"imagen leída"* ]] || falla "$limite MB: la foto de 24 megapíxeles no se jugó: $(ultima 1)"
    espera $hasta hay "$patron_principal" || falla "$limite MB: el tablero no apareció"
    echo "$limite MB: foto de 24 megapíxeles: $(ultima 1 | sed 's/.*teselario.imagen: //')"
    elige "$tmp/fotos/png16_4000x3000.png" "$limite MB"
    espera $hasta respondio 2 || falla "$limite MB: el juego no terminó de leer el PNG de 16 bits"
    linea=$(ultima 2)
    if [[ $linea == *"imagen rechazada"* ]]; then
        [[ $linea == *"No hay memoria suficiente para leer la imagen."* ]] ||
            falla "$limite MB: el PNG de 16 bits se rechazó por otra razón: $linea"
        cierra_mensaje "$limite MB"
    fi
    echo "$limite MB: PNG de 16 bits de 4000 × 3000: ${linea#*teselario.imagen: }"
    xdo mousemove --window "$tablero" 18 $((menu / 2)) click 1 || falla "$limite MB: no se pudo abrir el menú"
    sleep 0.5
    xdo key Up Return || falla "$limite MB: no se pudo elegir \"Salir\""
    espera 10 no_hay "$patron_principal" || falla "$limite MB: \"Salir\" no cerró el tablero"
    sale_por_la_pantalla_de_cierre
done
echo "ok: cada imagen se jugó o se rechazó con un mensaje, al empezar y elegida, con el juego bajo $memoria MB; el tablero jugó mientras se leía; con 256 MB y con 128 MB el juego respondió y cerró limpio"
