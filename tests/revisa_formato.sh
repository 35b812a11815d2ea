#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The tree's C++ and C files as .clang-format lays them out: a file that has drifted is named, with what
# clang-format would change in it, and fails the check.
#   bash revisa_formato.sh FUENTES
set -u
fuentes=${1:?"uso: $0 FUENTES"}
cd "$fuentes" || exit 1
formato=$(command -v clang-format) || {
    echo "FALLO: falta clang-format (el paquete clang-format de Debian)" >&2
    exit 1
}

archivos=()
if git rev-parse --show-toplevel >/dev/null 2>&1; then
    # Files not yet committed count too: a new file is checked before its first commit.
    while IFS= read -r -d '' f; do
        [ -f "$f" ] && archivos+=("$f")
    done < <(git ls-files --cached --others --exclude-standard -z -- '*.cpp' '*.h' '*.c')
else
    # A copy of the sources without git (the Debian 13 run): the build folders hold generated code.
    while IFS= read -r -d '' f; do
        archivos+=("$f")
    done < <(find . \( -name '.git' -o -name 'build*' -o -name 'obj-*' -o -path ./debian/teselario \) -prune \
        -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0)
fi
[ ${#archivos[@]} -gt 0 ] || {
    echo "FALLO: no hay archivos de C++ en $fuentes" >&2
    exit 1
}

if ! salida=$("$formato" --dry-run -Werror "${archivos[@]}" 2>&1); then
    echo "FALLO: archivos fuera del formato de .clang-format ($("$formato" --version)):" >&2
    echo "$salida" | grep -oE '^[^: ]+:[0-9]+:[0-9]+: (error|warning):' | cut -d: -f1 | sort -u | sed 's/^/  /' >&2
    echo "$salida" | head -n 40 >&2
    echo "Arréglelos con: clang-format -i ARCHIVO" >&2
    exit 1
fi
echo "ok: ${#archivos[@]} archivos con el formato de .clang-format ($("$formato" --version))"
