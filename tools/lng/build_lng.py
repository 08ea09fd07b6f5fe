#!/usr/bin/env python3
"""Writes the language files data/<language>.lng from tools/lng/texts.tsv.

A language file holds one text per line, line n being text n, in Windows-1252
with CR LF line ends. Numbers without a row in the table become empty lines, so
the numbering stays fixed when later rows fill the gaps.

  build_lng.py                 write the files into data/
  build_lng.py --out-dir DIR   write them into DIR
  build_lng.py --check         exit 1 when data/ does not match the table
"""
import argparse
import csv
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
TABLE = HERE / "texts.tsv"
# Column of the table -> name of the language file (the name is what the
# language menu shows, "germany" is the default language).
LANGUAGES = {"de": "germany", "en": "english"}
KINDS = {"tool", "caption", "plain", "fmt", "text"}


class TableError(Exception):
    pass


def read_table(path=TABLE):
    """Rows of the table as dicts, keyed by the header; '#' lines are comments."""
    with open(path, encoding="utf-8", newline="") as f:
        lines = [l for l in f if l.strip() and not l.startswith("#")]
    rows = list(csv.DictReader(lines, delimiter="\t", quoting=csv.QUOTE_NONE))
    seen = set()
    for row in rows:
        where = f"{path.name}: row {row.get('no')}"
        if None in row or any(v is None for v in row.values()):
            raise TableError(f"{where}: wrong number of columns")
        try:
            no = int(row["no"])
        except ValueError:
            raise TableError(f"{where}: the number is not an integer") from None
        if no < 0 or no in seen:
            raise TableError(f"{where}: negative or repeated number")
        if row["kind"] not in KINDS:
            raise TableError(f"{where}: unknown kind {row['kind']!r}")
        seen.add(no)
        row["no"] = no
    return rows


def language_lines(rows, column):
    """The texts of one language column, indexed by number, gaps empty."""
    last = max(r["no"] for r in rows)
    lines = [""] * (last + 1)
    for r in rows:
        text = r[column]
        if "\r" in text or "\n" in text:
            raise TableError(f"text {r['no']} ({column}): a text is one line")
        lines[r["no"]] = text
    return lines


def encode(lines, column):
    out = bytearray()
    for no, text in enumerate(lines):
        try:
            out += text.encode("cp1252")
        except UnicodeEncodeError as e:
            raise TableError(f"text {no} ({column}): {text[e.start:e.end]!r} is not in Windows-1252") from None
        out += b"\r\n"
    return bytes(out)


def build(rows):
    """File name -> file content for every language."""
    return {f"{name}.lng": encode(language_lines(rows, col), col) for col, name in LANGUAGES.items()}


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out-dir", type=pathlib.Path, default=ROOT / "data")
    ap.add_argument("--check", action="store_true", help="compare instead of writing")
    args = ap.parse_args(argv)
    try:
        files = build(read_table())
    except TableError as e:
        print(f"build_lng: {e}", file=sys.stderr)
        return 2
    stale = []
    for name, content in files.items():
        target = args.out_dir / name
        if args.check:
            if not target.exists() or target.read_bytes() != content:
                stale.append(name)
        elif not target.exists() or target.read_bytes() != content:
            args.out_dir.mkdir(parents=True, exist_ok=True)
            target.write_bytes(content)
    if stale:
        print(f"build_lng: out of date in {args.out_dir}: {', '.join(stale)} (run tools/lng/build_lng.py)",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
