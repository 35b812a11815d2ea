#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The package installed on this machine: the program started from another folder with a fresh home plays
# a seeded game to its record, with its picture and its sounds, and writes the record in the
# player's data folder; the purge then leaves nothing of the package behind.
#   bash prueba_paquete.sh PAQUETES
# PAQUETES is the folder the package was built into. The game is played by the package's own autopkgtest.
# Needs root. Outside CI it leaves alone a teselario package that was already installed.
set -u

paquetes=${1:?"uso: $0 PAQUETES"}
aqui=$(cd "$(dirname "$0")" && pwd)
falla() {
    echo "FALLO: $*" >&2
    exit 1
}
deb=$(ls "$paquetes"/teselario_*_"$(dpkg --print-architecture)".deb 2>/dev/null | head -n 1)
[ -f "$deb" ] || falla "no hay paquete teselario en $paquetes"
if [ "$(id -u)" -ne 0 ]; then
    echo "Se omite: instalar el paquete requiere root"
    exit 77
fi
# One installed-package check at a time on a machine: another's purge would pull the program away. The
# lock is taken on the package database's folder, which every clone shares and which is there already, so
# no lock file is left behind (dpkg's own locks are of another kind, and don't meet this one).
exec 9</var/lib/dpkg
flock -w 900 9 || falla "otra prueba del paquete no terminó en 15 minutos"
estado() { dpkg-query -W -f='${db:Status-Abbrev}' teselario 2>/dev/null; }
# Installed, or its configuration left behind ("rc"): either way not purged.
instalado() { case "$(estado)" in "" | un*) return 1 ;; *) return 0 ;; esac }
if instalado && [ "${CI:-}" != true ]; then
    echo "Se omite: el paquete teselario ya estaba instalado en esta máquina, y se deja como estaba"
    exit 77
fi

apt_get() { env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o DPkg::Lock::Timeout=600 "$@"; }
purga() { apt_get purge teselario >"$tmp/purga.log" 2>&1; }
tmp=$(mktemp -d)
trap 'purga; rm -rf "$tmp"' EXIT

apt_get install --no-install-recommends "$(realpath "$deb")" >"$tmp/instala.log" 2>&1 ||
    falla "apt-get install falló: $(tail -n 20 "$tmp/instala.log")"
dpkg-query -L teselario | sort >"$tmp/archivos"
programa=/usr/games/teselario
grep -qx "$programa" "$tmp/archivos" && [ -x "$programa" ] || falla "el paquete no instaló $programa"

# The package's own autopkgtest, run as autopkgtest's null runner would run it, from the sources.
AUTOPKGTEST_TMP="$tmp" bash "$aqui/../../debian/tests/partida-grabada" ||
    falla "el programa instalado no jugó su partida hasta el récord"

# Nothing the game wrote may sit in the package's folders, which the purge would then leave behind.
purga || falla "apt-get purge falló: $(tail -n 20 "$tmp/purga.log")"
instalado && falla "el paquete sigue registrado tras la purga: $(estado)"
quedan=$(while read -r f; do [ -e "$f" ] && [ ! -d "$f" ] && echo "$f"; done <"$tmp/archivos")
[ -z "$quedan" ] || falla "tras la purga quedan archivos del paquete: $quedan"
for carpeta in /usr/share/teselario /usr/share/doc/teselario; do
    [ -e "$carpeta" ] && falla "tras la purga queda $carpeta: $(ls -A "$carpeta")"
done
echo "ok: instalado, jugado desde otra carpeta con un hogar nuevo y purgado sin dejar nada"
