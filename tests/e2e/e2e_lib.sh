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

# wait_window TITLE [SECONDS]: until a window with the title (a regular
# expression) exists, 10 s at most; prints its id.
wait_window() {
  local w
  for _ in $(seq $((${2:-10} * 10))); do
    w=$(xdotool search --name "$1" 2>/dev/null | head -1) && [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}

wait_gone() {
  for _ in $(seq 50); do xdotool search --name "$1" >/dev/null 2>&1 || return 0; sleep 0.1; done
  return 1
}

# wait_end PID: true once the process has ended (within 10 s).
wait_end() {
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}

# click_in WINDOW X Y [BUTTON]: a click at a point relative to the window's top-left corner.
click_in() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove --sync $((X + $2)) $((Y + $3)) click "${4:-1}"
  sleep 0.4
}

# The test programs write "name x y" lines of their click targets (screen
# coordinates) and result lines into files of a folder given to them.

# wait_for FILE TEXT SECONDS: until the file holds the text (while the program runs).
wait_for() {
  for _ in $(seq $(($3 * 10))); do
    grep -qF "$2" "$1" 2>/dev/null && return 0
    [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null && break
    sleep 0.1
  done
  fail "no '$2' in $(basename "$1"): $(cat "$(dirname "$1")"/*.txt 2>/dev/null)"
}

# target FILE NAME: the screen point of a named click target.
target() { awk -v n="$2" '$1 == n { x = $2; y = $3 } END { print x, y }' "$1"; }
