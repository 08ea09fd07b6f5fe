#!/usr/bin/env bash
# End-to-end: Zelkor.exe under Wine driven with real mouse and keyboard input
# (xdotool): in the coordinate converter an expression is typed into the
# latitude field and selected, the field's edit menu (right click) gives Calc
# Insert, the calculator opens on the selection, and when it is closed its
# result stands in the field (and is remembered with the converter's values).
# Usage: calc_hook_e2e.sh Zelkor.exe bin-folder
set -euo pipefail
source "$(dirname "$0")/../e2e/e2e_lib.sh"
exe=$1
bin=$2
e2e_require import
e2e_tempdir app
e2e_program_folder "$app" "$exe" "$bin"
cp "$bin/const.ini" "$bin/units.csv" "$app/"
printf '[Main]\r\nCurrentLingua=english\r\n' > "$app/Zelkor.ini"

e2e_start pid "$app/wine.log" "$app/Zelkor.exe"
wait_window main '^Zelkor$'

# The converter's button: sixth on the first page (second row, third column).
eval "$(xdotool getwindowgeometry --shell "$main")"
cell_w=$(((WIDTH - 16) / 3))
xdotool mousemove --sync $((X + WIDTH / 2 + cell_w)) $((Y + HEIGHT / 2)) click 1
wait_window koord '^Convert coordinates$'

# The latitude field: row 1 of the degree block (see converter_e2e.sh).
field_y=$((40 + 20 * 1 + 10))
click_in "$koord" 108 "$field_y"
type_over '6*7'
xdotool key ctrl+a
# The edit menu: the calculator entries are its last two items.
eval "$(xdotool getwindowgeometry --shell "$koord")"
xdotool mousemove --sync $((X + 108)) $((Y + field_y)) click 3
wait_menu open
shot e2e_calc_menu.png
xdotool key Up Up Return
wait_window calc '^Calculator$'
shot e2e_calc_open.png
# Close: the left item of the calculator's menu bar.
click_in "$calc" 20 29
wait_gone '^Calculator$'
shot e2e_calc_result.png
wait_window koord '^Convert coordinates$'
click_in "$koord" 20 29
wait_gone '^Convert coordinates$'
ini="$app/Zelkor_dlg.ini"
grep -q '^I0=42' "$ini" || fail "the result did not reach the field: $(cat "$ini")"
grep -q '^\[CalculatorDlg\]' "$ini" || fail "the calculator kept no values: $(cat "$ini")"
echo "e2e: Calc Insert from the converter's field put the calculator's result 42 into it"
