#!/usr/bin/env bash
# Installs what is missing, builds, and then plays the game or runs every test.
#   bash scripts/teselario.sh juego     install, build and start the game
#   bash scripts/teselario.sh pruebas   install, build and run every test
set -euo pipefail
modo=${1:-juego}
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${TESELARIO_BUILD:-$raiz/build}

# Everything the program, its tests and its benchmarks need, by Debian package name.
paquetes=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-image-formats-plugins qt6-multimedia-dev qt6-translations-l10n
  fonts-liberation2
  xvfb xauth xdotool x11-utils imagemagick libx11-dev
  pulseaudio pulseaudio-utils
  clang libclang-rt-14-dev
)

faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  echo "Instalando: ${faltan[*]}"
  como=()
  [ "$(id -u)" -eq 0 ] || como=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${como[@]}" apt-get update -q
  "${como[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${faltan[@]}"
fi

cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"

case "$modo" in
  juego)
    exec "$build/teselario"
    ;;
  pruebas)
    cd "$build"
    ctest --output-on-failure -j "$(nproc)"
    ;;
  *)
    echo "uso: $0 juego|pruebas" >&2
    exit 2
    ;;
esac
