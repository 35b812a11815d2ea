#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# Installs what is missing, builds, and then plays the game or runs every test.
set -euo pipefail

ayuda() {
    cat <<'FIN'
Uso: bash scripts/teselario.sh [juego|pruebas|--help]

  juego     instala los paquetes de Debian que faltan para construir y jugar, construye el juego
            en build/ y abre el juego (es el modo si no se da ninguno).
  pruebas   instala también lo que piden las pruebas, construye todo y corre todas las pruebas;
            mientras tanto construye las pruebas sin pantalla con los sanitizadores de
            direcciones y de comportamiento indefinido, en build-sanitizado/, y al final las corre.
  -h, --help  muestra esta ayuda.

Instalar necesita root o sudo. TESELARIO_BUILD elige otra carpeta de construcción.
FIN
}
if [ $# -gt 1 ]; then
    ayuda >&2
    exit 2
fi
modo=${1:-juego}
case "$modo" in
  -h | --help)
    ayuda
    exit 0
    ;;
  juego | pruebas) ;;
  *)
    ayuda >&2
    exit 2
    ;;
esac
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${TESELARIO_BUILD:-$raiz/build}

# What building and playing need, by Debian package name: the names Debian 12 and 13 share here, the
# names that differ below.
juego=(
  cmake g++ make pkg-config
  qt6-base-dev libpulse-dev libxcb1-dev qt6-image-formats-plugins qt6-translations-l10n
)
# What the tests, the benchmarks, the fuzzer and the package checks add to that.
pruebas=(
  qt6-qpa-plugins
  xvfb xauth xdotool x11-utils imagemagick libx11-dev libxdamage-dev zlib1g-dev
  pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber dbus-daemon
  python3
  at-spi2-core python3-pyatspi dbus-x11 orca openbox tint2 xfwm4
  mutter xwayland qt6-wayland
  clang libclang-rt-dev clang-format
  build-essential debhelper dpkg-dev fakeroot lintian desktop-file-utils appstream
  libglib2.0-bin libgtk-3-bin xdg-utils licensecheck
)
# Names that differ between releases, each checked with that release's own apt: Debian 12's first, then
# the names from Debian 13 (trixie) on, where a release that is not Debian 12 goes too.
version_debian=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
case "$version_debian" in
  bookworm)
    juego+=(fonts-liberation2)
    ;;
  *)
    juego+=(fonts-liberation) # fonts-liberation2 is a transitional package here
    # KWin for the companions' check on Wayland, which reads windows through KWin 6's scripts (Debian 12 has 5).
    pruebas+=(kwin-wayland)
    ;;
esac
case "$modo" in
  juego) paquetes=("${juego[@]}") ;;
  pruebas) paquetes=("${juego[@]}" "${pruebas[@]}") ;;
esac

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

# Playing builds the program only; the tests build everything, and there a warning is an error.
pruebas_activadas=OFF
[ "$modo" = pruebas ] && pruebas_activadas=ON
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=$pruebas_activadas \
  -DTESELARIO_ERRORES=$pruebas_activadas >/dev/null
cmake --build "$build" -j "$(nproc)"

if [ "$modo" = juego ]; then
  # Without a screen Qt would abort with a message in English; the player is told in Spanish instead.
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "El juego quedó construido en $build/teselario, pero no hay una pantalla donde mostrarlo" >&2
    echo "(ni DISPLAY ni WAYLAND_DISPLAY están definidos). Ábralo desde una sesión gráfica." >&2
    exit 1
  fi
  exec "$build/teselario"
fi

# The offscreen tests run twice: here, and built with AddressSanitizer and UndefinedBehaviorSanitizer in
# a folder of their own, where only their targets are built. That build goes on at the lowest priority
# while the first run's checks, most of them waiting on a display or a sound server, take what they need.
sanitizado=${TESELARIO_BUILD_SANITIZADO:-$build-sanitizado}
cmake -S "$raiz" -B "$sanitizado" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESELARIO_SANITIZADORES=ON \
  -DTESELARIO_ERRORES=ON >/dev/null
registro_sanitizado="$sanitizado/construccion.log"
# Its compilers' and make's temporary files go in its own folder, not among the caller's, which the tests
# are checked by.
mkdir -p "$sanitizado/tmp"
TMPDIR="$sanitizado/tmp" nice -n 19 cmake --build "$sanitizado" --target pruebas_offscreen -j "$(nproc)" \
  >"$registro_sanitizado" 2>&1 &
construye_sanitizado=$!

# The tests run under a reaper of their processes: one a test leaves running is named, ended, and fails
# the run; and so does anything a test added to, removed from or rewrote in the caller's home or
# temporary folder, outside the build folders. Both runs go on even if the first fails.
export TESELARIO_FUERA="$build:$sanitizado"
# Most tests wait on a display, a sound server or a reader rather than on a core, so on a machine of few
# cores more of them run at once than it has cores; what compiles meanwhile does so at a low priority.
paralelas=$(nproc)
[ "$paralelas" -ge 8 ] || paralelas=8
recoge=(/usr/bin/python3 "$raiz/scripts/recoge_restos.py")
fallos=0
(cd "$build" && "${recoge[@]}" ctest --output-on-failure -j "$paralelas") || fallos=1

if ! wait "$construye_sanitizado"; then
  tail -n 40 "$registro_sanitizado" >&2
  echo "FALLO: no se pudo construir $sanitizado" >&2
  exit 1
fi
cd "$sanitizado"
# Any sanitizer report fails the run.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "${recoge[@]}" ctest --output-on-failure -j "$paralelas" -L offscreen || fallos=1
exit "$fallos"
