#!/usr/bin/env bash
# Zelkor.exe binds at its start only the libraries every window needs; the
# others (common controls, shell, sound, random numbers, transparent bitmaps)
# are bound when first used. Each library bound at the start, with those it
# binds itself, delays the main window under Wine.
# Usage: start_imports.sh objdump Zelkor.exe
set -euo pipefail
objdump=$1
program=$2
expected="GDI32.dll KERNEL32.dll msvcrt.dll USER32.dll"
bound=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -f | tr '\n' ' ' | sed 's/ $//')
if [ "$bound" != "$expected" ]; then
  echo "Zelkor.exe binds at its start: $bound"
  echo "expected only:                 $expected"
  exit 1
fi
echo "Zelkor.exe binds at its start only: $bound"
