#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# Start-up and peak memory of the game beside a bare Qt window, on a private Xvfb display: each is timed
# from its start to the first frame of its main window (the board for the game, after its splash).
#   bash bench/arranque.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
veces=${2:-10}
# The main window is known by its caption, which carries the version the build was configured with.
[ -r "$build/bench/version" ] ||
  { echo "$build no es una carpeta de compilación: le falta bench/version" >&2; exit 1; }
principal="Teselario v$(cat "$build/bench/version")"
d=170; while [ -e /tmp/.X11-unix/X$d ] || [ -e /tmp/.X$d-lock ]; do d=$((d + 1)); done
Xvfb :$d -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
tmp_v=$(mktemp) tmp_j=$(mktemp) tmp_s=$(mktemp)
trap 'kill $xvfb 2>/dev/null; rm -f "$tmp_v" "$tmp_j" "$tmp_s"' EXIT
for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$d ] && break; sleep 0.1; done
export DISPLAY=:$d QT_QPA_PLATFORM=xcb

mediana() { sort -n | awk '{a[NR] = $1} END {print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2)}'; }

# The three are measured in turn within each round, so a machine that slows down or speeds up during the
# run weighs on all of them alike. A first round warms the caches and is not counted.
medir() { "$build/bench/medir_ventana" "$@" 2>/dev/null; }
medir "Ventana vacia" "$build/bench/ventana_vacia" >/dev/null || true
medir "$principal" "$build/teselario" >/dev/null || true
: >"$tmp_v"; : >"$tmp_j"; : >"$tmp_s"
for _ in $(seq "$veces"); do
  medir "Ventana vacia" "$build/bench/ventana_vacia" >>"$tmp_v"
  medir "$principal" "$build/teselario" >>"$tmp_j"
  TESELARIO_SIN_SONIDO=1 medir "$principal" "$build/teselario" >>"$tmp_s"
done
# Field 1 is the main window's first frame, 2 the peak memory, 3 the main window's map, 4 the first frame
# of the program's first window.
campo() { cut -d' ' -f"$2" "$1" | mediana; }
awk -v n="$veces" \
  -v vt="$(campo "$tmp_v" 1)" -v vm="$(campo "$tmp_v" 2)" -v vp="$(campo "$tmp_v" 3)" \
  -v jt="$(campo "$tmp_j" 1)" -v jm="$(campo "$tmp_j" 2)" -v jp="$(campo "$tmp_j" 3)" -v js="$(campo "$tmp_j" 4)" \
  -v st="$(campo "$tmp_s" 1)" -v sm="$(campo "$tmp_s" 2)" 'BEGIN {
  printf "Arranque hasta el primer cuadro de la ventana principal (mediana de %d):\n", n
  printf "  ventana Qt vacía con menú: %7.1f ms   VmHWM %6.1f MB   (mapeada a los %.1f ms)\n", vt, vm / 1024, vp
  printf "  Teselario:                 %7.1f ms   VmHWM %6.1f MB   (%.2f x, %.2f x; mapeada a los %.1f ms)\n", jt, jm / 1024, jt / vt, jm / vm, jp
  printf "  Teselario sin sonidos:     %7.1f ms   VmHWM %6.1f MB\n", st, sm / 1024
  printf "  primer cuadro de la presentación de Teselario: %.1f ms\n", js
}'
