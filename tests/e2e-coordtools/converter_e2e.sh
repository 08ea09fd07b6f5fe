#!/usr/bin/env bash
# End-to-end: Zelkor.exe under Wine driven with real mouse and keyboard input
# (xdotool): the coordinate converter opened from the tool menu, a latitude
# and longitude typed, converted, the window closed (its fields are then
# remembered in Zelkor_dlg.ini, the UTM result among them), opened again and
# the typed inputs found in it.
# Usage: converter_e2e.sh Zelkor.exe bin-folder
set -euo pipefail
source "$(dirname "$0")/../e2e/e2e_lib.sh"
exe=$1
bin=$2
e2e_require import
e2e_tempdir app
e2e_program_folder "$app" "$exe" "$bin"
# English texts, so that the window titles below are known.
printf '[Main]\r\nCurrentLingua=english\r\n' > "$app/Zelkor.ini"

e2e_start pid "$app/wine.log" "$app/Zelkor.exe"
wait_window main '^Zelkor$'
shot e2e_coord_main.png

# The converter's button: sixth on the first page (second row, third column).
open_converter() {
  eval "$(xdotool getwindowgeometry --shell "$main")"
  local cell_w=$(((WIDTH - 16) / 3))
  xdotool mousemove --sync $((X + WIDTH / 2 + cell_w)) $((Y + HEIGHT / 2)) click 1
  wait_window koord '^Convert coordinates$'
}
open_converter
shot e2e_coord_opened.png
# Latitude field (row 1) and longitude field (row 2) of the degree block, then
# its convert button: rows 20 pixels apart below the caption and menu bar
# (40 pixels together), fields from x 62, buttons from x 162.
row_y() { echo $((40 + 20 * $1 + 10)); }
click_in "$koord" 108 "$(row_y 1)"
type_over 'N 50 00.000'
click_in "$koord" 108 "$(row_y 2)"
type_over 'E 8 00.000'
click_in "$koord" 176 "$(row_y 2)"
# The UTM block shows the converted point.
wait_text 428333.55 'Convert coordinates'
shot e2e_coord_converted.png
# Close: the left item of the menu bar.
click_in "$koord" 20 29
wait_gone '^Convert coordinates$'
ini="$app/Zelkor_dlg.ini"
[ -f "$ini" ] || fail "no Zelkor_dlg.ini"
grep -q '^I0=N 50 00.000' "$ini" || fail "latitude not remembered: $(cat "$ini")"
grep -q '^I4=428333.55' "$ini" || fail "no UTM easting after converting: $(cat "$ini")"
grep -q '^I5=5539109.82' "$ini" || fail "no UTM northing after converting: $(cat "$ini")"

wait_window main '^Zelkor$'
open_converter
shot e2e_coord_reopened.png
click_in "$koord" 20 29
wait_gone '^Convert coordinates$'
grep -q '^I1=E 8 00.000' "$ini" || fail "the longitude was not restored: $(cat "$ini")"
echo "e2e: converter opened from the tool menu, converted typed input, remembered it"
