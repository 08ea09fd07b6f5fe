# Shared helpers of the end-to-end scripts: Windows programs under Wine on the
# test's X display, driven with real mouse and keyboard input (xdotool).
# Source it first; it sets `root` to the repository and cleans up on exit.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/tools/test-display.sh"
e2e_pids=()
e2e_dirs=()
e2e_log=
shots=${ZELKOR_E2E_SHOTS:-$PWD}

e2e_cleanup() {
  local p
  for p in "${e2e_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  [ ${#e2e_dirs[@]} -eq 0 ] || rm -rf "${e2e_dirs[@]}"
}
trap e2e_cleanup EXIT

# Skips the test (CTest's skip code 77) without a display (ctest run by hand);
# fails when a command is missing or not one the set-up installs and checks.
e2e_require() {
  local c root list
  [ -n "${DISPLAY:-}" ] || { echo "e2e: needs an X display; skipped"; exit 77; }
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  list=$root/tools/packages/commands.list
  for c in xdotool "$@"; do
    grep -q "^$c[[:space:]]" "$list" || { echo "e2e: $c is not listed in tools/packages/commands.list"; exit 1; }
    command -v "$c" >/dev/null || { echo "e2e: $c is missing: tools/setup.sh installs it"; exit 1; }
  done
}

# e2e_tempdir VAR: a folder removed on exit.
e2e_tempdir() {
  local d
  d=$(mktemp -d)
  e2e_dirs+=("$d")
  printf -v "$1" %s "$d"
}

# e2e_start VAR LOG program.exe [args...]: starts the program under Wine in the
# background, its output in LOG, its process id in VAR; killed on exit.
e2e_start() {
  local var=$1 log=$2
  shift 2
  e2e_log=$log
  "$root/tools/wine-exec.sh" "$@" >"$log" 2>&1 &
  e2e_pids+=($!)
  printf -v "$var" %s $!
}

# e2e_program_folder DIR Zelkor.exe BIN: a program folder of the test's own,
# with the language files and help pages of the build's bin folder.
e2e_program_folder() {
  cp "$2" "$1/Zelkor.exe"
  cp "$3"/*.lng "$1/"
  cp -r "$3/help" "$1/"
}

fail() {
  echo "e2e: $*" >&2
  [ -n "$e2e_log" ] && cat "$e2e_log" >&2 2>/dev/null
  exit 1
}

shot() { import -window root "$shots/$1"; }

# Every wait polls for the state it expects (a window, a control's text, a
# process's end, a file's content) and ends as soon as that state holds. Its
# limit, ZELKOR_E2E_WAIT seconds (default 300), lies far above the usual time:
# a busy machine makes a test slower, not failing. No sleep stands in for a
# wait. A wait that runs out fails the test, naming what it waited for and what
# it saw last.
e2e_wait_limit=${ZELKOR_E2E_WAIT:-300}
# What the last check saw, for the message of a wait that runs out.
e2e_seen=

# await WHAT CHECK [ARGS...]: runs the check (a function that sets e2e_seen)
# until it succeeds.
await() {
  local what=$1 deadline=$((SECONDS + e2e_wait_limit))
  shift
  e2e_seen=
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "waited ${e2e_wait_limit} s for $what; last seen: ${e2e_seen:-nothing}"
    sleep 0.1
  done
}

# e2e_probe ARGS...: asks the display's Windows desktop (tests/e2e/window_probe.cpp).
e2e_probe() {
  "$root/tools/wine-exec.sh" "${ZELKOR_E2E_PROBE:?the window probe (zelkor_add_e2e_test sets it)}" "$@" \
    2>/dev/null | tr -d '\r'
}

# The titles of the windows shown on the display, for the messages.
shown_windows() {
  local w names=()
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    names+=("'$(xdotool getwindowname "$w" 2>/dev/null)'")
  done
  echo "windows shown: ${names[*]:-none}"
}

# A window with the title (a regular expression) is shown and in front (the
# desktop's foreground window: keys go there); its id in e2e_window.
window_in_front() {
  local front
  e2e_window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
  front=$(e2e_probe)
  [ -n "$e2e_window" ] && [[ $front =~ $1 ]] && return 0
  e2e_seen="in front: '$front'; $(shown_windows)"
  return 1
}

# wait_window VAR TITLE: until a window with the title (a regular expression)
# is shown and in front; its id in VAR.
wait_window() {
  await "a window titled $2 in front" window_in_front "$2"
  printf -v "$1" %s "$e2e_window"
}

window_gone() {
  xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
  e2e_seen=$(shown_windows)
  return 1
}

# wait_gone TITLE: until no window with the title is shown.
wait_gone() { await "the window $1 to close" window_gone "$1"; }

process_ended() {
  kill -0 "$1" 2>/dev/null || return 0
  e2e_seen="process $1 still runs; $(shown_windows)"
  return 1
}

# wait_end PID WHAT: until the process has ended.
wait_end() { await "$2 to end" process_ended "$1"; }

# The texts of a window's controls, one a line (window_probe --texts).
texts_show() { # text [title]
  local texts
  texts=$(e2e_probe --texts "${@:2}")
  e2e_seen="texts of ${2:-the window in front}: $(echo "$texts" | paste -sd '|')"
  grep -qxF -- "$1" <<<"$texts"
}

# wait_text TEXT [TITLE]: until a control of the window with the title (of the
# window in front without one) holds exactly the text.
wait_text() { await "'$1' in a control of ${2:-the window in front}" texts_show "$@"; }

menu_is() {
  e2e_seen="a popup menu $(e2e_probe --menu)"
  [ "$e2e_seen" = "a popup menu $1" ]
}

# wait_menu open|closed: until a popup menu is shown, or none is.
wait_menu() { await "the popup menu to be $1" menu_is "$1"; }

# The text of the control that has the keyboard focus.
focus_text() { e2e_probe --focus-text; }

# type_over TEXT [CLEARING KEYS...]: the focused field's text replaced by the
# typed text (cleared with Ctrl+A and Backspace unless other keys are given),
# then checked. Keys can be lost on their way through a busy X server and Wine:
# what did not arrive is typed again, a few times; then the test fails as a fault
# of its typing, not of the program.
type_over() {
  local text=$1 try seen last same
  shift
  [ $# -gt 0 ] || set -- ctrl+a BackSpace
  local clear=("$@")
  for try in 1 2 3; do
    xdotool key "${clear[@]}"
    xdotool type --delay 40 "$text"
    # The field answers the probe before it has read all typed keys: wait
    # until its text stops changing.
    last=
    same=0
    while [ "$same" -lt 5 ]; do
      seen=$(focus_text)
      [ "$seen" = "$text" ] && return 0
      if [ "$seen" = "$last" ]; then same=$((same + 1)); else same=0; fi
      last=$seen
      sleep 0.2
    done
    echo "e2e: typed '$text', the field shows '$seen': typed again" >&2
  done
  fail "the test's typing did not arrive (lost on the way, not refused by the program): typed '$text', the field shows '$seen'"
}

# click_in WINDOW X Y [BUTTON]: a click at a point relative to the window's
# top-left corner.
click_in() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove --sync $((X + $2)) $((Y + $3)) click "${4:-1}"
}

# The test programs write "name x y" lines of their click targets (screen
# coordinates) and result lines into files of a folder given to them.

file_holds() { # file text [pid]
  e2e_seen="$(basename "$1"): $(cat "$1" 2>/dev/null | tr -d '\r' | paste -sd '|')"
  grep -qF -- "$2" "$1" 2>/dev/null && return 0
  # A program that ended writes no more: no use waiting.
  [ -n "${3:-}" ] && ! kill -0 "$3" 2>/dev/null && fail "the program ended without '$2' in $e2e_seen"
  return 1
}

# wait_for FILE TEXT: until the file holds the text (while the program with
# the process id in $pid runs, where there is one).
wait_for() { await "'$2' in $(basename "$1")" file_holds "$1" "$2" "${pid:-}"; }

# target FILE NAME: the screen point of a named click target.
target() { awk -v n="$2" '$1 == n { x = $2; y = $3 } END { print x, y }' "$1"; }
