#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# Runs one test with a home, a runtime folder and a temporary folder of its own, and removes them when it
# ends, whatever it left in them (files whose names are not valid in the locale too, which a Qt program
# cannot always remove). What a test, a window manager or a toolkit writes as settings, history, caches
# or session buses goes there and never into the caller's home or /tmp; the test's exit status is kept.
#   bash aislada.sh ORDEN [ARGUMENTO...]
set -u
[ $# -gt 0 ] || { echo "uso: $0 ORDEN [ARGUMENTO...]" >&2; exit 2; }
base=$(mktemp -d "${TMPDIR:-/tmp}/teselario-prueba.XXXXXX") || { echo "FALLO: sin carpeta temporal" >&2; exit 1; }
mkdir -m 700 "$base/casa" "$base/run" "$base/tmp" || { rm -rf "$base"; exit 1; }
export HOME="$base/casa" XDG_RUNTIME_DIR="$base/run" TMPDIR="$base/tmp"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
export XDG_STATE_HOME="$HOME/.local/state"
# The stop CTest gives a test that outlives its time reaches the test itself, and the folders still go.
"$@" &
hijo=$!
trap 'kill -TERM "$hijo" 2>/dev/null' TERM INT HUP
while :; do
    wait "$hijo"
    estado=$?
    kill -0 "$hijo" 2>/dev/null || break
done
chmod -R u+rwx "$base" 2>/dev/null
rm -rf "$base"
exit "$estado"
