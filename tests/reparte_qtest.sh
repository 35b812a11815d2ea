#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# Runs one part of a Qt Test program's cases: of all its functions and rows, in their order, every PARTES-th
# from the PARTE-th on (1 ≤ PARTE ≤ PARTES), in one run with one initTestCase. Parts that set up a server
# each are run side by side, and a row added to the program falls into some part by itself.
#   bash reparte_qtest.sh PARTE PARTES PROGRAMA [ARGUMENTO...]
set -u
uso="uso: $0 PARTE PARTES PROGRAMA [ARGUMENTO...]"
parte=${1:?$uso}
partes=${2:?$uso}
programa=${3:?$uso}
shift 3
[[ "$parte" =~ ^[0-9]+$ && "$partes" =~ ^[0-9]+$ ]] && [ "$parte" -ge 1 ] && [ "$parte" -le "$partes" ] ||
    { echo "FALLO: la parte $parte de $partes no existe" >&2; exit 2; }
lista=$("$programa" -datatags) || { echo "FALLO: $programa no dijo sus casos" >&2; exit 1; }
casos=()
i=0
# Each line is "Class function" or "Class function row", the row's name possibly with spaces.
while read -r _ funcion fila; do
    [ -n "$funcion" ] || continue
    [ $((i % partes + 1)) -eq "$parte" ] && casos+=("$funcion${fila:+:$fila}")
    i=$((i + 1))
done <<<"$lista"
[ "$i" -ge "$partes" ] || { echo "FALLO: $programa tiene $i casos, menos que sus $partes partes" >&2; exit 1; }
exec "$programa" "$@" "${casos[@]}"
