#!/usr/bin/env bash
# Makes the Wine prefixes of a test run, side by side, once per build folder:
# the project's prefix <build>/wineprefix (the Windows tests without windows)
# and one per test display, <build>/wineprefixes/<n> for n below TEST_DISPLAYS
# (default: the number of cores, at least 2). Prints their folders, the
# project's first. `make test` makes them while the trees build.
# Usage: wine-prefixes.sh <build folder>
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?build folder}" && pwd)
cores=$(nproc)
count=${TEST_DISPLAYS:-$((cores < 2 ? 2 : cores))}
prefixes=("$build/wineprefix")
for ((n = 0; n < count; n++)); do prefixes+=("$build/wineprefixes/$n"); done
pids=()
for p in "${prefixes[@]}"; do
  WINEPREFIX=$p "$root/tools/wine-prefix.sh" >&2 &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || exit 1; done
printf '%s\n' "${prefixes[@]}"
