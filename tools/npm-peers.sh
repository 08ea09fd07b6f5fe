#!/usr/bin/env bash
# Installs the npm packages of tools/packages/npm.list into $ZELKOR_CACHE/npm
# unless each is already there at its version (so a second run works offline).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${ZELKOR_CACHE:-/var/cache/zelkor}
dir=$cache/npm
mapfile -t wanted < <(sed 's/#.*//' "$here/packages/npm.list" | tr -s ' \t' '\n' | grep -v '^$')
[ ${#wanted[@]} -gt 0 ] || exit 0

missing=()
for entry in "${wanted[@]}"; do
  name=${entry%@*} version=${entry##*@}
  have=$(node -p "require('$dir/node_modules/$name/package.json').version" 2>/dev/null || true)
  [ "$have" = "$version" ] || missing+=("$entry")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing npm packages into $dir: ${missing[*]}"
mkdir -p "$dir"
[ -f "$dir/package.json" ] || echo '{"name":"zelkor-npm-peers","private":true}' >"$dir/package.json"
npm install --prefix "$dir" --no-audit --no-fund --silent --save-exact "${missing[@]}"
