#!/usr/bin/env bash
# End-to-end: a framework program under Wine on the test's X display, driven
# with real mouse clicks and key presses (xdotool). The program appends what
# happened to result.txt; the expected lines are checked at the end.
# Usage: framework_x_input.sh e2e_demo.exe
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
exe=$1
e2e_require
e2e_tempdir out
e2e_start pid "$out/wine.log" "$exe" "--out=Z:$out"

click() { # target name
  read -r x y < <(target "$out/targets.txt" "$1")
  xdotool mousemove --sync "$x" "$y" click 1
}

wait_for "$out/targets.txt" main-ready
wait_window main '^E2E Main$'
click tool
wait_for "$out/targets.txt" tool-ready
wait_window tool '^E2E Tool$'
click edit
type_over "N 52 31.000"
click check
click save
wait_for "$out/result.txt" "saved:"
# Esc in the modal tool window cancels it.
xdotool key Escape
wait_for "$out/result.txt" "tool closed"
# The left soft key (the menu bar's first item) closes the main window.
wait_window main '^E2E Main$'
click close
wait_for "$out/result.txt" "main closed"
wait_end "$pid" "the program, after closing its main window,"

expected=$'saved:N 52 31.000:1\ntool closed:1\nmain closed'
actual=$(tr -d '\r' <"$out/result.txt")
[ "$actual" = "$expected" ] || fail "unexpected result: $(diff <(echo "$expected") <(echo "$actual"))"
echo "e2e: clicks and typing reached the framework windows"
