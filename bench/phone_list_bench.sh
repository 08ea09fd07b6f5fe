#!/usr/bin/env bash
# The phone list window opened on a telefon.csv of 20,000 entries under Wine
# (bench/win/phone_list_bench.exe: file read, list filled, window painted)
# against the same window on a file without entries. One warm-up round, then
# five rounds, each opening both once, in turn; the times are measured inside
# the program (Wine's start-up does not count). The goal is the opening within
# a second:
#   BENCH phone-list-20000 ours=<s> peer=empty:<s> ratio=<ours/empty> goal=1.0s
# Usage: phone_list_bench.sh <bench build> <win build>
set -euo pipefail
build=${1:?bench build folder}
win=${2:?win build folder}
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/bench_median.sh"
program=$win/bench/win/phone_list_bench.exe
if [ ! -f "$program" ]; then
  echo "BENCH phone-list-20000 FAILED: $program missing (make bench builds it)"
  exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

run() { "$root/tools/wine-exec.sh" "$program" "$1" 2>/dev/null | tr -d '\r'; }

full=() empty=()
for round in 0 1 2 3 4 5; do
  f=$(run 20000)
  e=$(run 0)
  if [ -z "$f" ] || [ -z "$e" ]; then
    echo "BENCH phone-list-20000 FAILED: the window did not show every row"
    exit 1
  fi
  [ "$round" -eq 0 ] && continue  # warm-up
  full+=("$f")
  empty+=("$e")
done
print_bench phone-list-20000 empty 1.0s "${full[@]}" -- "${empty[@]}"
