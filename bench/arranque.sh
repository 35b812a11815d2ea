#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# Start-up and peak memory of the game beside a bare Qt window, on a private Xvfb display: each is timed
# from its start to the first frame of its main window (the board for the game, after its splash). Then
# the same on one CPU, as on a machine with a single core: the display, the programs and the timer all
# share CPU number ARRANQUE_CPU (0 unless given) for those rounds.
#   bash bench/arranque.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
veces=${2:-10}
cpu=${ARRANQUE_CPU:-0}
# The main window is known by its caption, which carries the version the build was configured with.
[ -r "$build/bench/version" ] ||
  { echo "$build no es una carpeta de compilación: le falta bench/version" >&2; exit 1; }
principal="Teselario v$(cat "$build/bench/version")"
tmp=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT

# A display from the checks' range (:600 to :899, TESELARIO_PANTALLAS=FIRST-LAST for another), tried from
# a random place on: Xvfb gives up on a number another server holds and writes the one it took.
rango=${TESELARIO_PANTALLAS:-600-899}
primera=${rango%-*} ultima=${rango#*-}
cuantas=$((ultima - primera + 1))
desde=$((RANDOM % cuantas))
for ((i = 0; i < cuantas; i++)); do
  n=$((primera + (desde + i) % cuantas))
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$tmp/pantalla" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 150); do [ -s "$tmp/pantalla" ] || ! kill -0 $xvfb 2>/dev/null && break; sleep 0.1; done
  [ -s "$tmp/pantalla" ] && break
  wait $xvfb 2>/dev/null || true
  xvfb=""
done
[ -n "$xvfb" ] || { echo "Xvfb no halló pantalla libre de :$primera a :$ultima" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$tmp/pantalla")" QT_QPA_PLATFORM=xcb
todas=$(taskset -p $$ | sed 's/.*: //')

mediana() { sort -n | awk '{a[NR] = $1} END {print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2)}'; }

# The programs are measured in turn within each round, so a machine that slows down or speeds up during
# the run weighs on all of them alike. A first round warms the caches and is not counted.
medir() { "$build/bench/medir_ventana" "$@" 2>/dev/null; }
en_una() { taskset -c "$cpu" "$build/bench/medir_ventana" "$@" 2>/dev/null; }
medir "Ventana vacia" "$build/bench/ventana_vacia" >/dev/null || true
medir "$principal" "$build/teselario" >/dev/null || true
for f in v j s v1 j1; do : >"$tmp/$f"; done
for _ in $(seq "$veces"); do
  medir "Ventana vacia" "$build/bench/ventana_vacia" >>"$tmp/v"
  medir "$principal" "$build/teselario" >>"$tmp/j"
  TESELARIO_SIN_SONIDO=1 medir "$principal" "$build/teselario" >>"$tmp/s"
  taskset -a -p -c "$cpu" $xvfb >/dev/null
  en_una "Ventana vacia" "$build/bench/ventana_vacia" >>"$tmp/v1"
  en_una "$principal" "$build/teselario" >>"$tmp/j1"
  taskset -a -p "$todas" $xvfb >/dev/null
done
# Field 1 is the main window's first frame, 2 the peak memory, 3 the main window's map, 4 the first frame
# of the program's first window.
campo() { cut -d' ' -f"$2" "$tmp/$1" | mediana; }
awk -v n="$veces" -v cpu="$cpu" \
  -v vt="$(campo v 1)" -v vm="$(campo v 2)" -v vp="$(campo v 3)" \
  -v jt="$(campo j 1)" -v jm="$(campo j 2)" -v jp="$(campo j 3)" -v js="$(campo j 4)" \
  -v st="$(campo s 1)" -v sm="$(campo s 2)" -v v1="$(campo v1 1)" -v j1="$(campo j1 1)" 'BEGIN {
  printf "Arranque hasta el primer cuadro de la ventana principal (mediana de %d):\n", n
  printf "  ventana Qt vacía con menú:    %7.1f ms   VmHWM %6.1f MB   (mapeada a los %.1f ms)\n", vt, vm / 1024, vp
  printf "  Teselario:                    %7.1f ms   VmHWM %6.1f MB   (%.2f x, %.2f x; mapeada a los %.1f ms)\n", jt, jm / 1024, jt / vt, jm / vm, jp
  printf "  Teselario sin sonidos:        %7.1f ms   VmHWM %6.1f MB\n", st, sm / 1024
  printf "  primer cuadro de la presentación de Teselario: %.1f ms\n", js
  printf "En una sola CPU (la %d), con la pantalla:\n", cpu
  printf "  ventana Qt vacía con menú:    %7.1f ms\n", v1
  printf "  Teselario:                    %7.1f ms   (%.2f x)\n", j1, j1 / v1
}'
