#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# "Open with" as a desktop sees an installed copy: the menu entry passes desktop-file-validate, names its
# file with %f and lists the pictures the game reads; installing it leaves the defaults a player had set
# for those pictures as they were (gio and xdg-mime both asked), while the game is offered among the
# programs that open them; and gtk-launch with a picture starts the installed game on that picture.
#   bash xvfb_abrir_con.sh BUILD ID VERSION
# ID is the desktop id; VERSION the version as the main window's caption shows it.
set -u

build=${1:?"uso: $0 BUILD ID VERSION"}
id=${2:?"uso: $0 BUILD ID VERSION"}
version=${3:?"uso: $0 BUILD ID VERSION"}

. "$(dirname "$0")/../xvfb_comun.sh"
for orden in gio xdg-mime gtk-launch update-desktop-database desktop-file-validate; do
    command -v "$orden" >/dev/null || falla "falta $orden (bash scripts/teselario.sh pruebas lo instala)"
done
prefijo="$tmp/prefijo"
cmake --install "$build" --prefix "$prefijo" >"$tmp/instala.log" 2>&1 ||
    falla "cmake --install falló: $(tail -n 5 "$tmp/instala.log")"
entrada="$prefijo/share/applications/$id.desktop"
desktop-file-validate "$entrada" >"$tmp/desktop.log" 2>&1
[ $? -eq 0 ] && [ ! -s "$tmp/desktop.log" ] || falla "desktop-file-validate: $(cat "$tmp/desktop.log")"
[ "$(sed -n 's/^Exec=//p' "$entrada")" = "$prefijo/bin/teselario %f" ] ||
    falla "la entrada no arranca el programa con su archivo: $(grep ^Exec= "$entrada")"
tipos="image/jpeg image/png image/bmp image/gif image/tiff image/webp"
[ "$(sed -n 's/^MimeType=//p' "$entrada")" = "$(echo $tipos | tr ' ' ';');" ] ||
    falla "la entrada no lista los tipos que el juego lee: $(grep ^MimeType= "$entrada")"
grep -q '^NoDisplay\|^Hidden' "$entrada" && falla "la entrada se esconde del menú"

# A desktop of its own: a fresh home, the player's picture viewer made the default for PNG and JPEG in
# the player's settings, and one for the others in the system's; the game installed first in the list.
casa="$tmp/casa"
sistema="$tmp/sistema"
mkdir -p "$casa/.config" "$sistema/applications"
for visor in visor sistema-visor; do
    cat >"$sistema/applications/$visor.desktop" <<FIN
[Desktop Entry]
Type=Application
Name=Visor
Exec=/bin/true %f
MimeType=$(echo $tipos | tr ' ' ';');
FIN
done
printf '[Default Applications]\nimage/png=visor.desktop\nimage/jpeg=visor.desktop\n' >"$casa/.config/mimeapps.list"
{
    echo "[Default Applications]"
    for t in $tipos; do echo "$t=sistema-visor.desktop"; done
} >"$sistema/applications/mimeapps.list"
# What the package's trigger does once it is installed.
update-desktop-database "$prefijo/share/applications" "$sistema/applications" ||
    falla "update-desktop-database no leyó las entradas"
escritorio() { # DATA DIRS, then the command
    local dirs=$1
    shift
    env -i PATH="$PATH" HOME="$casa" LC_ALL=C.UTF-8 XDG_DATA_DIRS="$dirs" XDG_CONFIG_DIRS="$tmp/nada" \
        XDG_DATA_HOME="$casa/.local/share" XDG_CONFIG_HOME="$casa/.config" "$@" 2>/dev/null
}
por_omision() { # DATA DIRS TYPE: what gio and xdg-mime say opens it
    echo "$(escritorio "$1" gio mime "$2" | sed -n 's/^Default application for .*: //p') $(escritorio "$1" xdg-mime query default "$2")"
}
for t in $tipos; do
    antes=$(por_omision "$sistema" "$t")
    despues=$(por_omision "$prefijo/share:$sistema" "$t")
    case $t in image/png | image/jpeg) esperado="visor.desktop visor.desktop" ;; *) esperado="sistema-visor.desktop sistema-visor.desktop" ;; esac
    [ "$antes" = "$esperado" ] || falla "$t: antes de instalar, gio y xdg-mime dan «$antes», no «$esperado»"
    [ "$despues" = "$antes" ] || falla "$t: instalar el juego cambió el programa por omisión de «$antes» a «$despues»"
    escritorio "$prefijo/share:$sistema" gio mime "$t" | grep -qx "[[:space:]]*$id.desktop" ||
        falla "$t: gio no ofrece el juego para abrirlo"
done

# gtk-launch with a picture, as "Open with" starts the game.
arranca_xvfb
mkdir -p "$tmp/Mis fotos"
cp "$prefijo/share/teselario/default.tlr" "$tmp/Mis fotos/Gato.casa.png" || falla "no se pudo copiar la imagen de prueba"
(cd / && exec env -i PATH="$PATH" HOME="$casa" DISPLAY="$DISPLAY" XDG_DATA_DIRS="$prefijo/share:$sistema" \
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 TESELARIO_SIN_SONIDO=1 QT_LOGGING_RULES="teselario.movidas.info=true" \
    gtk-launch "$id" "$tmp/Mis fotos/Gato.casa.png") >"$tmp/programa.log" 2>&1 ||
    falla "gtk-launch $id no arrancó el juego: $(cat "$tmp/programa.log")"
espera 30 hay "$patron_principal" || falla "gtk-launch no mostró el tablero"
pid_prog=$(xdo getwindowpid "$(ventana "$patron_principal")")
[ "$(readlink "/proc/$pid_prog/exe")" = "$prefijo/bin/teselario" ] || falla "gtk-launch arrancó otro programa: $(readlink "/proc/$pid_prog/exe")"
elegida() { grep -q "imagen elegida: Gato$" "$tmp/programa.log"; }
espera 10 elegida || falla "gtk-launch con Gato.casa.png no la jugó: $(tail -n 5 "$tmp/programa.log")"
echo "ok: entrada válida con %f y sus tipos; los programas por omisión siguen como estaban; gtk-launch jugó la imagen"
