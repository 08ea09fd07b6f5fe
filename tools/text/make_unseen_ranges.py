#!/usr/bin/env python3
"""Writes framework/unseen_characters.inc: the code point ranges that show no
sign of their own where a message quotes them, so a refusal names them in
words or by their code instead (framework/character_names.cpp).

Taken from Python's Unicode database: controls (Cc), format characters (Cf),
surrogates (Cs), private use (Co), unassigned code points (Cn), spaces and
separators (Zs, Zl, Zp) and combining marks (Mn, Mc, Me), plus the fillers
that are letters by category but draw nothing (Hangul fillers, the braille
blank). Run again when Python's Unicode version moves on:

    python3 tools/text/make_unseen_ranges.py framework/unseen_characters.inc
"""
import sys
import unicodedata

UNSEEN_CATEGORIES = {"Cc", "Cf", "Cs", "Co", "Cn", "Zs", "Zl", "Zp", "Mn", "Mc", "Me"}
BLANK_LETTERS = {0x115F, 0x1160, 0x2800, 0x3164, 0xFFA0}


def unseen(code):
    return code in BLANK_LETTERS or unicodedata.category(chr(code)) in UNSEEN_CATEGORIES


def ranges():
    start = None
    for code in range(0x110000):
        if unseen(code):
            if start is None:
                start = code
        elif start is not None:
            yield start, code - 1
            start = None
    if start is not None:
        yield start, 0x10FFFF


def main():
    out = sys.argv[1]
    rows = list(ranges())
    with open(out, "w", encoding="ascii", newline="\n") as f:
        f.write("// Written by tools/text/make_unseen_ranges.py from Unicode %s: do not edit.\n"
                % unicodedata.unidata_version)
        f.write("// First and last code point of each run that shows no sign of its own.\n")
        for first, last in rows:
            f.write("{0x%04X, 0x%04X},\n" % (first, last))


if __name__ == "__main__":
    main()
