#!/usr/bin/env bash
# Runs each libFuzzer target for a bounded time (FUZZ_SECONDS, default 60).
set -euo pipefail
build=${1:?fuzz build folder}
seconds=${FUZZ_SECONDS:-60}
found=0
for f in "$build"/fuzz/fuzz_*; do
  [ -x "$f" ] && [ -f "$f" ] || continue
  found=1
  name=$(basename "$f")
  corpus=$build/fuzz/corpus-$name
  mkdir -p "$corpus"
  seeds=$(dirname "$0")/../fuzz/seeds/${name#fuzz_}
  echo "== $name for ${seconds}s"
  "$f" -max_total_time="$seconds" -print_final_stats=1 "$corpus" $( [ -d "$seeds" ] && echo "$seeds" )
done
[ "$found" -eq 1 ] || echo "no fuzz targets yet"
