#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time (FUZZ_SECONDS, default 30) from
# its seeds (the folders listed in <target>.seeds beside it) and its working
# corpus (<target>.corpus, kept between runs). An input slower than
# FUZZ_INPUT_SECONDS (default 10) counts as a hang. Fails when the target
# found a fault; the input that shows it is written to <target>.crashes/.
# Usage: fuzz-target.sh <fuzz target>
set -euo pipefail
target=${1:?fuzz target}
seconds=${FUZZ_SECONDS:-30}
per_input=${FUZZ_INPUT_SECONDS:-10}
seeds=()
[ -f "$target.seeds" ] && while read -r dir; do [ -n "$dir" ] && seeds+=("$dir"); done <"$target.seeds"
if [ "${#seeds[@]}" -eq 0 ]; then
  name=$(basename "$target")
  echo "fuzz: $name has no seeds (add fuzz/seeds/${name#fuzz_})"
  exit 1
fi
mkdir -p "$target.corpus" "$target.crashes"
exec "$target" -max_total_time="$seconds" -timeout="$per_input" -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$target.crashes/" "$target.corpus" "${seeds[@]}"
