#!/usr/bin/env bash
# End-to-end: Zelkor.exe under Wine driven with real mouse and keyboard input
# (xdotool): the coordinate converter opened from the tool menu, a latitude
# and longitude typed, converted, the window closed (its fields are then
# remembered in Zelkor_dlg.ini, the UTM result among them), opened again and
# the typed inputs found in it.
# Usage: converter_e2e.sh Zelkor.exe bin-folder
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=$1
bin=$2
if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null || ! command -v import >/dev/null; then
  echo "e2e: needs an X display, xdotool and ImageMagick; skipped"
  exit 77
fi
app=$(mktemp -d)
shots=${ZELKOR_E2E_SHOTS:-$PWD}
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$app"
}
trap cleanup EXIT
cp "$exe" "$app/Zelkor.exe"
cp "$bin"/*.lng "$app/"
cp -r "$bin/help" "$app/"
# English texts, so that the window titles below are known.
printf 'CurrentLingua=english\r\n' | sed '1i [Main]\r' > "$app/Zelkor.ini"

fail() {
  echo "e2e: $*" >&2
  cat "$app/wine.log" >&2 2>/dev/null || true
  exit 1
}
shot() { import -window root "$shots/$1"; }
wait_window() {
  for _ in $(seq 100); do
    w=$(xdotool search --name "$1" 2>/dev/null | head -1) && [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
wait_gone() {
  for _ in $(seq 50); do xdotool search --name "$1" >/dev/null 2>&1 || return 0; sleep 0.1; done
  return 1
}
click_in() { # window x y (from the window's top-left corner)
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove --sync $((X + $2)) $((Y + $3)) click 1
  sleep 0.4
}

"$root/tools/wine-exec.sh" "$app/Zelkor.exe" >"$app/wine.log" 2>&1 &
pid=$!
main=$(wait_window '^Zelkor$') || fail "no main window"
sleep 1.5
shot e2e_coord_main.png

# The converter's button: sixth on the first page (second row, third column).
open_converter() {
  eval "$(xdotool getwindowgeometry --shell "$main")"
  local cell_w=$(((WIDTH - 16) / 3))
  xdotool mousemove --sync $((X + WIDTH / 2 + cell_w)) $((Y + HEIGHT / 2)) click 1
  koord=$(wait_window '^Convert coordinates$') || { shot e2e_coord_failed.png; fail "the converter did not open"; }
  sleep 0.8
}
open_converter
shot e2e_coord_opened.png
# Latitude field (row 1) and longitude field (row 2) of the degree block, then
# its convert button: rows 20 pixels apart below the caption and menu bar
# (40 pixels together), fields from x 62, buttons from x 162.
row_y() { echo $((40 + 20 * $1 + 10)); }
click_in "$koord" 108 "$(row_y 1)"
xdotool key ctrl+a BackSpace
xdotool type --delay 40 'N 50 00.000'
click_in "$koord" 108 "$(row_y 2)"
xdotool key ctrl+a BackSpace
xdotool type --delay 40 'E 8 00.000'
click_in "$koord" 176 "$(row_y 2)"
sleep 0.5
shot e2e_coord_converted.png
# Close: the left item of the menu bar.
click_in "$koord" 20 29
wait_gone '^Convert coordinates$' || fail "the converter stayed open"
ini="$app/Zelkor_dlg.ini"
[ -f "$ini" ] || fail "no Zelkor_dlg.ini"
grep -q '^I0=N 50 00.000' "$ini" || fail "latitude not remembered: $(cat "$ini")"
grep -q '^I4=428333.55' "$ini" || fail "no UTM easting after converting: $(cat "$ini")"
grep -q '^I5=5539109.82' "$ini" || fail "no UTM northing after converting: $(cat "$ini")"

open_converter
shot e2e_coord_reopened.png
click_in "$koord" 20 29
wait_gone '^Convert coordinates$' || fail "the converter stayed open"
grep -q '^I1=E 8 00.000' "$ini" || fail "the longitude was not restored: $(cat "$ini")"
echo "e2e: converter opened from the tool menu, converted typed input, remembered it"
