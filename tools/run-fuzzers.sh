#!/usr/bin/env bash
# Runs each libFuzzer target for a bounded time (FUZZ_SECONDS, default 60),
# starting from its seeds; an input that takes longer than FUZZ_INPUT_SECONDS
# (default 10) counts as a hang and fails the target. Every target is run;
# the script fails when one of them found a fault.
set -euo pipefail
build=${1:?fuzz build folder}
seconds=${FUZZ_SECONDS:-60}
per_input=${FUZZ_INPUT_SECONDS:-10}
found=0
failed=()
for f in "$build"/fuzz/fuzz_*; do
  [ -x "$f" ] && [ -f "$f" ] || continue
  found=1
  name=$(basename "$f")
  corpus=$build/fuzz/corpus-$name
  artifacts=$build/fuzz/crashes-$name
  mkdir -p "$corpus" "$artifacts"
  # Seeds: the folders the fuzz build listed beside the target
  # (cmake/ZelkorFuzzSeeds.cmake says which).
  extra=()
  [ -f "$f.seeds" ] && while read -r dir; do [ -n "$dir" ] && extra+=("$dir"); done <"$f.seeds"
  if [ "${#extra[@]}" -eq 0 ]; then
    echo "== $name: no seeds (add fuzz/seeds/${name#fuzz_})"
    failed+=("$name")
    continue
  fi
  echo "== $name for ${seconds}s"
  "$f" -max_total_time="$seconds" -timeout="$per_input" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" "${extra[@]}" || failed+=("$name")
done
[ "$found" -eq 1 ] || echo "no fuzz targets yet"
if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}"
  exit 1
fi
