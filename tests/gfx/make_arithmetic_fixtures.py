#!/usr/bin/env python3
"""Arithmetic-coded JPEG pictures from Debian's cjpeg and jpegtran, written
by the build for the picture tests: 1024 x 1024, a photo-like one and one
whose lower half is one colour (its coded data ends long before its last
row: the encoder drops the zero bytes that code the flat part), each in the
sequential and the progressive coding."""
import random
import subprocess
import sys
from pathlib import Path

SIZE = 1024


def picture(flat_lower_half):
    rng = random.Random(20261215)
    noise = [rng.randrange(256) for _ in range(4096)]
    rows = bytearray()
    for y in range(SIZE):
        for x in range(SIZE):
            if flat_lower_half and y >= SIZE // 2:
                rows += b"\xff\xff\xff"
            else:
                rows += bytes(((x * 7 + noise[(x * 31 + y * 17) % 4096]) % 256,
                               (y * 5 + noise[(x + y * 13) % 4096]) % 256, (x ^ y) % 256))
    return b"P6\n%d %d\n255\n" % (SIZE, SIZE) + bytes(rows)


def main(out_dir):
    out = Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    for name, flat in (("photo", False), ("half_flat", True)):
        ppm = picture(flat)
        sequential = subprocess.run(["cjpeg", "-arithmetic"], input=ppm, capture_output=True, check=True).stdout
        (out / f"{name}_arithmetic.jpg").write_bytes(sequential)
        progressive = subprocess.run(["jpegtran", "-arithmetic", "-progressive"], input=sequential,
                                     capture_output=True, check=True).stdout
        (out / f"{name}_arithmetic_progressive.jpg").write_bytes(progressive)


if __name__ == "__main__":
    main(sys.argv[1])
