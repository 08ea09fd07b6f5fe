#!/usr/bin/env bash
# Runs the logger's time-zone window test program once per zone, with TZ set
# the way a Linux user sets it (Wine takes the zone from it) and the expected
# times worked out beside it by Python's zoneinfo (zone_reference.py): a zone
# east of UTC with summer time, one a quarter hour off the hour, two west of
# UTC (one a half hour off), and no TZ at all (the machine's own zone).
# Usage: zone_window_test.sh <wine-exec.sh> <program.exe> [arguments...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wine_exec=$1
shift
expected=$(mktemp)
trap 'rm -f "$expected"' EXIT
failed=()
for zone in Europe/Berlin Asia/Kathmandu America/St_Johns America/New_York -; do
  (
    if [ "$zone" = - ]; then unset TZ; else export TZ=$zone; fi
    python3 "$here/zone_reference.py" >"$expected"
    echo "zone: ${TZ:-(none)}"
    ZELKOR_ZONE_EXPECTED="Z:$expected" "$wine_exec" "$@"
  ) || failed+=("$zone")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed in the zones: ${failed[*]}" >&2
  exit 1
fi
