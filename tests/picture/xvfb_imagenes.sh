#!/usr/bin/env bash
# The real program on a virtual display, given as its picture at start each of a set of costly pictures
# and of pictures in formats the game doesn't read: each ends as the board or as a message, never as a
# hang. Then under an address-space limit of 256 MB and of 128 MB: the game starts with a 24-megapixel
# photo, a 16-bit PNG chosen through the chooser is played or refused for want of memory, and the game
# quits cleanly. Each line says how long the picture took to read and the game's peak memory; the
# figures to meet are the picture benchmark's.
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
# The sound set-up is left out: this check is about pictures.
entorno=(TESELARIO_SIN_SONIDO=1 QT_LOGGING_RULES="teselario.imagen.info=true")

respuestas() { grep -c "teselario.imagen: imagen " "$tmp/programa.log"; }
respondio() { [ "$(respuestas)" -ge "$1" ]; }
ultima() { grep "teselario.imagen: imagen " "$tmp/programa.log" | sed -n "${1}p"; }
pico() { awk '/VmHWM/ {printf "%.0f", $2 / 1024}' "/proc/$pid_prog/status" 2>/dev/null; }
para() {
    kill "$pid_prog" 2>/dev/null
    wait "$pid_prog" 2>/dev/null
    pid_prog=""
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
    echo "$nombre: ${linea#*teselario.imagen: }; memoria máxima del juego $(pico) MB"
    para
done <"$tmp/fotos.txt"

for limite in 256 128; do
    cp "$tmp/fotos/foto_24mp.jpg" "$carpeta/default.tlr"
    (ulimit -v $((limite * 1024)) && exec env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 \
        "${entorno[@]}" "$copia") >"$tmp/programa.log" 2>&1 &
    pid_prog=$!
    espera $hasta respondio 1 || falla "$limite MB: el juego no terminó de leer la foto de 24 megapíxeles"
    [[ $(ultima 1) == *"imagen leída"* ]] || falla "$limite MB: la foto de 24 megapíxeles no se jugó: $(ultima 1)"
    espera $hasta hay "$patron_principal" || falla "$limite MB: el tablero no apareció"
    echo "$limite MB: foto de 24 megapíxeles: $(ultima 1 | sed 's/.*teselario.imagen: //')"
    tablero=$(ventana "$patron_principal")
    mide_menu "$tablero"
    # "Juego", then its second item, "Elegir imagen".
    abre_menu 18 "\"Juego\" ($limite MB)"
    xdo key Down Down Return || falla "$limite MB: no se pudo elegir \"Elegir imagen\""
    espera $hasta hay '^Elija la imagen$' || falla "$limite MB: el selector no apareció"
    toma_teclas '^Elija la imagen$' "el selector"
    xdo type --delay 10 "$tmp/fotos/png16_4000x3000.png" && xdo key Return ||
        falla "$limite MB: no se pudo escribir el nombre en el selector"
    espera $hasta respondio 2 || falla "$limite MB: el juego no terminó de leer el PNG de 16 bits"
    linea=$(ultima 2)
    if [[ $linea == *"imagen rechazada"* ]]; then
        [[ $linea == *"No hay memoria suficiente para leer la imagen."* ]] ||
            falla "$limite MB: el PNG de 16 bits se rechazó por otra razón: $linea"
        espera 10 hay '^Teselario$' || falla "$limite MB: ningún mensaje dijo que faltaba memoria"
        toma_teclas '^Teselario$' "el mensaje"
        xdo key Return || falla "$limite MB: no se pudo cerrar el mensaje"
        espera 10 no_hay '^Teselario$' || falla "$limite MB: Enter no cerró el mensaje"
    fi
    echo "$limite MB: PNG de 16 bits de 4000 × 3000: ${linea#*teselario.imagen: }"
    xdo mousemove --window "$tablero" 18 $((menu / 2)) click 1 || falla "$limite MB: no se pudo abrir el menú"
    sleep 0.5
    xdo key Up Return || falla "$limite MB: no se pudo elegir \"Salir\""
    espera 10 no_hay "$patron_principal" || falla "$limite MB: \"Salir\" no cerró el tablero"
    sale_por_la_pantalla_de_cierre
done
echo "ok: cada imagen se jugó o se rechazó con un mensaje; con 256 MB y con 128 MB el juego respondió y cerró limpio"
