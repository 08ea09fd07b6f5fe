#!/usr/bin/env bash
# Runs every benchmark program of the bench build. Each comparison prints
# "BENCH <name> ours=<s> peer=<peer>:<s> ratio=<ours/peer>".
set -euo pipefail
build=${1:?bench build folder}
found=0
for b in "$build"/bench/*; do
  [ -x "$b" ] && [ -f "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  "$b"
done
[ "$found" -eq 1 ] || echo "no benchmarks yet"
