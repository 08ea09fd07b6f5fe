#!/usr/bin/env bash
# Runs the native tests directly and the Windows tests under Wine on a private
# virtual X display, then prints one combined closing line.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
export LC_ALL=C.UTF-8 LANG=C.UTF-8 TZ=UTC
jobs=$(nproc)
log=$(mktemp)
trap 'rm -f "$log"' EXIT

echo "== native tests"
ctest --test-dir "$build/native" -j "$jobs" --output-on-failure --timeout 300 2>&1 | tee -a "$log"
native_rc=${PIPESTATUS[0]}

echo "== Windows tests under Wine"
if ! "$root/tools/wine-prefix.sh"; then
  echo "tests: stopped: the Wine prefix could not be made (see above); no Windows test was run"
  exit 1
fi
# One Xvfb for the whole run; Wine's desktop process binds to the first display it sees.
# The tests without windows go first, then the window tests, which share the display.
# A window test program that fails is run once more (under load Wine now and then
# ends one before its first line runs); a test that fails its checks fails both
# runs and stays red.
# The Wine server stays up for the whole run (-p), and its service processes and
# desktop are started first with their output going nowhere: the test program
# that started them would otherwise pass its output pipe on to them, and CTest
# would wait for that pipe (so for the end of the whole run) before counting
# the test as finished. GetDesktopWindow is what makes Wine start its desktop.
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash -c '
  export WINEPREFIX="$3" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  wineserver -p
  wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1
  ctest --test-dir "$1/win" -j "$2" --output-on-failure --timeout 300 -LE gui
  rc=$?
  ctest --test-dir "$1/win" -j "$2" --output-on-failure --timeout 300 --repeat until-pass:2 -L gui || rc=1
  wineserver -k 2>/dev/null
  exit $rc' _ "$build" "$jobs" "$build/wineprefix" 2>&1 | tee -a "$log"
win_rc=${PIPESTATUS[0]}

passed=0; failed=0
while read -r _ _ _ nfail _ _ _ _ total; do
  failed=$((failed + nfail)); passed=$((passed + total - nfail))
done < <(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log")
echo "tests: $passed passed, $failed failed"
[ "$native_rc" -eq 0 ] && [ "$win_rc" -eq 0 ]
