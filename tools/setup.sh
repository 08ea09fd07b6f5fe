#!/usr/bin/env bash
# Machine set-up for building and testing Zelkor on Debian 12.
# Installs the Debian packages that are missing, then cross-builds the libraries
# Debian ships only for Linux (libjpeg-turbo, pugixml, GoogleTest) into a cache
# folder reused by every later run and every clone. A second run only checks.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${ZELKOR_CACHE:-/var/cache/zelkor}
link=$cache/mingw64
# Bump when the cross-built libraries or their options change.
cross_version=1
stamp_version=$( (echo "$cross_version"; cat "$here/../cmake/mingw-w64.cmake") | sha256sum | cut -c1-16)
stamp=$cache/cross-$stamp_version.done

# One package a line in tools/packages/*.txt, one file per area; "#" starts a comment.
mapfile -t packages < <(sed 's/#.*//' "$here"/packages/*.txt | tr -s ' \t' '\n' | grep -v '^$' | sort -u)

sudo_if_needed() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ] || ! ls /etc/apt/sources.list.d/zelkor-src.sources >/dev/null 2>&1; then
  echo "setup: installing Debian packages: ${missing[*]:-(none)}"
  # Source entries let us cross-build Debian's own libjpeg-turbo and pugixml.
  sudo_if_needed tee /etc/apt/sources.list.d/zelkor-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  sudo_if_needed apt-get update -qq -o DPkg::Lock::Timeout=900
  if [ ${#missing[@]} -gt 0 ]; then
    sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      -o DPkg::Lock::Timeout=900 "${missing[@]}"
  fi
fi
# The locale tests switch to a German locale (decimal comma), and the Windows
# programs are checked under a German and an American user locale.
for loc in de_DE en_US; do
  locale -a 2>/dev/null | grep -qix "$loc.utf8" && continue
  sudo_if_needed sed -i "s/^# *$loc.UTF-8 UTF-8/$loc.UTF-8 UTF-8/" /etc/locale.gen
  grep -q "^$loc.UTF-8 UTF-8" /etc/locale.gen || echo "$loc.UTF-8 UTF-8" | sudo_if_needed tee -a /etc/locale.gen >/dev/null
  sudo_if_needed locale-gen >/dev/null
done
# Every command the build and the tests start must now exist: stop with its name otherwise.
"$here/check-commands.sh" || { echo "setup: stopped: the commands above are missing" >&2; exit 1; }
# npm packages the tests run with node, kept in the cache (tools/packages/npm.list).
[ -d "$cache" ] || { sudo_if_needed mkdir -p "$cache" && sudo_if_needed chown "$(id -u):$(id -g)" "$cache"; }
"$here/npm-peers.sh" || { echo "setup: stopped: the npm packages could not be installed" >&2; exit 1; }

final=$cache/mingw64-$stamp_version
ready() { [ -f "$stamp" ] && [ -f "$final/.complete" ] && [ "$(readlink "$link")" = "$final" ]; }
ready && exit 0

sudo_if_needed mkdir -p "$cache"
sudo_if_needed chown "$(id -u):$(id -g)" "$cache"
# Several clones may set up at once: one builds, the others wait and reuse.
exec 8>"$cache/.setup.lock"
flock 8
ready && exit 0

# Each version gets its own folder, built aside and renamed into place, and the
# link moves atomically: a build running meanwhile never sees a partial prefix.
work=$(mktemp -d "$cache/build.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
toolchain=$here/../cmake/mingw-w64.cmake

cross_build() { # name srcdir cmake-args...
  local name=$1 src=$2; shift 2
  echo "setup: cross-building $name for Windows"
  cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$work/$name.log" 2>&1 \
    || { cat "$work/$name.log"; exit 1; }
  cmake --build "$work/build-$name" >>"$work/$name.log" 2>&1 || { tail -50 "$work/$name.log"; exit 1; }
  cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 || { tail -50 "$work/$name.log"; exit 1; }
}

fetch_source() { # debian-source-package -> prints the unpacked folder
  (cd "$work" && apt-get source -qq "$1" >/dev/null 2>&1) || { echo "setup: apt-get source $1 failed" >&2; exit 1; }
  find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1*" | head -n1
}

if [ ! -f "$final/.complete" ]; then
  cross_build libjpeg-turbo "$(fetch_source libjpeg-turbo)" \
    -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF
  cross_build pugixml "$(fetch_source pugixml)" -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF
  cross_build googletest /usr/src/googletest -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF
  touch "$prefix/.complete"
  rm -rf "$final"
  mv "$prefix" "$final"
fi
[ -L "$link" ] || rm -rf "$link"   # a plain folder from an older set-up
ln -sfn "$final" "$link.tmp" && mv -T "$link.tmp" "$link"
rm -f "$cache"/cross-*.done
touch "$stamp"
echo "setup: done ($cache)"
