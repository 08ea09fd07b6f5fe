#!/usr/bin/env bash
# Runs every test of a build folder: the Windows tests under Wine on virtual X
# displays (tools/run-win-tests.sh), and beside them the native tests and then
# each fuzz target of the fuzz build for FUZZ_SECONDS (default 30). Each part's
# output is shown as it ends; one closing line counts them all.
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

"$root/tools/run-win-tests.sh" "$build/win" "$results/win.xml" >"$results/win.log" 2>&1 &
win=$!

ctest --test-dir "$build/native" -j "$jobs" --output-on-failure --timeout 300 \
  --output-junit "$results/native.xml" >"$results/native.log" 2>&1
echo "== native tests"
cat "$results/native.log"

# The fuzz targets take few cores: the Windows tests are the longer part.
ctest --test-dir "$build/fuzz" -j $((jobs / 4 > 1 ? jobs / 4 : 1)) --output-on-failure \
  --timeout $((FUZZ_SECONDS + 300)) --output-junit "$results/fuzz.xml" >"$results/fuzz.log" 2>&1
echo "== fuzz targets, ${FUZZ_SECONDS} s each"
cat "$results/fuzz.log"

wait "$win"
echo "== Windows tests under Wine"
cat "$results/win.log"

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
