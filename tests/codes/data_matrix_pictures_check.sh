#!/usr/bin/env bash
# Decodes the Data Matrix pictures the window test saved (BMP and JPEG, every
# encodation) with ZXingReader and dmtxread; each must give back its text.
# $1: the folder with pictures.txt ("file hex-of-the-text readers [dmtx-hex]"
# per line, readers "zxing" or "zxing,dmtx"; dmtx-hex what dmtxread gives when
# it differs: it writes an ECI designator as a byte before the text).
set -uo pipefail
dir=$1
[ -s "$dir/pictures.txt" ] || { echo "no pictures in $dir: the window test did not save them"; exit 1; }
hex() { od -An -tx1 -v | tr -d ' \n'; }
failed=0
while read -r file expected readers dmtxExpected; do
  got=$(ZXingReader -format DataMatrix -bytes "$dir/$file" | hex)
  [ "$got" = "$expected" ] || { echo "ZXingReader $file: $got, expected $expected"; failed=1; }
  [[ $readers == *dmtx* ]] || continue
  got=$(dmtxread -N1 -m 20000 "$dir/$file" | hex)
  want=${dmtxExpected:-$expected}
  [ "$got" = "$want" ] || { echo "dmtxread $file: $got, expected $want"; failed=1; }
done < "$dir/pictures.txt"
[ "$failed" -eq 0 ] && echo "all pictures decode back to their texts"
exit "$failed"
