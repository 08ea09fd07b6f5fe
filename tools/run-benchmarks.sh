#!/usr/bin/env bash
# Runs every benchmark program of the bench build. Each comparison prints
# "BENCH <name> ours=<s> peer=<peer>:<s> ratio=<ours/peer>" (medians of
# interleaved rounds, see bench/bench_peer_timing.h); then the scripts in
# bench/ that time the Windows programs of the win build under Wine.
# Usage: run-benchmarks.sh <bench build> [<win build>]
set -euo pipefail
build=${1:?bench build folder}
root=$(cd "$(dirname "$0")/.." && pwd)
win=$(cd "${2:-$root/build/win}" 2>/dev/null && pwd || echo "${2:-$root/build/win}")
export ZELKOR_WIN_BUILD=$win
# The Wine prefix lives beside the build folders, as for make test.
export WINEPREFIX=${WINEPREFIX:-$(cd "$build/.." && pwd)/wineprefix}
found=0
failed=0
for b in "$build"/bench/*; do
  [ -x "$b" ] && [ -f "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  "$b" || { echo "BENCH $(basename "$b") FAILED (exit $?)"; failed=1; }
done
for s in "$root"/bench/*_bench.sh; do
  [ -f "$s" ] || continue
  found=1
  echo "== $(basename "$s")"
  bash "$s" "$build" "$win" || { echo "BENCH $(basename "$s") FAILED (exit $?)"; failed=1; }
done
[ "$found" -eq 1 ] || echo "no benchmarks yet"
exit "$failed"
