#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The real program twice on a virtual display: with every font the machine has, and under a fontconfig
# that knows only the Liberation fonts, as on a bare install where its "sans-serif" is Liberation Mono.
# The menu bar's items stand at the same places, the menus and the windows (the board, the clock, the file
# chooser) have the same sizes: every widget without a font of its own takes the interface's. Read on the
# accessibility bus; exits 77 (skipped) when this machine has none to offer, or no Liberation Sans.
#   bash xvfb_fuentes.sh PROGRAMA VERSION
set -u

programa=${1:?"uso: $0 PROGRAMA VERSION"}
version=${2:?"uso: $0 PROGRAMA VERSION"}
[ -x "$programa" ] || { echo "FALLO: $programa no es un programa" >&2; exit 1; }
for falta in dbus-launch /usr/libexec/at-spi-bus-launcher fc-match; do
    command -v "$falta" >/dev/null || { echo "falta $falta: nada que comprobar"; exit 77; }
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "falta pyatspi: nada que comprobar"; exit 77; }
liberation=$(fc-match -f '%{file}' 'Liberation Sans')
case "$liberation" in
    *LiberationSans-Regular.ttf) ;;
    *) echo "sin Liberation Sans: nada que comprobar"; exit 77 ;;
esac

. "$(dirname "$0")/../xvfb_comun.sh"
arranca_xvfb
copia_programa "$programa"
eval "$(dbus-launch --sh-syntax)" || { echo "sin bus de accesibilidad: dbus-launch falló"; exit 77; }
otros_pids="$DBUS_SESSION_BUS_PID"
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 ||
    { echo "sin bus de accesibilidad: org.a11y.Bus no responde"; exit 77; }
# A home of the check's own: the chooser opens on the same empty folder in both runs.
export HOME="$tmp/casa"
mkdir -p "$HOME"

cat >"$tmp/liberation.conf" <<FIN
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$(dirname "$liberation")</dir>
  <cachedir>$tmp/cache-fuentes</cachedir>
</fontconfig>
FIN

mide() { # NOMBRE [VARIABLE=VALOR...]: the measures of one run in $tmp/NOMBRE
    local nombre=$1
    shift
    arranca_programa "$copia" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
    espera 30 hay "$patron_principal" || falla "la ventana \"$titulo_principal\" no apareció ($nombre)"
    timeout 60 /usr/bin/python3 "$(dirname "$0")/atspi_fuentes.py" "$pid_prog" "$titulo_principal" >"$tmp/$nombre" 2>&1 ||
        { cat "$tmp/$nombre" >&2; falla "no se pudo medir el programa ($nombre)"; }
    kill "$pid_prog"
    wait "$pid_prog" 2>/dev/null
    pid_prog=""
}
mide todas
mide liberation FONTCONFIG_FILE="$tmp/liberation.conf"
FONTCONFIG_FILE="$tmp/liberation.conf" fc-match -f '%{family}' sans-serif | grep -q Liberation ||
    falla "la configuración de prueba no deja solo las fuentes Liberation"
diff -u "$tmp/todas" "$tmp/liberation" >&2 ||
    falla "con solo las fuentes Liberation los menús o las ventanas no son los de siempre (arriba, la diferencia)"
cat "$tmp/todas"
echo "ok: con todas las fuentes y con solo las Liberation, la misma barra de menús, los mismos menús y ventanas"
