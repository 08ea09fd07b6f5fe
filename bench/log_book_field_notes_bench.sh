#!/usr/bin/env bash
# The logger window's field-notes commands under Wine (bench/win/
# log_book_field_notes_bench.exe): Import field notes of a file of 3 visits
# and Export field notes of the whole log, in a log of 50,000 records built as
# a user builds one (a pocket-query GPX file, then a visit for every cache
# imported) against ten times the same command in a log of 5,000. One warm-up
# round, then five rounds, each running every command on both logs in turn.
# The goal: a whole-log command costs in proportion to the log, so the large
# log's command takes at most one and a half times the small log's ten:
#   BENCH log-book-field-notes-<import|export> ours=<s> peer=10x5000:<s> ratio=<r> goal=1.5x memory=<KB>KB peer-memory=<KB>KB
# (memory: the most heap memory one command held at once).
# Then Import field notes of a file of 10,000 visits into the log of 50,000
# against the same file into the log of 5,000 (as it was built), with the
# longest time the window did not answer during either, the longest time the
# text it shows for the work (the percentage or a phase with its count) stood
# still, and the longest time Esc waited for its answer when pressed late in
# the import of the log of 50,000 (the import then undone, showing its own
# progress), each against a goal of 1 s:
#   BENCH log-book-field-notes-import-10000 ours=<s> peer=5000:<s> ratio=<r> goal=2x longest-gap=<s> gap-goal=1s longest-still=<s> still-goal=1s longest-esc-wait=<s> esc-goal=1s
# Usage: log_book_field_notes_bench.sh <bench build> <win build>
set -euo pipefail
build=${1:?bench build folder}
win=${2:?win build folder}
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/bench_median.sh"
program=$win/bench/win/log_book_field_notes_bench.exe
if [ ! -f "$program" ]; then
  echo "BENCH log-book-field-notes FAILED: $program missing (make bench builds it)"
  exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

output=$("$root/tools/wine-exec.sh" "$program" 50000 5 2>/dev/null | tr -d '\r' || true)
memory=$(grep '^memory-kb ' <<<"$output" || true)
if [ -z "$memory" ]; then
  echo "BENCH log-book-field-notes FAILED: the commands did not show their results"
  exit 1
fi
declare -A times
while read -r _ _ _ import import10 _ export export10; do
  times[import]+=" $import"
  times[import10]+=" $import10"
  times[export]+=" $export"
  times[export10]+=" $export10"
done < <(grep '^round ' <<<"$output")
declare -A big
while read -r _ _ ours peer _ gap peer_gap _ still peer_still _ esc esc_still; do
  big[ours]+=" $ours"
  big[peer]+=" $peer"
  big[gap]+=" $gap $peer_gap"
  big[still]+=" $still $peer_still $esc_still"
  big[esc]+=" $esc"
done < <(grep '^round10000 ' <<<"$output")
read -r _ _ import_kb import10_kb _ export_kb export10_kb <<<"$memory"
# shellcheck disable=SC2086  # the times are words
echo "$(print_bench log-book-field-notes-import 10x5000 1.5x ${times[import]} -- ${times[import10]})" \
  "memory=${import_kb}KB peer-memory=${import10_kb}KB"
# shellcheck disable=SC2086
echo "$(print_bench log-book-field-notes-export 10x5000 1.5x ${times[export]} -- ${times[export10]})" \
  "memory=${export_kb}KB peer-memory=${export10_kb}KB"
if [ -z "${big[ours]:-}" ]; then
  echo "BENCH log-book-field-notes-import-10000 FAILED: the import of 10,000 visits did not show its results"
  exit 1
fi
# shellcheck disable=SC2086  # the times are words
longest=$(printf '%s\n' ${big[gap]} | sort -g | tail -1)
# shellcheck disable=SC2086
still=$(printf '%s\n' ${big[still]} | sort -g | tail -1)
# shellcheck disable=SC2086
esc=$(printf '%s\n' ${big[esc]} | sort -g | tail -1)
# shellcheck disable=SC2086
echo "$(print_bench log-book-field-notes-import-10000 5000 2x ${big[ours]} -- ${big[peer]})" \
  "longest-gap=${longest}s gap-goal=1s longest-still=${still}s still-goal=1s longest-esc-wait=${esc}s esc-goal=1s"
