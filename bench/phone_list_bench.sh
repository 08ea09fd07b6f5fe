#!/usr/bin/env bash
# The phone list window opened on a telefon.csv of 20,000 and of 200,000
# entries under Wine (bench/win/phone_list_bench.exe: file read, list filled,
# window painted) against the same window on a file without entries. One
# warm-up round, then five rounds, each opening all three once, in turn; the
# times are measured inside the program (Wine's start-up does not count). The
# goal is an opening within one and a half times the empty window's:
#   BENCH phone-list-<n> ours=<s> peer=empty:<s> ratio=<ours/empty> goal=1.5x
# Usage: phone_list_bench.sh <bench build> <win build>
set -euo pipefail
build=${1:?bench build folder}
win=${2:?win build folder}
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/bench_median.sh"
program=$win/bench/win/phone_list_bench.exe
if [ ! -f "$program" ]; then
  echo "BENCH phone-list FAILED: $program missing (make bench builds it)"
  exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

run() { "$root/tools/wine-exec.sh" "$program" "$1" 2>/dev/null | tr -d '\r'; }

sizes=(20000 200000)
declare -A times
empty=()
for round in 0 1 2 3 4 5; do
  for n in "${sizes[@]}"; do
    t=$(run "$n")
    if [ -z "$t" ]; then
      echo "BENCH phone-list-$n FAILED: the window did not show every row"
      exit 1
    fi
    [ "$round" -eq 0 ] || times[$n]+=" $t"
  done
  e=$(run 0)
  if [ -z "$e" ]; then
    echo "BENCH phone-list FAILED: the empty window did not open"
    exit 1
  fi
  [ "$round" -eq 0 ] && continue  # warm-up
  empty+=("$e")
done
for n in "${sizes[@]}"; do
  # shellcheck disable=SC2086  # the times are words
  print_bench "phone-list-$n" empty 1.5x ${times[$n]} -- "${empty[@]}"
done
