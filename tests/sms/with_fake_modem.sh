#!/usr/bin/env bash
# Runs a Windows test program under Wine with a fake GSM modem (fake_modem.py)
# on a socat pty pair whose one end is the prefix's serial port COM<n>; the
# program finds the modem's transcript through ZELKOR_MODEM_TRANSCRIPT.
# Usage: with_fake_modem.sh <com port, e.g. COM41> program.exe [args...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$root/tools/test-display.sh"
export WINEPREFIX=${WINEPREFIX:-$root/build/wineprefix}
"$root/tools/wine-prefix.sh" || exit 1
port=$(echo "$1" | tr 'A-Z' 'a-z')
shift
dir=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -f "$WINEPREFIX/dosdevices/$port"
  rm -rf "$dir"
}
trap cleanup EXIT
socat pty,raw,echo=0,link="$dir/modem" pty,raw,echo=0,link="$dir/line" </dev/null >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -e "$dir/modem" ] && [ -e "$dir/line" ] && break
  sleep 0.05
done
[ -e "$dir/line" ] || { echo "with_fake_modem: socat made no pty pair" >&2; exit 1; }
: >"$dir/transcript.txt"
python3 "$here/fake_modem.py" "$dir/line" "$dir/transcript.txt" </dev/null &
pids+=($!)
ln -sfn "$dir/modem" "$WINEPREFIX/dosdevices/$port"
export ZELKOR_MODEM_TRANSCRIPT="$dir/transcript.txt"
"$root/tools/wine-exec.sh" "$@" </dev/null
