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
# The test holds a display of tools/run-win-tests.sh, so its program runs in
# that display's prefix (tools/test-display.sh): the second runs in the run's
# shared prefix, which has a server of its own. Run by hand, in a prefix of its own.
if [ -n "${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}" ] && [ -n "${WINEPREFIX:-}" ]; then
  second=$WINEPREFIX
else
  second=${WINEPREFIX:-$root/build/wineprefix}-second
fi
export ZELKOR_SHARED_FOLDER="Z:$folder"
(
  code=0
  # Without the display's name, so that wine-exec.sh keeps the prefix given here.
  env -u CTEST_RESOURCE_GROUP_0_DISPLAYS WINEPREFIX="$second" "$wine_exec" "$program" --gtest_filter='TwoPrefixes.*' "--zelkor-child-job=edit-when-ready,Z:$folder" \
    >/dev/null 2>&1 || code=$?
  # Written aside and renamed: the test reads the code as soon as the name stands.
  echo "$code" >"$folder/ended.part"
  mv "$folder/ended.part" "$folder/ended"
) &
other=$!
status=0
"$wine_exec" "$program" "$@" || status=$?
# The first gives up its wait only after minutes; the other then ends too.
wait "$other" || true
exit "$status"
