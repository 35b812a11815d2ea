#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# An install into a temporary folder: exactly the files of a desktop layout and nothing else, the menu
# entry and the metainfo pass their validators, the manual pages format without warnings, the icons have
# their sizes, and the program carries no build path.
#   bash revisa_instalacion.sh BUILD ID BINDIR DATADIR MANDIR DOCDIR PREFIX
# The folders are the configured absolute ones, under the configured PREFIX; ID is the desktop id.
set -u

build=${1:?"uso: $0 BUILD ID BINDIR DATADIR MANDIR DOCDIR PREFIX"}
id=$2 bindir=$3 datadir=$4 mandir=$5 docdir=$6 prefijo=$7

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
falla() {
    echo "FALLO: $*" >&2
    exit 1
}

destino="$tmp/destino"
DESTDIR="$destino" cmake --install "$build" >"$tmp/instala.log" 2>&1 ||
    falla "cmake --install falló: $(tail -n 5 "$tmp/instala.log")"

esperados=(
    "$bindir/teselario"
    "$datadir/teselario/default.tlr"
    "$datadir/teselario/ltor.wav" "$datadir/teselario/rtol.wav"
    "$datadir/teselario/utod.wav" "$datadir/teselario/dtou.wav"
    "$datadir/applications/$id.desktop"
    "$datadir/metainfo/$id.metainfo.xml"
    "$datadir/icons/hicolor/scalable/apps/$id.svg"
    "$mandir/man6/teselario.6" "$mandir/es/man6/teselario.6"
    "$docdir/LICENSE"
)
for lado in 16 22 24 32 48 64 128 256; do
    esperados+=("$datadir/icons/hicolor/${lado}x$lado/apps/$id.png")
done
diff <(printf '%s\n' "${esperados[@]}" | sort) <(cd "$destino" && find . -type f -printf '/%P\n' | sort) \
    >"$tmp/diferencias" || falla "los archivos instalados no son los de la disposición (< falta, > sobra):
$(cat "$tmp/diferencias")"

[ -x "$destino$bindir/teselario" ] || falla "el programa instalado no es ejecutable"
readelf -d "$destino$bindir/teselario" | grep -Eq 'R(UN)?PATH' &&
    falla "el programa instalado conserva una ruta de la compilación"

for lado in 16 22 24 32 48 64 128 256; do
    medida=$(identify -format '%wx%h' "$destino$datadir/icons/hicolor/${lado}x$lado/apps/$id.png")
    [ "$medida" = "${lado}x$lado" ] || falla "el icono de ${lado}x$lado mide $medida"
done

desktop-file-validate "$destino$datadir/applications/$id.desktop" >"$tmp/desktop.log" 2>&1
[ $? -eq 0 ] && [ ! -s "$tmp/desktop.log" ] || falla "desktop-file-validate: $(cat "$tmp/desktop.log")"
appstreamcli validate --no-net "$destino$datadir/metainfo/$id.metainfo.xml" >"$tmp/appstream.log" 2>&1 ||
    falla "appstreamcli validate: $(cat "$tmp/appstream.log")"
grep -Eq '^[EW]:' "$tmp/appstream.log" && falla "appstreamcli validate avisa: $(cat "$tmp/appstream.log")"
# AppStream 1.0 notes a developer named the old way, or not named at all, only as information.
grep -Eq ' developer-[a-z-]+' "$tmp/appstream.log" && falla "appstreamcli validate pide otro desarrollador: $(cat "$tmp/appstream.log")"

# The menu entry starts the installed program, and the manual pages name where its data are: also when
# the install chooses another prefix than the configured one.
exec_de() { sed -n 's/^Exec=//p' "$1"; }
[ "$(exec_de "$destino$datadir/applications/$id.desktop")" = "$bindir/teselario %f" ] ||
    falla "la entrada del menú arranca $(exec_de "$destino$datadir/applications/$id.desktop"), no $bindir/teselario %f"
otro="$tmp/otro-prefijo"
cmake --install "$build" --prefix "$otro" >"$tmp/instala-otro.log" 2>&1 ||
    falla "cmake --install --prefix falló: $(tail -n 5 "$tmp/instala-otro.log")"
entrada="$otro${datadir#"$prefijo"}/applications/$id.desktop"
[ "$(exec_de "$entrada")" = "$otro${bindir#"$prefijo"}/teselario %f" ] ||
    falla "con --prefix $otro la entrada del menú arranca $(exec_de "$entrada")"
for pagina in "$otro${mandir#"$prefijo"}/man6/teselario.6" "$otro${mandir#"$prefijo"}/es/man6/teselario.6"; do
    grep -qF "$otro${datadir#"$prefijo"}/teselario/default.tlr" "$pagina" ||
        falla "la página $pagina no nombra los datos instalados en $otro"
done

for pagina in "$mandir/man6/teselario.6" "$mandir/es/man6/teselario.6"; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$destino$pagina" >/dev/null 2>"$tmp/man.log"
    [ -s "$tmp/man.log" ] && falla "la página $pagina tiene avisos: $(cat "$tmp/man.log")"
done

echo "ok: ${#esperados[@]} archivos instalados donde van; validadores y páginas sin avisos"
