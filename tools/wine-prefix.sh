#!/usr/bin/env bash
# Creates the project's Wine prefix once; the first start takes ~10 s, later ones are quick.
# Fails loudly (the command and its output) when the prefix cannot be made.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
ready=$WINEPREFIX/.zelkor-ready-4
[ -f "$ready" ] && exit 0
for c in wine wineboot wineserver; do
  command -v "$c" >/dev/null || { echo "wine: command $c is missing (Debian package wine); run tools/setup.sh" >&2; exit 1; }
done
mkdir -p "$WINEPREFIX"
exec 9>"$WINEPREFIX.lock"
flock 9
[ -f "$ready" ] && exit 0
echo "wine: creating prefix $WINEPREFIX" >&2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
step() { # runs a command; on failure prints it with its output and stops
  "$@" >"$log" 2>&1 && return 0
  echo "wine: prefix set-up failed: $*" >&2
  cat "$log" >&2
  exit 1
}
step wineboot -i
# Wine waits up to two seconds for a window manager to acknowledge each window
# that is hidden or destroyed; the virtual test display has none.
step wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
# Debian's Wine does not load its own fonts (Tahoma, Marlett for the caption
# buttons) unless they sit in the prefix's Fonts folder.
step mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
step cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
# Help pages and web links open in the desktop's browser through Wine's
# browser bridge: the new prefix associates neither ".html" files nor links.
for ext in .html .htm; do
  step wine reg add "HKCR\\$ext" /ve /d htmlfile /f
done
step wine reg add 'HKCR\htmlfile\shell\open\command' /ve /d 'winebrowser.exe "%1"' /f
for scheme in http https; do
  step wine reg add "HKCR\\$scheme" /v 'URL Protocol' /d '' /f
  step wine reg add "HKCR\\$scheme\\shell\\open\\command" /ve /d 'winebrowser.exe "%1"' /f
done
step wineserver -w
touch "$ready"
