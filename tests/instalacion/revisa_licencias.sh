#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# Every source file of the tree opens with its SPDX licence and holder lines, and a file added later
# without them fails this check: code, scripts, CMake and the templates of what is installed.
# licensecheck, where it is installed, must read GPL-3+ (FSFAP for the metainfo) and Valdorno as the
# holder in each.
#   bash revisa_licencias.sh FUENTES
set -u

fuentes=${1:?"uso: $0 FUENTES"}
falla() {
    echo "FALLO: $*" >&2
    exit 1
}
cd "$fuentes" || falla "no se pudo entrar en $fuentes"

# Build folders, a package build's leftovers and the fuzzers' corpora are no sources.
mapfile -t archivos < <(find . \( -name .git -o -name 'build*' -o -name 'obj-*' -o -path ./debian/teselario \
    -o -path ./debian/.debhelper -o -path ./fuzz/corpus \) -prune -o -type f \( -name '*.c' -o -name '*.h' \
    -o -name '*.cpp' -o -name '*.sh' -o -name '*.py' -o -name '*.cmake' -o -name CMakeLists.txt \
    -o -name '*.6.in' -o -name '*.desktop.in' -o -name '*.xml.in' -o -path ./.ci/run -o -path ./debian/rules \
    -o -path ./debian/tests/partida-grabada \) -printf '%P\n' | sort)
[ "${#archivos[@]}" -gt 100 ] || falla "solo se hallaron ${#archivos[@]} fuentes en $fuentes"

faltan=()
for f in "${archivos[@]}"; do
    head -n 4 "$f" | grep -q 'SPDX-License-Identifier: ' && head -n 5 "$f" | grep -q 'SPDX-FileCopyrightText: .*Valdorno' ||
        faltan+=("$f")
done
[ ${#faltan[@]} -eq 0 ] || falla "estas fuentes no empiezan con su licencia y su copyright (SPDX): ${faltan[*]}"

if command -v licensecheck >/dev/null; then
    malas=$(licensecheck --check '.*' --shortname-scheme=debian --copyright "${archivos[@]}" | awk '
        /^[^ ].*: / { archivo = $0; sub(/: .*/, "", archivo); licencia = $0; sub(/^[^:]*: /, "", licencia)
                      esperada = archivo ~ /metainfo\.xml\.in$/ ? "FSFAP" : "GPL-3+"
                      if (licencia != esperada) print archivo " (" licencia ")" }
        /^  \[Copyright: / && $0 !~ /Valdorno\]$/ { print archivo " (" $0 ")" }')
    [ -z "$malas" ] || falla "licensecheck no lee la licencia esperada en: $malas"
fi
echo "ok: ${#archivos[@]} fuentes con su licencia y su copyright"
