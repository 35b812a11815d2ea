#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The set-up script's arguments: its help names both modes and the default and exits 0; a wrong or extra
# argument prints the same help on the error output and exits 2, before anything is installed or built.
#   bash revisa_guion.sh GUION
set -u
guion=${1:?"uso: $0 GUION"}
falla() {
    echo "FALLO: $*" >&2
    exit 1
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for arg in --help -h; do
    bash "$guion" "$arg" >"$tmp/sal" 2>"$tmp/err"
    r=$?
    [ "$r" -eq 0 ] || falla "«$arg» salió con $r"
    for palabra in juego pruebas "es el modo si no se da ninguno"; do
        grep -q -- "$palabra" "$tmp/sal" || falla "la ayuda de «$arg» no dice «$palabra»: $(cat "$tmp/sal")"
    done
    [ -s "$tmp/err" ] && falla "«$arg» escribió errores: $(cat "$tmp/err")"
done
cp "$tmp/sal" "$tmp/ayuda"
# Each of these must stop at once: a build folder that does not exist stays that way.
for args in "jugar" "--ayuda" "juego pruebas" "pruebas extra"; do
    # shellcheck disable=SC2086
    TESELARIO_BUILD="$tmp/no-construir" bash "$guion" $args >"$tmp/sal" 2>"$tmp/err" </dev/null
    r=$?
    [ "$r" -eq 2 ] || falla "«$args» salió con $r, no con 2"
    diff -q "$tmp/ayuda" "$tmp/err" >/dev/null || falla "«$args» no mostró la ayuda: $(cat "$tmp/err")"
    [ -e "$tmp/no-construir" ] && falla "«$args» empezó a construir"
done
echo "ok: la ayuda sale con 0; un argumento de más o equivocado la muestra y sale con 2"
