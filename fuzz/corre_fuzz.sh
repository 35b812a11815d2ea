#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# Builds one fuzz target with clang in its own build folder and runs it over its committed corpus for a
# bounded time. Exits 77 (skipped) when this machine has no clang with libFuzzer.
#   corre_fuzz.sh <source folder> <build folder> <seconds> <target: fuzz_tiempos, fuzz_imagen, fuzz_wav>
set -euo pipefail
# Both absolute: the run below starts from inside the build folder.
fuente=$(cd "$1" && pwd)
build=$(mkdir -p "$2" && cd "$2" && pwd)
segundos=${3:-20}
objetivo=${4:-fuzz_tiempos}
corpus="$fuente/fuzz/corpus/${objetivo#fuzz_}"

clangxx=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$clangxx" ]; then
  echo "Sin clang++: no se ejecuta el fuzzer."
  exit 77
fi
mkdir -p "$build"
prueba="$build/prueba_libfuzzer-$objetivo"
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
  "$clangxx" -fsanitize=fuzzer -x c++ - -o "$prueba" 2>"$prueba.log"; then
  echo "clang++ sin libFuzzer (falta libclang-rt-14-dev): no se ejecuta el fuzzer."
  exit 77
fi

# The three targets share one build folder; the tests that run them in parallel build it in turn. The
# build and the fuzzing take whole cores at the lowest priority: the checks that play and record in real
# time run beside them and come first.
renice -n 19 $$ >/dev/null
(
  flock 9
  cmake -S "$fuente" -B "$build" -DCMAKE_CXX_COMPILER="$clangxx" -DTESELARIO_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESELARIO_ERRORES="${TESELARIO_ERRORES:-OFF}" >"$build/configura.log"
  cmake --build "$build" --target "$objetivo" -j "$(nproc)"
) 9>"$build/.construye.lock"

# New inputs go to a scratch copy; the committed corpus is only read.
trabajo="$build/corpus_trabajo-$objetivo"
rm -rf "$trabajo"
mkdir -p "$trabajo"
cp "$corpus"/* "$trabajo"/
ejecutable="$build/fuzz/$objetivo"
cd "$build"
# Every input is written to disk and flushed; in memory that costs little and leaves the disk alone.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
# The picture reader loads Qt's format plugins, which must not look for a display; the decoders' warnings
# about each broken input would only drown the fuzzer's own report.
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="qt.gui.imageio*=false"
# Any input must be answered within the time and memory a picture within the size limit can need.
"$ejecutable" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$build/$objetivo-" "$trabajo" "$corpus"
