#!/usr/bin/env bash
# Opening and closing every tool window under Wine (bench/win/
# tool_open_bench.exe, three rounds per tool): per tool its controls and the
# milliseconds to make it, to lay it out and draw it, to close it, and in all;
# then one line for all tools together:
#   BENCH tool-open total=<ms>
# Usage: tool_open_bench.sh <bench build> <win build>
set -euo pipefail
win=${2:?win build folder}
root=$(cd "$(dirname "$0")/.." && pwd)
program=$win/bench/win/tool_open_bench.exe
if [ ! -f "$program" ]; then
  echo "BENCH tool-open FAILED: $program missing (make bench builds it)"
  exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
out=$("$root/tools/wine-exec.sh" "$program" 3 2>/dev/null | tr -d '\r')
echo "tool             controls  made  laid-out  closed  all (ms)"
grep -v '^total ' <<<"$out"
total=$(sed -n 's/^total //p' <<<"$out")
[ -n "$total" ] || { echo "BENCH tool-open FAILED: no total"; exit 1; }
echo "BENCH tool-open total=$total"
