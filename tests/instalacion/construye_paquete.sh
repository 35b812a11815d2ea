#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The Debian package built as a maintainer builds it, from a copy of the sources: the source package and
# the binary one (the offscreen tests run during the build, as a build machine runs them), the binary's
# name, version and layout, and lintian, pedantic, on both.
#   bash construye_paquete.sh FUENTES SALIDA ID
# SALIDA receives teselario_<version>_<arch>.deb and the files that come with it; ID is the desktop id.
set -u

fuentes=${1:?"uso: $0 FUENTES SALIDA ID"}
salida=${2:?"uso: $0 FUENTES SALIDA ID"}
id=${3:?"uso: $0 FUENTES SALIDA ID"}
falla() {
    echo "FALLO: $*" >&2
    exit 1
}

version=$(dpkg-parsechangelog -l "$fuentes/debian/changelog" -S Version) || falla "debian/changelog no se pudo leer"
arq=$(dpkg --print-architecture)
rm -rf "$salida"
copia="$salida/teselario-${version%-*}"
mkdir -p "$copia"
# Only the sources: no build folder, no earlier package build. Files not yet committed come along.
if git -C "$fuentes" rev-parse --show-toplevel >/dev/null 2>&1; then
    (cd "$fuentes" && git ls-files --cached --others --exclude-standard -z | tar --null -T - -c) | tar -x -C "$copia"
else
    tar -C "$fuentes" --exclude='./build*' --exclude=./obj-\* --exclude=./debian/teselario -c . | tar -x -C "$copia"
fi || falla "no se pudieron copiar las fuentes"

# At a low priority: the checks that play and record in real time run beside it and come first; the
# sanitizer build, which nothing waits for yet, comes after it.
(cd "$copia" && nice -n 10 dpkg-buildpackage -us -uc -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}") >"$salida/construccion.log" 2>&1 ||
    falla "dpkg-buildpackage falló: $(tail -n 30 "$salida/construccion.log")"
rm -rf "$copia"
deb="$salida/teselario_${version}_$arq.deb"
[ -f "$deb" ] || falla "no se construyó $(basename "$deb"): $(ls "$salida")"

# The layout, as the package holds it (manual pages compressed, the licence as the copyright file).
contenido=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\./, "", $6); print $6}' | sort)
esperados=(
    /usr/games/teselario
    /usr/share/teselario/default.tlr
    /usr/share/teselario/ltor.wav /usr/share/teselario/rtol.wav
    /usr/share/teselario/utod.wav /usr/share/teselario/dtou.wav
    "/usr/share/applications/$id.desktop"
    "/usr/share/metainfo/$id.metainfo.xml"
    "/usr/share/icons/hicolor/scalable/apps/$id.svg"
    /usr/share/man/man6/teselario.6.gz /usr/share/man/es/man6/teselario.6.gz
    /usr/share/doc/teselario/copyright /usr/share/doc/teselario/changelog.gz
)
for lado in 16 22 24 32 48 64 128 256; do
    esperados+=("/usr/share/icons/hicolor/${lado}x$lado/apps/$id.png")
done
diferencias=$(diff <(printf '%s\n' "${esperados[@]}" | sort) <(echo "$contenido")) ||
    falla "el paquete no instala la disposición esperada (< falta, > sobra):
$diferencias"

[ -f "$salida/teselario_$version.dsc" ] || falla "no se construyó el paquete fuente: $(ls "$salida")"
grep -q 'tests passed' "$salida/construccion.log" || falla "la construcción no corrió las pruebas"
# Built with Debian's flags (hardening, its own optimisation), the package's compiler says nothing either.
avisos=$(grep -E '(:[0-9]+:[0-9]+: warning:|^/usr/bin/ld: warning:)' "$salida/construccion.log")
[ -z "$avisos" ] || falla "la construcción del paquete da avisos del compilador:
$avisos"

# The package declares the standards version it was checked against, Debian 12's; Debian 13's lintian
# knows a later one and says so, which says nothing about the package. Only that one note is let pass.
lintian --fail-on error,warning --display-info --display-experimental --pedantic \
    --suppress-tags out-of-date-standards-version "$salida/teselario_${version}_$arq.changes" >"$salida/lintian.log" 2>&1 ||
    falla "lintian: $(cat "$salida/lintian.log")"
grep -E '^[EWIPX]: ' "$salida/lintian.log" && falla "lintian informa: $(cat "$salida/lintian.log")"
echo "ok: $(basename "$deb") y su fuente con ${#esperados[@]} archivos donde van; lintian, pedante, sin nada que decir"
