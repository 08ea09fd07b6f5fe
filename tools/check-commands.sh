#!/usr/bin/env bash
# Checks that every command listed in tools/packages/commands.list exists and that
# its package is one the set-up installs. One line per fault, naming the command
# and its package; exit status 1 when anything is missing.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
list=$here/packages/commands.list
installed_by_setup=$(sed 's/#.*//' "$here"/packages/*.txt | tr -s ' \t' '\n' | grep -v '^$' | sort -u)
python=/usr/bin/python3; [ -x "$python" ] || python=python3

faults=0
while read -r command package _; do
  if ! grep -qxF "$package" <<<"$installed_by_setup"; then
    echo "setup: package $package (for $command) is not in tools/packages/*.txt"
    faults=$((faults + 1))
  fi
  case $command in
    py:*) "$python" -c "import ${command#py:}" >/dev/null 2>&1 ;;
    pm:*) perl -M"${command#pm:}" -e 1 >/dev/null 2>&1 ;;
    locale:*) locale -a 2>/dev/null | tr -d '-' | grep -qix "$(tr -d '-' <<<"${command#locale:}")" ;;
    *) command -v "$command" >/dev/null 2>&1 ;;
  esac || { echo "setup: command $command is missing (Debian package $package)"; faults=$((faults + 1)); }
done < <(sed 's/#.*//' "$list" | grep -v '^[[:space:]]*$')
[ "$faults" -eq 0 ]
