#!/usr/bin/env bash
# Runs a Windows program under Wine with the project's own prefix (never ~/.wine).
# Usage: wine-exec.sh program.exe [args...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export LC_ALL=${LC_ALL:-C.UTF-8}
"$root/tools/wine-prefix.sh"
exec wine "$@"
