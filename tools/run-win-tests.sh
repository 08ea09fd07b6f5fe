#!/usr/bin/env bash
# Runs the Windows tests of a win build under Wine, side by side.
# Usage: run-win-tests.sh <win build> <results.xml> [ctest arguments...]
#
# Each Windows test program holds a virtual X display of its own for its
# whole run, handed out by CTest's resource allocation: the resource spec file
# lists the displays, and tools/test-display.sh turns the one CTest gave a
# test into its DISPLAY and WINEPREFIX. Every display has a Wine prefix and a
# Wine server of its own (tools/wine-prefixes.sh), so focus, the clipboard and
# real X input stay within one test, and tests side by side never queue at one
# server (a Wine server answers its programs' calls one at a time). Tests that
# hold no display, and the second program of a test that needs one in another
# prefix, use one more display and the project's prefix.
#
# As many tests run at once as the machine can carry: the cores that other
# work leaves idle at the start (measured over two seconds), at least 2, at
# most the number of cores; TEST_DISPLAYS=n sets another number. One display
# per core on a machine that is busy with other work starves every test.
#
# A test that failed without printing a line of its own (Wine ended it before
# its main function ran) is run once more; the results of both runs go to
# <results.xml> and <results.xml>.retry.xml.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
win=$(cd "${1:?win build folder}" && pwd)
results=${2:?results file}
shift 2
cores=$(nproc)

. "$root/tools/idle-cores.sh"
if [ -n "${TEST_DISPLAYS:-}" ]; then
  parallel=$TEST_DISPLAYS
  why=${TEST_DISPLAYS_WHY:-TEST_DISPLAYS}
else
  idle=$(idle_cores)
  parallel=$((idle < 2 ? 2 : idle))
  why="$idle of $cores cores idle at the start"
fi
export TEST_DISPLAYS=$parallel
run=$(mktemp -d)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Xlib looks for X resources (~/.Xdefaults, ~/.Xdefaults-<host>) at each cursor
# and font Wine asks for as long as it found none: tens of thousands of failed
# opens per test program. A file of the run's own ends the search at once.
printf 'zelkor.tests: on\n' >"$run/Xresources"
export XENVIRONMENT=$run/Xresources

xvfb_pids=()
servers=()
server_log=/dev/null
temp_links=()
finish() {
  local p
  for p in "${servers[@]}"; do WINEPREFIX=$p wineserver -k >>"$server_log" 2>&1; done
  for p in "${xvfb_pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${temp_links[@]}"; do rm -f "$p" && mkdir -p "$p"; done
  rm -rf "$run"
}
trap finish EXIT

mapfile -t all_prefixes < <("$root/tools/wine-prefixes.sh" "$(dirname "$win")")
if [ "${#all_prefixes[@]}" -lt 3 ]; then
  echo "tests: stopped: a Wine prefix could not be made (see above); no Windows test was run"
  exit 1
fi
shared_prefix=${all_prefixes[0]}
count=$((${#all_prefixes[@]} - 1))
prefixes=$(dirname "${all_prefixes[1]}")

# Each display's prefix keeps its user's temporary folder (where the tests
# make theirs) in the run's own folder, under TMPDIR: tools/run-tests.sh sets
# it to memory. Put back as a plain folder at the end.
for ((n = 1; n < ${#all_prefixes[@]}; n++)); do
  for temp in "${all_prefixes[$n]}"/drive_c/users/*/Temp; do
    [ "$(basename "$(dirname "$temp")")" = Public ] && continue
    mkdir -p "$run/temp-$n"
    rm -rf "$temp" && ln -s "$run/temp-$n" "$temp" && temp_links+=("$temp")
  done
done

# The displays: Xvfb picks a free display number and writes it once it accepts clients.
displays=()
for p in "${all_prefixes[@]}"; do
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$run/display-${#displays[@]}" 2>/dev/null &
  xvfb_pids+=($!)
  displays+=("")
done
for ((n = 0; n < ${#displays[@]}; n++)); do
  for _ in $(seq 200); do
    [ -s "$run/display-$n" ] && break
    kill -0 "${xvfb_pids[$n]}" 2>/dev/null || break
    sleep 0.05
  done
  [ -s "$run/display-$n" ] || { echo "tests: stopped: Xvfb did not start; no Windows test was run"; exit 1; }
  displays[$n]=:$(head -n1 "$run/display-$n")
done

# Each prefix's Wine server stays up for the whole run (-p), and its service
# processes and desktop are started first with their output going nowhere:
# the test program that started them would otherwise pass its output pipe on
# to them, and CTest would wait for that pipe (so for the end of the whole
# run) before counting the test as finished. GetDesktopWindow is what makes
# Wine start its desktop. Wine closes a desktop a second after its last
# program ends, and the next program would start it again (about 150 times a
# run): a program of the build that only holds the desktop keeps it up until
# the server is stopped at the end. The servers write to a log of their own beside the
# results, not into the tests' log: Debian's server lists every object it
# still holds (thousands of lines) when it is signalled or shut down.
server_log=$results.wineserver.log
: >"$server_log"
started=()
for ((n = 0; n < ${#all_prefixes[@]}; n++)); do
  (
    export WINEPREFIX=${all_prefixes[$n]} DISPLAY=${displays[$n]}
    wineserver -p >>"$server_log" 2>&1
    wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1
    wine "$win/tests/support/zelkor_desktop_holder.exe" </dev/null >/dev/null 2>&1 &
  ) &
  started+=($!)
  servers+=("${all_prefixes[$n]}")
done
wait "${started[@]}"

spec=$run/displays.json
{
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"displays": ['
  for ((n = 0; n < count; n++)); do printf '%s{"id": "%d", "slots": 1}' "$([ "$n" -gt 0 ] && echo ', ')" "$n"; done
  printf ']}]}\n'
} >"$spec"
export ZELKOR_TEST_DISPLAYS="${displays[*]:1}" ZELKOR_TEST_PREFIXES=$prefixes
export DISPLAY=${displays[0]} WINEPREFIX=$shared_prefix

# The Windows tests run beside the native tests and the fuzz targets: a test's
# time grows with the load while its work does not, so the time-out that ends
# a hung program is generous.
win_ctest() {
  ctest --test-dir "$win" -j "$parallel" --resource-spec-file "$spec" --output-on-failure --timeout 600 "$@"
}
echo "(Windows tests on $count displays, $parallel at a time: $why)"
retry=$results.retry.xml
rm -f "$results" "$retry"
win_ctest --output-junit "$results" "$@"
mapfile -t early < <(python3 "$root/tools/ctest-results.py" early-ends "$results")
if [ "${#early[@]}" -gt 0 ]; then
  echo "(ended before their first line under Wine, so run once more: ${early[*]})"
  pattern=$(printf '%s|' "${early[@]}")
  win_ctest --output-junit "$retry" -R "^(${pattern%|})\$"
fi
# Passed when every test passed, the second run counting for those run twice.
retried=()
[ -f "$retry" ] && retried=(--retried "$retry")
python3 "$root/tools/ctest-results.py" summary "${retried[@]}" "$results" | sed 's/^tests:/Windows tests:/'
[ "${PIPESTATUS[0]}" -eq 0 ]
