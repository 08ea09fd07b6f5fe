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
  root=$(cd "$(dirname "$0")/.." && pwd)
  seeds=$root/fuzz/seeds/${name#fuzz_}
  # A "<name>.from" file names test-data folders that serve as seeds too.
  extra=()
  [ -f "$seeds.from" ] && while read -r dir; do [ -n "$dir" ] && extra+=("$root/$dir"); done <"$seeds.from"
  echo "== $name for ${seconds}s"
  "$f" -max_total_time="$seconds" -print_final_stats=1 "$corpus" $( [ -d "$seeds" ] && echo "$seeds" ) "${extra[@]}"
done
[ "$found" -eq 1 ] || echo "no fuzz targets yet"
