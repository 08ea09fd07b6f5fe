#!/usr/bin/env bash
# End-to-end: right-click in an edit field of a framework program under Wine,
# choose an edit-menu entry with the keyboard, check the field. Non-ASCII text
# goes through the X clipboard both ways (xclip on the same display).
# Usage: edit_menu_e2e.sh edit_menu_demo.exe
# With ZELKOR_E2E_SHOT=<file.png> a screenshot of the open menu is kept.
set -euo pipefail
source "$(dirname "$0")/../e2e/e2e_lib.sh"
exe=$1
e2e_require xclip
e2e_tempdir out
e2e_start pid "$out/wine.log" "$exe" "--out=Z:$out"

clipboard_holds() { # text
  e2e_seen="the X clipboard holds '$(timeout 20 xclip -selection clipboard -o 2>/dev/null)'"
  [ "$e2e_seen" = "the X clipboard holds '$1'" ]
}
# wait_clipboard TEXT WHAT: until the X clipboard holds the text.
wait_clipboard() { await "$2 on the X clipboard" clipboard_holds "$1"; }

# Puts text on the X clipboard from outside; xclip serves it until the next one.
clip=
put_clipboard() {
  [ -n "$clip" ] && kill "$clip" 2>/dev/null || true
  printf '%s' "$1" | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
  clip=$!
  e2e_pids+=("$clip")
  wait_clipboard "$1" "the text put there"
}
click() { # target name, button
  read -r x y < <(target "$out/targets.txt" "$1")
  # --sync would wait for a pointer move that never comes when the pointer
  # already stands there.
  xdotool mousemove "$x" "$y" sleep 0.1 click "${2:-1}"
}
# Picks the n-th entry of the open edit menu with the keys (separators are
# skipped by them).
pick_entry() { # n
  wait_menu open
  [ -n "${ZELKOR_E2E_SHOT:-}" ] && import -window root "$ZELKOR_E2E_SHOT" 2>/dev/null || true
  xdotool key --delay 80 $(printf 'Down %.0s' $(seq "$1")) Return
  wait_menu closed
}
# Opens the edit menu of a field with a right click and picks the n-th entry.
menu_entry() { # field, n
  click "$1" 3
  pick_entry "$2"
}
# The fields' texts as the program reports them: the expected line among them.
report() { # expected line
  rm -f "$out/result.txt"
  click report
  wait_for "$out/result.txt" "second:"
  grep -qxF -- "$1" <(tr -d '\r' <"$out/result.txt") ||
    fail "no '$1' in the report: $(tr -d '\r' <"$out/result.txt" | paste -sd '|')"
}

wait_for "$out/targets.txt" ready
wait_window main '^Edit menu$'

# 1. Text from outside (UTF-8 on the X clipboard), "Insert" (3rd entry).
outside='Grüße aus Köln: N 50° 56.123'"'"' Ω'
put_clipboard "$outside"
menu_entry first 3
report "first:$outside"

# 2. "Select All" (5th), "Copy" (2nd): the X clipboard holds the field's text.
menu_entry second 5
menu_entry second 2
wait_clipboard "abc straße" "the copied field text"

# 3. "To Upper" (6th): only a to z change, the ß stays.
menu_entry second 6
report "second:ABC STRAßE"

# 4. A held left button opens the menu too; "To Lower" (7th): only A to Z
# change.
# The program counts a press as a hold only after it has read it and held the
# mouse capture for the hold time: released earlier (a busy machine may read
# the press late), the press would be a tap. So the release waits for that.
"$root/tools/wine-exec.sh" "$ZELKOR_E2E_PROBE" --watch-hold >"$out/hold.txt" 2>/dev/null &
watcher=$!
e2e_pids+=("$watcher")
wait_for "$out/hold.txt" watching
read -r x y < <(target "$out/targets.txt" first)
xdotool mousemove "$x" "$y" sleep 0.1 mousedown 1
wait_for "$out/hold.txt" held
xdotool mouseup 1
pick_entry 7
report "first:grüße aus köln: n 50° 56.123' Ω"

# 5. Line breaks through the X clipboard: two lines in, "Insert" into the
# multi-line field, "To Upper", "Select All", "Copy": the two lines out, upper
# case (so they cannot be the text put in).
lines=$'Zeile 1: 52° N\nZweite Zeile – Ω'
put_clipboard "$lines"
menu_entry third 3
menu_entry third 6
menu_entry third 5
menu_entry third 2
wait_clipboard $'ZEILE 1: 52° N\nZWEITE ZEILE – Ω' "the two lines, upper case,"

click close
wait_end "$pid" "the program, after closing its window,"
echo "e2e: edit-menu entries chosen with real X input changed the fields; the X clipboard matched both ways"
