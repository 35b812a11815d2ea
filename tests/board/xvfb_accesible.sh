#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The real program on a virtual display, seen through the accessibility bus as a screen reader sees it:
# every cell and the clock's values have useful names, and a cell's press action moves its tile and is
# told. Exits 77 (skipped) when this machine has no accessibility bus to offer.
#   bash xvfb_accesible.sh PROGRAMA VERSION
set -u

programa=${1:?"uso: $0 PROGRAMA VERSION"}
version=${2:?"uso: $0 PROGRAMA VERSION"}
[ -x "$programa" ] || { echo "FALLO: $programa no es un programa" >&2; exit 1; }
for falta in dbus-launch /usr/libexec/at-spi-bus-launcher; do
    command -v "$falta" >/dev/null || { echo "sin bus de accesibilidad: falta $falta"; exit 77; }
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "sin bus de accesibilidad: falta pyatspi"; exit 77; }

. "$(dirname "$0")/../xvfb_comun.sh"
arranca_xvfb
copia_programa "$programa"

# A session bus of the check's own; the accessibility bus starts on it when first asked for.
eval "$(dbus-launch --sh-syntax)" || { echo "sin bus de accesibilidad: dbus-launch falló"; exit 77; }
otros_pids="$DBUS_SESSION_BUS_PID"
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 ||
    { echo "sin bus de accesibilidad: org.a11y.Bus no responde"; exit 77; }

arranca_programa "$copia" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
espera 30 hay "$patron_principal" || falla "la ventana \"$titulo_principal\" no apareció"
espera 10 hay '^Tiempo de juego$' || falla "la ventana \"Tiempo de juego\" no apareció"

timeout 60 /usr/bin/python3 "$(dirname "$0")/atspi_tablero.py" "$pid_prog" "$titulo_principal" >"$tmp/atspi.log" 2>&1
estado=$?
cat "$tmp/atspi.log"
[ "$estado" -eq 0 ] || falla "lo leído por el bus de accesibilidad no es lo esperado (estado $estado)"
