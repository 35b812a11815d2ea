#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The README's test command once more, in a Debian 13 (trixie) system of its own: debootstrap makes it
# afresh from Debian's archive in a folder outside the clone, a copy of the sources goes in, and the
# command runs there as root with no standard input. Needs root.
#   bash .ci/debian13.sh
# TESELARIO_DEBIAN13=FOLDER keeps the system in FOLDER and uses it again next time (made there if it is
# empty), so that a developer can rerun without waiting for debootstrap and the downloads. Without it the
# folder is a new one under /var/tmp, removed at the end. TESELARIO_ESPEJO names another mirror.
# A folder /var/cache/teselario-ci (TESELARIO_CACHE), if there, keeps the downloaded packages between
# runs; nothing depends on it.
#
# Every mount lives in a mount namespace of this script's own and every process it starts in a PID
# namespace of its own: when the run ends, however it ends, the kernel takes the mounts away and ends
# whatever is left, so nothing can pin the folder or outlive the run. The trap unmounts all the same and
# removes the folder, and processes left behind by the tests fail the run.
set -euo pipefail

fuentes=$(cd "$(dirname "$0")/.." && pwd)
version=trixie
espejo=${TESELARIO_ESPEJO:-http://deb.debian.org/debian}
cache=${TESELARIO_CACHE:-/var/cache/teselario-ci}

if [ "${1:-}" != --dentro ]; then
    [ "$(id -u)" -eq 0 ] || {
        echo "FALLO: $0 necesita root (debootstrap, chroot y montajes)" >&2
        exit 1
    }
    if [ -n "${TESELARIO_DEBIAN13:-}" ]; then
        sistema=$(mkdir -p "$TESELARIO_DEBIAN13" && cd "$TESELARIO_DEBIAN13" && pwd)
    else
        sistema=$(mktemp -d /var/tmp/teselario-debian13.XXXXXX)
        # --one-file-system: should a mount have survived after all, its contents are not removed with it.
        trap 'rm -rf --one-file-system "$sistema"' EXIT
    fi
    estado=0
    unshare --mount --propagation private --pid --fork --kill-child -- bash "$0" --dentro "$sistema" || estado=$?
    exit "$estado"
fi

# From here on: pid 1 of the new namespace, with mounts no one else sees.
sistema=$2
montados=()
desmonta() {
    local i
    for ((i = ${#montados[@]} - 1; i >= 0; i--)); do
        umount "${montados[i]}" 2>/dev/null || umount -l "${montados[i]}" 2>/dev/null || true
    done
}
trap desmonta EXIT
monta() { # DESTINO MOUNT-ARGS...
    local destino=$sistema$1
    shift
    mkdir -p "$destino"
    mount "$@" "$destino"
    montados+=("$destino")
}
segundos() { echo $(($(date +%s) - $1)); }
inicio=$(date +%s)

# The base system; a kept folder is made only once, and a half-made one again.
if [ ! -e "$sistema/.teselario-listo" ]; then
    echo "== Debian 13: debootstrap $version en $sistema"
    find "$sistema" -mindepth 1 -maxdepth 1 -exec rm -rf --one-file-system {} +
    opciones=(--variant=minbase)
    if [ -d "$cache" ]; then
        mkdir -p "$cache/debootstrap"
        opciones+=("--cache-dir=$cache/debootstrap")
    fi
    debootstrap "${opciones[@]}" "$version" "$sistema" "$espejo" >"$sistema.debootstrap.log" 2>&1 || {
        tail -n 30 "$sistema.debootstrap.log" >&2
        rm -f "$sistema.debootstrap.log"
        echo "FALLO: debootstrap $version falló" >&2
        exit 1
    }
    rm -f "$sistema.debootstrap.log"
    # Packages install without starting services: there is no init in here.
    printf '#!/bin/sh\nexit 101\n' >"$sistema/usr/sbin/policy-rc.d"
    chmod 755 "$sistema/usr/sbin/policy-rc.d"
    # As an installed Debian 13 has it: the release with its updates and its security fixes.
    {
        echo "deb $espejo $version main"
        echo "deb $espejo $version-updates main"
        if [ "$espejo" = http://deb.debian.org/debian ]; then
            echo "deb http://deb.debian.org/debian-security $version-security main"
        fi
    } >"$sistema/etc/apt/sources.list"
    touch "$sistema/.teselario-listo"
    echo "== Debian 13: sistema base en $(segundos "$inicio") s"
fi
cp -L /etc/resolv.conf "$sistema/etc/resolv.conf"

# What the tests need of a running system: processes, devices, terminals, shared memory, and a /tmp of
# their own.
monta /proc -t proc proc
monta /sys -t sysfs sysfs
monta /dev --bind /dev
monta /dev/pts --bind /dev/pts
monta /dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs
monta /tmp -t tmpfs -o mode=1777,nosuid,nodev tmpfs
if [ -d "$cache" ]; then
    mkdir -p "$cache/apt/partial"
    monta /var/cache/apt/archives --bind "$cache/apt"
fi

# The sources, as a clone holds them: no build folder and no package build.
copia=/root/teselario
rm -rf "$sistema$copia"
mkdir -p "$sistema$copia"
if git -C "$fuentes" rev-parse --show-toplevel >/dev/null 2>&1; then
    (cd "$fuentes" && git ls-files --cached --others --exclude-standard -z | tar --null -T - -c) | tar -x -C "$sistema$copia"
else
    tar -C "$fuentes" --exclude='./build*' --exclude=./obj-\* --exclude=./debian/teselario -c . | tar -x -C "$sistema$copia"
fi

# Run as from a terminal on a desktop: a display is set and there is no session bus, so a test that reaches
# for the caller's desktop, or autolaunches a bus on it that outlives the test, shows here. The display is
# a server on this side of the chroot, reached through its abstract socket, which the two sides share; it
# takes a number from :900 to :919, clear of both a real desktop's and the tests' own.
escritorio=()
pid_escritorio=""
if command -v Xvfb >/dev/null; then
    for n in $(seq 900 919); do
        [ -e "/tmp/.X$n-lock" ] && continue
        : >"$sistema/tmp/escritorio"
        Xvfb ":$n" -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$sistema/tmp/escritorio" >/dev/null 2>&1 &
        pid_escritorio=$!
        for _ in $(seq 100); do
            [ -s "$sistema/tmp/escritorio" ] || ! kill -0 "$pid_escritorio" 2>/dev/null && break
            sleep 0.1
        done
        if [ -s "$sistema/tmp/escritorio" ]; then
            escritorio=("DISPLAY=:$(head -n 1 "$sistema/tmp/escritorio")")
            break
        fi
        kill "$pid_escritorio" 2>/dev/null || true
        wait "$pid_escritorio" 2>/dev/null || true
        pid_escritorio=""
    done
fi

echo "== Debian 13: bash scripts/teselario.sh pruebas ${escritorio[*]}"
estado=0
chroot "$sistema" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 TERM=dumb CI=true "${escritorio[@]}" \
    bash "$copia/scripts/teselario.sh" pruebas </dev/null || estado=$?
if [ -n "$pid_escritorio" ]; then
    kill "$pid_escritorio" 2>/dev/null || true
    wait "$pid_escritorio" 2>/dev/null || true
fi

# Everything the run started has ended by now; anything else in this namespace was left behind.
quedan=()
for d in "$sistema"/proc/[0-9]*; do
    p=${d##*/}
    [ "$p" = 1 ] && continue
    read -r nombre <"$d/comm" 2>/dev/null || continue
    quedan+=("$p $nombre")
done
if [ ${#quedan[@]} -gt 0 ]; then
    echo "FALLO: las pruebas dejaron procesos en marcha: ${quedan[*]}" >&2
    estado=1
fi
echo "== Debian 13: $( [ "$estado" -eq 0 ] && echo bien || echo "FALLÓ ($estado)" ) en $(segundos "$inicio") s"
exit "$estado"
