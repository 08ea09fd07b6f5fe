#!/usr/bin/env bash
# The logger window's edits of one record under Wine (bench/win/
# log_book_edit_bench.exe: Add cache, S with a new long log text, Change
# code, each timed from the command to the window painted) in a log of
# 50,000 records against the same edits in a log of 300, and in one of 5,000.
# One warm-up round, then five rounds, each running every size once, in turn;
# each run gives the median of its own edits. The goal: an edit costs what it
# changes, so at most one and a half times its time in the small log:
#   BENCH log-book-edit-<kind> ours=<s> peer=log300:<s> ratio=<r> goal=1.5x memory=<KB>KB peer-memory=<KB>KB
# (memory: the most heap memory one edit held at once).
# Usage: log_book_edit_bench.sh <bench build> <win build>
set -euo pipefail
build=${1:?bench build folder}
win=${2:?win build folder}
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/bench_median.sh"
program=$win/bench/win/log_book_edit_bench.exe
if [ ! -f "$program" ]; then
  echo "BENCH log-book-edit FAILED: $program missing (make bench builds it)"
  exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

run() { "$root/tools/wine-exec.sh" "$program" "$1" 7 2>/dev/null | tr -d '\r'; }

sizes=(50000 5000 300)
kinds=(add-cache long-text change-code)
declare -A times memory
for round in 0 1 2 3 4 5; do
  for n in "${sizes[@]}"; do
    line=$(run "$n")
    if [ -z "$line" ]; then
      echo "BENCH log-book-edit FAILED: an edit in the log of $n records did not show its result"
      exit 1
    fi
    [ "$round" -eq 0 ] && continue  # warm-up
    read -r _ add _ text _ code _ kb <<<"$line"
    times[$n add-cache]+=" $add"
    times[$n long-text]+=" $text"
    times[$n change-code]+=" $code"
    memory[$n]+=" $kb"
  done
done
most() { printf '%s\n' "$@" | sort -g | tail -1; }
for kind in "${kinds[@]}"; do
  # shellcheck disable=SC2086  # the times are words
  for n in 50000 5000; do
    name=log-book-edit-$kind
    [ "$n" -eq 50000 ] || name=$name-$n
    line=$(print_bench "$name" log300 1.5x ${times[$n $kind]} -- ${times[300 $kind]})
    echo "$line memory=$(most ${memory[$n]})KB peer-memory=$(most ${memory[300]})KB"
  done
done
