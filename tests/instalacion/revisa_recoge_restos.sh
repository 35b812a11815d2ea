#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The reaper the test command runs CTest under: a command that leaves a file in the caller's home or
# temporary folder, removes or rewrites one there, or leaves a process running, fails with the path or
# the process named; a command that leaves all as it was keeps its own exit status.
#   bash revisa_recoge_restos.sh RECOGE_RESTOS.PY
set -u
recoge=${1:?"uso: $0 RECOGE_RESTOS.PY"}
falla() {
    echo "FALLO: $*" >&2
    exit 1
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/casa/.config" "$tmp/temporal"
echo antes >"$tmp/casa/.config/ajustes"
corre() { # ORDEN: runs it under the reaper with the fake home and temporary folder
    HOME="$tmp/casa" TMPDIR="$tmp/temporal" /usr/bin/python3 "$recoge" bash -c "$1" >"$tmp/sal" 2>&1
}
deja() { # ORDEN WHAT_MUST_BE_NAMED
    corre "$1" && falla "«$1» no hizo fallar la ejecución"
    grep -qF -- "$2" "$tmp/sal" || falla "«$1» no nombró «$2»: $(cat "$tmp/sal")"
}

corre true || falla "una orden que no toca nada falló: $(cat "$tmp/sal")"
corre 'exit 3'
[ $? -eq 3 ] || falla "no se conservó el estado de la orden"
deja 'touch "$HOME/.config/QtProject.conf"' "nuevo: $tmp/casa/.config/QtProject.conf"
deja 'mkdir "$TMPDIR/tst_imagenes-x"' "nuevo: $tmp/temporal/tst_imagenes-x"
deja 'echo despues >"$HOME/.config/ajustes"' "cambiado: $tmp/casa/.config/ajustes"
deja 'rm "$HOME/.config/ajustes"' "borrado: $tmp/casa/.config/ajustes"
echo antes >"$tmp/casa/.config/ajustes"
deja 'sleep 60 & disown' "sleep 60"
# The log the caller keeps of the run, open in its temporary folder while the tests write to it, is the
# caller's: it grows, and that fails nothing.
: >"$tmp/temporal/registro"
HOME="$tmp/casa" TMPDIR="$tmp/temporal" /usr/bin/python3 "$recoge" bash -c 'echo una línea' \
    >>"$tmp/temporal/registro" 2>&1 ||
    falla "la salida guardada por quien corre las pruebas hizo fallar: $(cat "$tmp/temporal/registro")"
rm "$tmp/temporal/registro"
echo "ok: lo añadido, borrado o reescrito en el hogar y la carpeta temporal, y un proceso que queda, hacen fallar;"
echo "    el registro que quien corre las pruebas tiene abierto, no"
