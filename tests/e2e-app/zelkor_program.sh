#!/usr/bin/env bash
# End-to-end: Zelkor.exe in a program folder of its own under Wine, driven
# with real mouse and keyboard input (xdotool): a page turned by a drag, the
# settings dialog opened from the tool menu, a value changed and accepted,
# the program left with Yes, started again and the value found; a second
# start while the first runs brings the first to the front and ends with 0.
# Usage: zelkor_program.sh Zelkor.exe bin-folder
set -euo pipefail
source "$(dirname "$0")/../e2e/e2e_lib.sh"
exe=$1
bin=$2
e2e_require import convert
e2e_tempdir app
e2e_program_folder "$app" "$exe" "$bin"

pid=
start() {
  e2e_start pid "$app/wine.log" "$app/Zelkor.exe"
  wait_window main '^Zelkor$'
  kill -0 "$pid" 2>/dev/null || fail "Zelkor.exe ended at start"
  eval "$(xdotool getwindowgeometry --shell "$main")"
  mx=$X
  my=$Y
}

# A point of the main window's client area, below its menu bar.
menu_bar=20
at() { echo $((mx + $1)) $((my + menu_bar + $2)); }
tap() { read -r x y < <(at "$1" "$2"); xdotool mousemove --sync "$x" "$y" click 1; }
drag() { # x1 x2 y
  read -r x y < <(at "$1" "$3")
  xdotool mousemove --sync "$x" "$y" mousedown 1
  local step
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --sync $((x + ($2 - $1) * step / 8)) "$y"
    sleep 0.03
  done
  xdotool mouseup 1
}

# The main window as drawn now, in the file (PPM: pixels only, so that equal
# pictures are equal files): true once it shows the tool menu
# (many colours), not a blank area.
drawn_as() {
  local colours
  import -window "$main" "$app/$1"
  colours=$(convert "$app/$1" -format %k info:)
  e2e_seen="the main window in $colours colours"
  [ "$colours" -gt 16 ]
}
page_turned() {
  drawn_as turned.ppm || return 1
  e2e_seen="the main window as before the drag"
  ! cmp -s "$app/first.ppm" "$app/turned.ppm"
}

# First start.
start
await "the main window's tool menu" drawn_as first.ppm
shot e2e_main_page1.png
# A drag to the right on the first page shows the last page, where the
# settings dialog's button is first. It ends outside the window: the release
# still reaches the tool menu.
drag 100 700 200
await "the drag to turn the page" page_turned
shot e2e_main_page6.png
# The tap waits in the program's input queue until the page has slid in.
tap 88 80
wait_window setup '^Einstellungen$'
shot e2e_settings_dialog.png
# The page speed: the last of the number fields.
click_in "$setup" 420 288
type_over 12 End BackSpace BackSpace BackSpace BackSpace
shot e2e_settings_changed.png
# OK, the second item of the dialog's menu bar.
click_in "$setup" 80 29
wait_gone '^Einstellungen$'

leave() {
  # The close button, third on the last page, then Yes (the question's
  # default button) once the question is in front.
  tap 392 80
  wait_text "Einstellungen speichern und Zelkor beenden?"
  shot "$1"
  xdotool key Return
  wait_end "$pid" "Zelkor.exe, after Yes to the question on leaving,"
}
leave e2e_exit_question.png
grep -q '^MenuChangeSpeed=12' "$app/Zelkor.ini" || fail "Zelkor.ini lacks the new page speed: $(cat "$app/Zelkor.ini")"

# Second start: the settings file is read...
start
# ...and a further start only brings this one to the front: another
# program is put in front first.
e2e_start other /dev/null notepad
other_in_front() {
  front=$(e2e_probe)
  e2e_seen="in front: '$front'"
  [ -n "$front" ] && [ "$front" != Zelkor ]
}
await "another program in front" other_in_front
set +e
timeout 600 "$root/tools/wine-exec.sh" "$app/Zelkor.exe" >"$app/second.log" 2>&1
code=$?
set -e
[ "$code" = 0 ] || fail "the second start ended with $code"
[ "$(xdotool search --name '^Zelkor$' | wc -l)" = 1 ] || fail "a second main window appeared"
kill -0 "$pid" 2>/dev/null || fail "the first copy ended"
# The second start asked for the first copy to come to the front; the desktop
# may carry that out after the second one has ended.
wait_window main '^Zelkor$'
echo "e2e: in front before the second start: '$front', after: Zelkor"
# The other program goes again.
e2e_probe --close "$front" || true
wait_end "$other" "the other program, asked to close,"
drag 100 300 200
leave e2e_exit_again.png
# Saved again from what was read at the start: the new speed survived.
grep -q '^MenuChangeSpeed=12' "$app/Zelkor.ini" || fail "the page speed was not read back: $(cat "$app/Zelkor.ini")"

# A settings file that cannot be read stops the start with a message box
# captioned "Zelkor" (no main window is made); the program then ends with 0.
rm -f "$app/Zelkor.ini"
mkdir "$app/Zelkor.ini"
e2e_start pid "$app/wine.log" "$app/Zelkor.exe"
wait_window box '^Zelkor$'
shot e2e_start_error.png
xdotool key Return
wait_end "$pid" "Zelkor.exe, after the start-up error's message box,"
wait "$pid" && code=0 || code=$?
[ "$code" = 0 ] || fail "a failed start ended with $code"
echo "e2e: Zelkor.exe turned a page, kept a setting across starts, stayed single, reported a failed start"
