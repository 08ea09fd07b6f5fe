#!/usr/bin/env bash
# End-to-end: Zelkor.exe under Wine driven with real mouse and keyboard input
# (xdotool): the script editor opened from the tool menu on the script it
# remembers, a new script typed over it and run, the window closed with its
# save-and-close button (script and result written beside each other), then
# opened again with the typed script in it.
# Usage: script_e2e.sh Zelkor.exe bin-folder
set -euo pipefail
source "$(dirname "$0")/../e2e/e2e_lib.sh"
exe=$1
bin=$2
e2e_require import
e2e_tempdir app
e2e_program_folder "$app" "$exe" "$bin"
printf '[Main]\r\nCurrentLingua=english\r\n' > "$app/Zelkor.ini"
# The editor runs only a script that has a file: start it on one.
printf 'PROGRAM OLD;\r\nBEGIN\r\nEND.\r\n' > "$app/e2e.inp"
winpath="Z:$(echo "$app/e2e.inp" | tr '/' '\\')"
printf '[ScriptWinClass]\r\nI0=%s\r\n' "$winpath" > "$app/Zelkor_dlg.ini"

e2e_start pid "$app/wine.log" "$app/Zelkor.exe"
wait_window main '^Zelkor$'

# The script editor's button: second on the first page (first row, middle
# column), one row above the middle of the window. A row is a third of the
# client height (the window less caption and menu bar, 40 pixels) less the
# margins and the page label line.
open_script() {
  eval "$(xdotool getwindowgeometry --shell "$main")"
  local cell_h=$(((HEIGHT - 40 - 16 - 18) / 3))
  xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2 - cell_h)) click 1
  wait_window script '^Script$'
}
open_script
shot e2e_script_opened.png
# The editor pane below the button row; its text replaced by typing.
click_in "$script" 200 150
type_over 'PROGRAM A; BEGIN WRITELN(6 * 7); END.'
# The five buttons at the right of the top row: run, open, save, map, close.
click_in "$script" 368 51
# The output pane shows the result once the run has ended.
wait_text 42 Script
shot e2e_script_ran.png
click_in "$script" 446 51
wait_gone '^Script$'
grep -q 'WRITELN(6 \* 7)' "$app/e2e.inp" || fail "the typed script was not saved: $(cat "$app/e2e.inp")"
[ "$(tr -d '\r' < "$app/e2e.res")" = "42" ] || fail "result not saved: $(cat "$app/e2e.res" 2>&1)"

wait_window main '^Zelkor$'
open_script
shot e2e_script_reopened.png
# Close without saving: the left item of the menu bar.
click_in "$script" 20 29
wait_gone '^Script$'
grep -q "^I0=$(printf '%s' "$winpath" | sed 's/[\\.]/\\&/g')" "$app/Zelkor_dlg.ini" || fail "the script path was not remembered"
echo "e2e: script typed, run and saved with its result; the editor opened again on it"
