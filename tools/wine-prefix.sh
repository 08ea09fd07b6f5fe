#!/usr/bin/env bash
# Creates the project's Wine prefix once; the first start takes ~10 s, later ones are quick.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
[ -f "$WINEPREFIX/.zelkor-ready-3" ] && exit 0
mkdir -p "$WINEPREFIX"
exec 9>"$WINEPREFIX.lock"
flock 9
[ -f "$WINEPREFIX/.zelkor-ready-3" ] && exit 0
echo "wine: creating prefix $WINEPREFIX" >&2
wineboot -i >/dev/null 2>&1 || true
# Wine waits up to two seconds for a window manager to acknowledge each window
# that is hidden or destroyed; the virtual test display has none.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
# Debian's Wine does not load its own fonts (Tahoma, Marlett for the caption
# buttons) unless they sit in the prefix's Fonts folder.
cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
wineserver -w
touch "$WINEPREFIX/.zelkor-ready-3"
