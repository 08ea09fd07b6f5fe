#!/usr/bin/env bash
# The program runs under the user's own locale: tools/wine-exec.sh (so `make
# run`) keeps LANG and LC_*, and a German desktop gets German dates, times and
# message-box buttons, an American one English ones. Where no locale is set at
# all, wine-exec.sh chooses one (C.UTF-8: English).
# Usage: user_locale.sh locale_probe.exe
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tools/test-display.sh"
probe=$1
[ -n "${DISPLAY:-}" ] || { echo "user_locale: needs an X display (make test starts one)"; exit 1; }

failed=0
# check "how the locale is set" expected-output env-assignments...
check() {
  local name=$1 expected=$2 got
  shift 2
  # Nothing of the caller's own locale may leak into the case.
  local clear=(-u LC_ALL -u LANG -u LANGUAGE)
  local v
  for v in $(env | grep -oE '^LC_[A-Z_]+' || true); do clear+=(-u "$v"); done
  local errors
  errors=$(mktemp)
  got=$(env "${clear[@]}" "$@" timeout 600 "$root/tools/wine-exec.sh" "$probe" 2>"$errors" | tr -d '\r')
  if [ "$got" != "$expected" ]; then
    echo "user_locale: $name: expected"
    echo "$expected"
    echo "got"
    echo "$got"
    echo "(Wine said:)"
    tail -n 20 "$errors"
    failed=1
  else
    echo "user_locale: $name: ok"
  fi
  rm -f "$errors"
}

german=$'date 15.12.2026\ntime 17:05:00\nbuttons &Ja &Nein'
english=$'date 12/15/2026\ntime 5:05:00 PM\nbuttons &Yes &No'
check "LANG=de_DE.UTF-8" "$german" LANG=de_DE.UTF-8
check "LANG=en_US.UTF-8" "$english" LANG=en_US.UTF-8
check "LC_MESSAGES and LC_TIME German under an English LANG" "$german" \
  LANG=en_US.UTF-8 LC_CTYPE=de_DE.UTF-8 LC_MESSAGES=de_DE.UTF-8 LC_TIME=de_DE.UTF-8
check "no locale set" "$english"
exit $failed
