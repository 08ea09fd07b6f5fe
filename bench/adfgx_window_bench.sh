#!/usr/bin/env bash
# The ADFGX key search through its window under Wine (bench/win/
# adfgx_window_bench.exe: fields filled, search button pressed, messages
# handled between slices) against the same whole-space search of the native
# engine (adfgx_search_bench --once), with the same cipher text and cribs.
# One warm-up round, then five rounds, each running both once, in turn; the
# times are measured inside the programs (Wine's start-up does not count) and
# the medians are compared against the goal of at most twice native:
#   BENCH adfgx-search-window ours=<s> peer=native:<s> ratio=<ours/native> goal=2.0
# Usage: adfgx_window_bench.sh <bench build> <win build>
set -euo pipefail
build=${1:?bench build folder}
win=${2:?win build folder}
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/bench_median.sh"
native=$build/bench/adfgx_search_bench
window=$win/bench/win/adfgx_window_bench.exe
for f in "$native" "$window"; do
  if [ ! -f "$f" ]; then
    echo "BENCH adfgx-search-window FAILED: $f missing (make bench builds it)"
    exit 1
  fi
done
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

# "<seconds> <fingerprint>" from one side; crib number $2.
run_window() { "$root/tools/wine-exec.sh" "$window" "$1" 2>/dev/null | tr -d '\r'; }
run_native() { "$native" --once "$1"; }

ours=() peer=()
for round in 0 1 2 3 4 5; do
  crib=$((round + 1))
  w=$(run_window "$crib")
  n=$(run_native "$crib")
  if [ -z "$w" ] || [ "${w#* }" != "${n#* }" ]; then
    echo "BENCH adfgx-search-window FAILED: the window search did not run through the same key space ('$w' / '$n')"
    exit 1
  fi
  [ "$round" -eq 0 ] && continue  # warm-up
  ours+=("${w%% *}")
  peer+=("${n%% *}")
done
print_bench adfgx-search-window native 2.0 "${ours[@]}" -- "${peer[@]}"
