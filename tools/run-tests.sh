#!/usr/bin/env bash
# Runs every test of a build folder in two phases, each using the whole
# machine: first the native tests on every core; then the Windows tests under
# Wine on virtual X displays (tools/run-win-tests.sh) beside each fuzz target
# of the fuzz build for FUZZ_SECONDS (default 30). The fuzz targets run on a
# third of the cores; as many Windows tests run at once as cores are idle once
# the native tests have ended (a busy or small machine gets fewer displays, at
# least 2). Both are bound by the processor, and the fuzz targets end after
# their time whatever share they got, so the two share the cores while both
# run and the Windows tests have them all afterwards. Each part's output and
# its time are shown as it ends; one closing line counts them all.
# Usage: run-tests.sh [build folder]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
export LC_ALL=C.UTF-8 LANG=C.UTF-8 TZ=UTC
export FUZZ_SECONDS=${FUZZ_SECONDS:-30}
jobs=$(nproc)
results=$build/test-results
rm -rf "$results"
mkdir -p "$results"
. "$root/tools/idle-cores.sh"

started=$SECONDS
elapsed() { local s=$((SECONDS - $1)); printf '%d min %02d s' $((s / 60)) $((s % 60)); }

ctest --test-dir "$build/native" -j "$jobs" --output-on-failure --timeout 300 \
  --output-junit "$results/native.xml" >"$results/native.log" 2>&1
echo "== native tests ($(elapsed "$started"))"
cat "$results/native.log"

# The fuzz targets' work is about a third of the Windows tests' and their own.
fuzz_jobs=$(((jobs + 2) / 3))
if [ -z "${TEST_DISPLAYS:-}" ]; then
  idle=$(idle_cores)
  export TEST_DISPLAYS=$((idle < 2 ? 2 : idle))
  export TEST_DISPLAYS_WHY="$idle of $jobs cores idle after the native tests"
fi
phase=$SECONDS
"$root/tools/run-win-tests.sh" "$build/win" "$results/win.xml" >"$results/win.log" 2>&1 &
win=$!

ctest --test-dir "$build/fuzz" -j "$fuzz_jobs" --output-on-failure \
  --timeout $((FUZZ_SECONDS + 300)) --output-junit "$results/fuzz.xml" >"$results/fuzz.log" 2>&1
echo "== fuzz targets, ${FUZZ_SECONDS} s each, $fuzz_jobs at a time ($(elapsed "$phase"))"
cat "$results/fuzz.log"

wait "$win"
echo "== Windows tests under Wine ($(elapsed "$phase"))"
cat "$results/win.log"
echo "(all tests: $(elapsed "$started"))"

files=()
for part in native fuzz win; do
  if [ -f "$results/$part.xml" ]; then
    files+=("$results/$part.xml")
  else
    echo "tests: the $part tests did not run (see above)"
    missing=1
  fi
done
retried=()
[ -f "$results/win.xml.retry.xml" ] && retried=(--retried "$results/win.xml.retry.xml")
python3 "$root/tools/ctest-results.py" summary "${retried[@]}" "${files[@]}" && [ -z "${missing:-}" ]
