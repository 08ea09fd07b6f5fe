#!/usr/bin/env python3
"""Writes "3." and the first DECIMALS decimals of pi, then CR LF.

The digits come from Debian's `pi` command. It is asked for a few more
digits than needed and the text is cut, so the last decimal written is never
a rounded one.
"""
import argparse
import os
import subprocess
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("decimals", type=int)
    parser.add_argument("out")
    parser.add_argument("--pi", default="pi", help="the pi command")
    args = parser.parse_args()
    text = subprocess.run([args.pi, str(args.decimals + 11)], check=True, capture_output=True).stdout
    digits = text.strip()
    if not digits.startswith(b"3.") or not digits[2:].isdigit() or len(digits) < args.decimals + 2:
        sys.exit("unexpected output from " + args.pi)
    tmp = args.out + ".tmp"
    with open(tmp, "wb") as f:
        f.write(digits[: args.decimals + 2] + b"\r\n")
    os.replace(tmp, args.out)


if __name__ == "__main__":
    main()
