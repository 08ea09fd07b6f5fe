#!/usr/bin/env bash
# Starts Zelkor.exe under Wine with the project's own prefix.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/win}; shift || true
if [ -z "${DISPLAY:-}" ]; then
  echo "make run: no X display (DISPLAY is not set); start one, or use: xvfb-run make run" >&2
  exit 1
fi
exe=$build/bin/Zelkor.exe
[ -f "$exe" ] || { echo "make run: $exe was not built" >&2; exit 1; }
exec "$root/tools/wine-exec.sh" "$exe" "$@"
