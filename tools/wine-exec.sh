#!/usr/bin/env bash
# Runs a Windows program under Wine with the project's own prefix (never ~/.wine).
# Usage: wine-exec.sh program.exe [args...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/test-display.sh"
export WINEPREFIX=${WINEPREFIX:-$root/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Wine takes the program's user locale (dates, times, the system's own button
# captions) from LANG and LC_*: the user's own settings stay. Only where none
# is set is one chosen, so that Wine does not fall back to a bare "C".
if ! env | grep -qE '^(LANG|LC_[A-Z_]+)=.'; then
  export LC_ALL=C.UTF-8
fi
"$root/tools/wine-prefix.sh"
exec wine "$@"
