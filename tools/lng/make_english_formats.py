#!/usr/bin/env python3
"""Writes the English wording of every format text of tools/lng/texts.tsv as a
C++ table, so that a language row whose directives do not fit the arguments
can fall back to it.

  make_english_formats.py OUTPUT
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from build_lng import read_table  # noqa: E402


def literal(text):
    out = []
    for ch in text:
        code = ord(ch)
        if ch in '\\"':
            out.append("\\" + ch)
        elif 32 <= code < 127:
            out.append(ch)
        else:
            out.append(f"\\u{code:04X}")
    return 'u"' + "".join(out) + '"'


def main(argv):
    rows = sorted((r for r in read_table() if r["kind"] == "fmt"), key=lambda r: r["no"])
    lines = ["// Written by tools/lng/make_english_formats.py from tools/lng/texts.tsv; do not edit."]
    lines += [f"{{{r['no']}, {literal(r['en'])}}}," for r in rows]
    target = pathlib.Path(argv[1])
    content = "\n".join(lines) + "\n"
    if not target.exists() or target.read_text() != content:
        target.write_text(content)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
