#!/usr/bin/env bash
# End-to-end: a framework program under Wine on the test's X display, driven
# with real mouse clicks and key presses (xdotool). The program appends what
# happened to result.txt; the expected lines are checked at the end.
# Usage: framework_x_input.sh e2e_demo.exe
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=$1
if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
  echo "e2e: needs an X display and xdotool; skipped"
  exit 77
fi
out=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$out"
}
trap cleanup EXIT

"$root/tools/wine-exec.sh" "$exe" "--out=Z:$out" >"$out/wine.log" 2>&1 &
pid=$!

wait_for() { # file text seconds
  for _ in $(seq $((${3} * 10))); do
    grep -q "$2" "$1" 2>/dev/null && return 0
    [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null && break
    sleep 0.1
  done
  echo "e2e: no '$2' in $(basename "$1")" >&2
  cat "$out"/*.txt "$out/wine.log" >&2 2>/dev/null || true
  return 1
}
target() { awk -v n="$1" '$1 == n { x = $2; y = $3 } END { print x, y }' "$out/targets.txt"; }
click() { # target name
  read -r x y < <(target "$1")
  xdotool mousemove --sync "$x" "$y" click 1
  sleep 0.3
}

wait_for "$out/targets.txt" main-ready 60
sleep 0.5
click tool
wait_for "$out/targets.txt" tool-ready 10
sleep 0.5
click edit
xdotool type --delay 30 "N 52 31.000"
click check
click save
wait_for "$out/result.txt" "saved:" 10
# Esc in the modal tool window cancels it.
xdotool key Escape
wait_for "$out/result.txt" "tool closed" 10
# The left soft key (the menu bar's first item) closes the main window.
click close
wait_for "$out/result.txt" "main closed" 10
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  echo "e2e: the program did not end after closing its main window" >&2
  exit 1
fi
pid=

expected=$'saved:N 52 31.000:1\ntool closed:1\nmain closed'
actual=$(tr -d '\r' <"$out/result.txt")
if [ "$actual" != "$expected" ]; then
  echo "e2e: unexpected result" >&2
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  exit 1
fi
echo "e2e: clicks and typing reached the framework windows"
