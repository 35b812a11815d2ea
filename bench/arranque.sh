#!/usr/bin/env bash
# Start-up and peak memory of the game beside a bare Qt window, on a private Xvfb display.
#   bash bench/arranque.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
veces=${2:-10}
d=170; while [ -e /tmp/.X11-unix/X$d ] || [ -e /tmp/.X$d-lock ]; do d=$((d + 1)); done
Xvfb :$d -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$d ] && break; sleep 0.1; done
export DISPLAY=:$d QT_QPA_PLATFORM=xcb

mide() { # title program -> prints "median_ms median_kB"
  local titulo=$1; shift
  local tiempos=() memorias=()
  "$build/bench/medir_ventana" "$titulo" "$@" >/dev/null 2>&1 || true # first run warms the caches
  for _ in $(seq "$veces"); do
    read -r ms kb < <("$build/bench/medir_ventana" "$titulo" "$@" 2>/dev/null)
    tiempos+=("$ms"); memorias+=("$kb")
  done
  local mt mk
  mt=$(printf '%s\n' "${tiempos[@]}" | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}')
  mk=$(printf '%s\n' "${memorias[@]}" | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}')
  echo "$mt $mk"
}

read -r vt vm < <(mide "Ventana vacia" "$build/bench/ventana_vacia")
read -r jt jm < <(mide "Teselario v1.06" "$build/teselario")
read -r st sm < <(TESELARIO_SIN_SONIDO=1 mide "Teselario v1.06" "$build/teselario")
awk -v vt="$vt" -v vm="$vm" -v jt="$jt" -v jm="$jm" -v st="$st" -v sm="$sm" -v n="$veces" 'BEGIN {
  printf "Arranque hasta la ventana visible (mediana de %d):\n", n
  printf "  ventana Qt vacía con menú: %7.1f ms   VmHWM %6.1f MB\n", vt, vm / 1024
  printf "  Teselario:                 %7.1f ms   VmHWM %6.1f MB   (%.2f x, %.2f x)\n", jt, jm / 1024, jt / vt, jm / vm
  printf "  Teselario sin sonidos:     %7.1f ms   VmHWM %6.1f MB\n", st, sm / 1024
}'
