#!/usr/bin/env bash
# Builds the fuzz target with clang in its own build folder and runs it over the committed corpus for a
# bounded time. Exits 77 (skipped) when this machine has no clang with libFuzzer.
#   corre_fuzz.sh <source folder> <build folder> <seconds>
set -euo pipefail
fuente=$1
build=$2
segundos=${3:-20}

clangxx=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$clangxx" ]; then
  echo "Sin clang++: no se ejecuta el fuzzer."
  exit 77
fi
mkdir -p "$build"
prueba="$build/prueba_libfuzzer"
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
  "$clangxx" -fsanitize=fuzzer -x c++ - -o "$prueba" 2>"$build/prueba_libfuzzer.log"; then
  echo "clang++ sin libFuzzer (falta libclang-rt-14-dev): no se ejecuta el fuzzer."
  exit 77
fi

cmake -S "$fuente" -B "$build" -DCMAKE_CXX_COMPILER="$clangxx" -DTESELARIO_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build/configura.log"
cmake --build "$build" --target fuzz_tiempos -j 4

# New inputs go to a scratch copy; the committed corpus is only read.
trabajo="$build/corpus_trabajo"
rm -rf "$trabajo"
mkdir -p "$trabajo"
cp "$fuente"/fuzz/corpus/tiempos/* "$trabajo"/
ejecutable=$(find "$build" -name fuzz_tiempos -type f -perm -u+x | head -n 1)
cd "$build"
# Every input is written to disk and flushed; in memory that costs little and leaves the disk alone.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
"$ejecutable" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$build/" "$trabajo" "$fuente/fuzz/corpus/tiempos"
