#!/usr/bin/env bash
# Runs the live GPS test program under Wine with what it needs around it: two
# pty pairs made by socat, three of their ends linked as COM ports of the
# prefix (the driver reads one, the test feeds the others), and Debian's gpsd
# reading the second pair on a free local port. Everything is torn down at
# the end, whatever happens. Usage: live_gps.sh <test program> [args...]
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tools/test-display.sh"
export WINEPREFIX=${WINEPREFIX:-$root/build/wineprefix}
for c in socat gpsd python3; do
  command -v "$c" >/dev/null || { echo "live_gps: $c is missing (tools/setup.sh installs it)" >&2; exit 1; }
done
"$root/tools/wine-prefix.sh" || exit 1

work=$(mktemp -d /tmp/zelkor_gps.XXXXXX)
holders=()
pids=()
links=()
cleanup() {
  for p in "${holders[@]}" "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${holders[@]}"; do wait "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
  for l in "${links[@]}"; do rm -f "$l"; done
  rm -rf "$work"
}
trap cleanup EXIT

pair() { # pair NAME: a pty pair $work/NAME-a <-> $work/NAME-b
  socat pty,raw,echo=0,link="$work/$1-a" pty,raw,echo=0,link="$work/$1-b" &
  pids+=($!)
}
pair serial
pair gpsd
for i in $(seq 100); do
  [ -e "$work/serial-a" ] && [ -e "$work/serial-b" ] && [ -e "$work/gpsd-a" ] && [ -e "$work/gpsd-b" ] && break
  sleep 0.05
done

link() { # link COMn TARGET
  local l="$WINEPREFIX/dosdevices/${1,,}"
  rm -f "$l"
  ln -s "$2" "$l"
  links+=("$l")
  # The Wine server opens the port; being a session leader without a
  # terminal, it would take the pty as its controlling terminal and get a
  # hang-up when socat ends. A session of our own holds it first.
  setsid sh -c 'exec 3<>"$1"; exec sleep 1000000' _ "$2" &
  holders+=($!)
}
link COM41 "$work/serial-a"
link COM42 "$work/serial-b"
link COM43 "$work/gpsd-b"

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# -b: never write to the receiver; -n: read it before any client asks.
gpsd -N -n -b -S "$port" "$work/gpsd-a" >"$work/gpsd.log" 2>&1 &
pids+=($!)
for i in $(seq 100); do
  python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null && break
  sleep 0.05
done

export GPS_LIVE_DIR="Z:$work" GPS_LIVE_READ_COM=COM41 GPS_LIVE_FEED_COM=COM42 GPS_LIVE_GPSD_FEED_COM=COM43
export GPS_LIVE_GPSD_PORT=$port
timeout -s KILL 150 "$root/tools/wine-exec.sh" "$@"
