#!/usr/bin/env bash
# make fuzz: runs every libFuzzer target of the fuzz build for FUZZ_SECONDS
# (default 60) side by side, as CTest tests (tools/fuzz-target.sh; an input
# slower than FUZZ_INPUT_SECONDS, default 10, counts as a hang), then keeps in
# the repository what they found: each target's inputs that reach code its
# seeds do not are added to fuzz/seeds/<target>/, smallest first (libFuzzer's
# merge), so that the fuzz replays of `make test` run them from then on.
# Fails when a target found a fault.
# Usage: run-fuzzers.sh <fuzz build>
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?fuzz build folder}" && pwd)
export FUZZ_SECONDS=${FUZZ_SECONDS:-60}
# A kept input larger than this is left out: the seeds stay small.
max_kept_bytes=4096

ctest --test-dir "$build" -j "${JOBS:-$(nproc)}" --output-on-failure --timeout $((FUZZ_SECONDS + 600))
rc=$?

keep_new_inputs() { # <fuzz target>
  local target=$1 name known dir file new=0
  name=$(basename "$target")
  name=${name#fuzz_}
  known=$(mktemp -d)
  # The seeds as libFuzzer names its inputs (by content), in one folder.
  while read -r dir; do
    [ -n "$dir" ] || continue
    while IFS= read -r -d '' file; do
      cp "$file" "$known/$(sha1sum <"$file" | cut -c1-40)"
    done < <(find "$dir" -type f -print0)
  done <"$target.seeds"
  ls "$known" >"$known.before"
  "$target" -merge=1 "$known" "$target.corpus" >"$known.log" 2>&1 || { cat "$known.log"; return 1; }
  mkdir -p "$root/fuzz/seeds/$name"
  for file in "$known"/*; do
    grep -qxF "$(basename "$file")" "$known.before" && continue
    [ "$(stat -c %s "$file")" -le "$max_kept_bytes" ] || continue
    cp "$file" "$root/fuzz/seeds/$name/"
    new=$((new + 1))
  done
  rmdir "$root/fuzz/seeds/$name" 2>/dev/null || true
  echo "fuzz: $name: $new new seed(s) in fuzz/seeds/$name"
  rm -rf "$known" "$known.before" "$known.log"
}

# The targets' merges run side by side too, JOBS at a time.
jobs=${JOBS:-$(nproc)}
found=0
running=0
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] && [ -f "$target" ] && [ -d "$target.corpus" ] || continue
  found=1
  keep_new_inputs "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || rc=1
    running=$((running - 1))
  fi
done
for ((; running > 0; running--)); do wait -n || rc=1; done
[ "$found" -eq 1 ] || echo "no fuzz targets yet"
exit "$rc"
