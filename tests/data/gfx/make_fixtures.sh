#!/usr/bin/env bash
# Regenerates the graphics test pictures with ImageMagick (run in this folder).
# The .pixels files hold ImageMagick's own decoding of each JPEG, the reference
# the decoder is compared with.
set -euo pipefail
cat > /tmp/rgb4x3.ppm <<'PPM'
P3
4 3
255
255 0 0   0 255 0   0 0 255   255 255 255
0 0 0   10 20 30   200 100 50   255 255 0
128 128 128   0 255 255   255 0 255   90 60 30
PPM
convert /tmp/rgb4x3.ppm -type TrueColor BMP3:rgb4x3_24bit.bmp
convert /tmp/rgb4x3.ppm -type Palette BMP3:rgb4x3_4bit.bmp
convert /tmp/rgb4x3.ppm -type Palette -colors 16 -compress RLE BMP3:rgb4x3_8bit_rle.bmp
convert /tmp/rgb4x3.ppm -alpha on -channel A -evaluate set 100% BMP:rgb4x3_32bit_v5.bmp
convert -size 8x8 xc:red -size 8x8 xc:lime +append \( -size 8x8 xc:blue -size 8x8 xc:white +append \) -append /tmp/q.ppm
convert /tmp/q.ppm -quality 95 -sampling-factor 1x1 quadrants16.jpg
convert /tmp/q.ppm -quality 95 -sampling-factor 1x1 -interlace Plane quadrants16_progressive.jpg
convert /tmp/q.ppm -quality 95 -colorspace CMYK quadrants16_cmyk.jpg
convert -size 16x8 gradient:black-white -rotate 90 -quality 95 -colorspace Gray gradient8x16_gray.jpg
convert /tmp/q.ppm image16.png
# Cut in the middle of the compressed data.
/usr/bin/python3 -c "
d = open('quadrants16.jpg', 'rb').read(); i = d.find(b'\xff\xda')
open('truncated.jpg', 'wb').write(d[:i + (len(d) - i) // 2])"
for f in quadrants16 quadrants16_progressive quadrants16_cmyk gradient8x16_gray; do
  convert $f.jpg -colorspace sRGB -depth 8 txt:- | /usr/bin/python3 -c "
import re, sys
lines = sys.stdin.read().splitlines()
w, h = map(int, re.match(r'# ImageMagick pixel enumeration: (\d+),(\d+)', lines[0]).groups())
px = {}
for l in lines[1:]:
    x, y, r, g, b = map(int, re.match(r'(\d+),(\d+): \((\d+),(\d+),(\d+)', l).groups())
    px[(x, y)] = (r, g, b)
print('%d %d' % (w, h))
for y in range(h):
    print(' '.join('%d,%d,%d' % px[(x, y)] for x in range(w)))" > $f.jpg.pixels
done
