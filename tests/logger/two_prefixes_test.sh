#!/usr/bin/env bash
# Runs the test program in the test's own Wine prefix while a second copy of
# it runs in another prefix (another Wine server, as a second device would be)
# on the same folder: the second waits for the log book the first makes, edits
# it and stops inside its edit until the first says go. Its exit code is
# written to the folder's file "ended".
# Usage: two_prefixes_test.sh <wine-exec.sh> <program.exe> [arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
wine_exec=$1
program=$2
shift 2
folder=$(mktemp -d)
second=""
trap 'rm -rf "$folder"' EXIT
# A prefix of the run's other displays when there is one, else one of its own.
if [ -n "${ZELKOR_TEST_PREFIXES:-}" ] && [ -d "$ZELKOR_TEST_PREFIXES/0" ]; then
  second=$ZELKOR_TEST_PREFIXES/0
else
  second=${WINEPREFIX:-$root/build/wineprefix}-second
fi
export ZELKOR_SHARED_FOLDER="Z:$folder"
(
  code=0
  WINEPREFIX=$second "$wine_exec" "$program" --gtest_filter='TwoPrefixes.*' "--zelkor-child-job=edit-when-ready,Z:$folder" \
    >/dev/null 2>&1 || code=$?
  echo "$code" >"$folder/ended"
) &
other=$!
status=0
"$wine_exec" "$program" "$@" || status=$?
# The first gives up its wait only after minutes; the other then ends too.
wait "$other" || true
exit "$status"
