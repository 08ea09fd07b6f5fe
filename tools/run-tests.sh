#!/usr/bin/env bash
# Runs the tests of a build folder, each part using the whole machine:
# - native: the native tests on every core. `make test` starts them as soon as
#   the native tree is built, while the other trees still build.
# - rest: the Windows tests under Wine on virtual X displays
#   (tools/run-win-tests.sh) beside each fuzz target of the fuzz build for
#   FUZZ_SECONDS (default 30), then one closing line that counts the tests of
#   all parts. As many Windows tests run at once as cores are idle when this
#   part starts (a busy or small machine gets fewer displays, at least 2). A
#   Windows test mostly waits for its Wine server and its X display, one call
#   after another, and each wait grows with every process that holds a core
#   meanwhile: beside fuzz targets of the same priority, the log book's tests
#   took three times as long. So the fuzz targets (a third of the cores) run
#   at a lower priority and take the processor time that the Windows tests
#   leave; once those have ended, all of it.
# - all (the default): both, one after the other.
# Each part's output and its time are shown as it ends. A part that fails
# still lets the next run: the closing line counts the failures of all.
# Usage: run-tests.sh [native|rest|all] [build folder]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
part=all
case "${1:-}" in native | rest | all) part=$1; shift ;; esac
build=$(cd "${1:-$root/build}" && pwd)
export LC_ALL=C.UTF-8 LANG=C.UTF-8 TZ=UTC
export FUZZ_SECONDS=${FUZZ_SECONDS:-30}
jobs=$(nproc)
results=$build/test-results
. "$root/tools/idle-cores.sh"

elapsed() { local s=$((SECONDS - $1)); printf '%d min %02d s' $((s / 60)) $((s % 60)); }

# The tests' temporary files go to memory where the machine has a tmpfs: the
# log book's tests alone ask the disk to flush thousands of times, and tests
# side by side queue at the disk's journal for it. Under Wine too (each
# display's prefix takes its temporary folder from TMPDIR, run-win-tests.sh).
if [ -z "${ZELKOR_TEST_TMP:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  ZELKOR_TEST_TMP=$(mktemp -d /dev/shm/zelkor-tests.XXXXXX) && trap 'rm -rf "$ZELKOR_TEST_TMP"' EXIT
fi
[ -n "${ZELKOR_TEST_TMP:-}" ] && export TMPDIR=$ZELKOR_TEST_TMP

run_native() {
  rm -rf "$results"
  mkdir -p "$results"
  local started=$SECONDS
  ctest --test-dir "$build/native" -j "$jobs" --output-on-failure --timeout 300 \
    --output-junit "$results/native.xml" >"$results/native.log" 2>&1
  echo "== native tests ($(elapsed "$started"))"
  cat "$results/native.log"
}

run_rest() {
  mkdir -p "$results"
  rm -f "$results"/fuzz.* "$results"/win.*
  # The fuzz targets' work is about a third of the Windows tests' and their own.
  local fuzz_jobs=$(((jobs + 2) / 3)) started=$SECONDS idle
  if [ -z "${TEST_DISPLAYS:-}" ]; then
    idle=$(idle_cores)
    export TEST_DISPLAYS=$((idle < 2 ? 2 : idle))
    export TEST_DISPLAYS_WHY="$idle of $jobs cores idle after the builds and the native tests"
  fi
  "$root/tools/run-win-tests.sh" "$build/win" "$results/win.xml" >"$results/win.log" 2>&1 &
  local win=$!

  nice -n 10 ctest --test-dir "$build/fuzz" -j "$fuzz_jobs" --output-on-failure \
    --timeout $((FUZZ_SECONDS + 300)) --output-junit "$results/fuzz.xml" >"$results/fuzz.log" 2>&1
  echo "== fuzz targets, ${FUZZ_SECONDS} s each, $fuzz_jobs at a time ($(elapsed "$started"))"
  cat "$results/fuzz.log"

  wait "$win"
  echo "== Windows tests under Wine ($(elapsed "$started"))"
  cat "$results/win.log"
  summary
}

summary() {
  local files=() missing= part retried=()
  for part in native fuzz win; do
    if [ -f "$results/$part.xml" ]; then
      files+=("$results/$part.xml")
    else
      echo "tests: the $part tests did not run (see above)"
      missing=1
    fi
  done
  [ -f "$results/win.xml.retry.xml" ] && retried=(--retried "$results/win.xml.retry.xml")
  python3 "$root/tools/ctest-results.py" summary "${retried[@]}" "${files[@]}" && [ -z "$missing" ]
}

case $part in
  native) run_native ;;
  rest) run_rest ;;
  all) run_native && run_rest ;;
esac
