#!/usr/bin/env bash
# End-to-end: Zelkor.exe in a program folder of its own under Wine, driven
# with real mouse and keyboard input (xdotool): a page turned by a drag, the
# settings dialog opened from the tool menu, a value changed and accepted,
# the program left with Yes, started again and the value found; a second
# start while the first runs brings the first to the front and ends with 0.
# Usage: zelkor_program.sh Zelkor.exe bin-folder foreground_probe.exe
set -euo pipefail
source "$(dirname "$0")/../e2e/e2e_lib.sh"
exe=$1
bin=$2
probe=$3
e2e_require import
e2e_tempdir app
e2e_program_folder "$app" "$exe" "$bin"

pid=
start() {
  e2e_start pid "$app/wine.log" "$app/Zelkor.exe"
  main=$(wait_window '^Zelkor$' 30) || fail "no main window"
  kill -0 "$pid" 2>/dev/null || fail "Zelkor.exe ended at start"
  sleep 1.5
  eval "$(xdotool getwindowgeometry --shell "$main")"
  mx=$X
  my=$Y
}

# A point of the main window's client area, below its menu bar.
menu_bar=20
at() { echo $((mx + $1)) $((my + menu_bar + $2)); }
tap() { read -r x y < <(at "$1" "$2"); xdotool mousemove --sync "$x" "$y" click 1; sleep 0.5; }
drag() { # x1 x2 y
  read -r x y < <(at "$1" "$3")
  xdotool mousemove --sync "$x" "$y" mousedown 1
  local step
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --sync $((x + ($2 - $1) * step / 8)) "$y"
    sleep 0.03
  done
  xdotool mouseup 1
  sleep 1
}

# First start.
start
shot e2e_main_page1.png
# A drag to the right on the first page shows the last page, where the
# settings dialog's button is first. It ends outside the window: the release
# still reaches the tool menu.
drag 100 700 200
shot e2e_main_page6.png
if cmp -s "$shots/e2e_main_page1.png" "$shots/e2e_main_page6.png"; then fail "the drag did not turn the page"; fi
tap 88 80
setup=$(wait_window '^Einstellungen$') || fail "the settings dialog did not open"
sleep 0.5
shot e2e_settings_dialog.png
# The page speed: the last of the number fields.
click_in "$setup" 420 288
xdotool key End BackSpace BackSpace BackSpace BackSpace 1 2
sleep 0.3
shot e2e_settings_changed.png
# OK, the second item of the dialog's menu bar.
click_in "$setup" 80 29
wait_gone '^Einstellungen$' || fail "the settings dialog stayed open"

leave() {
  # The close button, third on the last page, then Yes (the question's
  # default button).
  tap 392 80
  sleep 0.5
  shot "$1"
  xdotool key Return
  wait_end "$pid" || fail "Zelkor.exe did not end"
}
leave e2e_exit_question.png
grep -q '^MenuChangeSpeed=12' "$app/Zelkor.ini" || fail "Zelkor.ini lacks the new page speed: $(cat "$app/Zelkor.ini")"

# Second start: the settings file is read...
start
# ...and a further start only brings this one to the front: another
# program is put in front first.
foreground() { "$root/tools/wine-exec.sh" "$probe" 2>/dev/null | tr -d '\r'; }
e2e_start other /dev/null notepad
for _ in $(seq 100); do [ "$(foreground)" != Zelkor ] && break; sleep 0.2; done
front=$(foreground)
[ "$front" != Zelkor ] || fail "another program did not come to the front"
set +e
timeout 60 "$root/tools/wine-exec.sh" "$app/Zelkor.exe" >"$app/second.log" 2>&1
code=$?
set -e
[ "$code" = 0 ] || fail "the second start ended with $code"
[ "$(xdotool search --name '^Zelkor$' | wc -l)" = 1 ] || fail "a second main window appeared"
kill -0 "$pid" 2>/dev/null || fail "the first copy ended"
[ "$(foreground)" = Zelkor ] || fail "the first copy is not in front: $(foreground)"
echo "e2e: in front before the second start: '$front', after: Zelkor"
# The other program goes again.
"$root/tools/wine-exec.sh" "$probe" --close "$front" || true
wait_end "$other" || kill "$other" 2>/dev/null || true
drag 100 300 200
leave e2e_exit_again.png
# Saved again from what was read at the start: the new speed survived.
grep -q '^MenuChangeSpeed=12' "$app/Zelkor.ini" || fail "the page speed was not read back: $(cat "$app/Zelkor.ini")"

# A settings file that cannot be read stops the start with a message box
# captioned "Zelkor" (no main window is made); the program then ends with 0.
rm -f "$app/Zelkor.ini"
mkdir "$app/Zelkor.ini"
e2e_start pid "$app/wine.log" "$app/Zelkor.exe"
wait_window '^Zelkor$' >/dev/null || fail "no message box at a failed start"
sleep 0.5
shot e2e_start_error.png
xdotool key Return
wait_end "$pid" || fail "Zelkor.exe did not end after the start-up error"
wait "$pid" && code=0 || code=$?
[ "$code" = 0 ] || fail "a failed start ended with $code"
echo "e2e: Zelkor.exe turned a page, kept a setting across starts, stayed single, reported a failed start"
