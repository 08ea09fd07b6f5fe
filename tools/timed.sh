#!/usr/bin/env bash
# Runs a command and then prints how long it took: timed.sh <what> <command...>
what=$1
shift
start=$SECONDS
"$@"
status=$?
s=$((SECONDS - start))
printf '(%s: %d min %02d s)\n' "$what" $((s / 60)) $((s % 60))
exit $status
