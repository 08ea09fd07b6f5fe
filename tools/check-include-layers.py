#!/usr/bin/env python3
"""Fails when a source file includes a header of a folder above its own.

The top-level folders form layers, lowest first; a file may include headers
of its own folder and of the folders below it, never of one above (the
README's layout section shows the same order). tests/, bench/, fuzz/ and
tools/ sit on top of everything and are not checked.
"""
import pathlib
import re
import sys

LAYERS = ["platform", "resources", "framework", "ciphers", "geo", "codes", "science", "field", "script", "app"]
RANK = {name: i for i, name in enumerate(LAYERS)}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z0-9_]+)/')


def main(root: pathlib.Path) -> int:
    faults = []
    for folder in LAYERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in {".h", ".hpp", ".c", ".cpp", ".rc"}:
                continue
            for number, line in enumerate(path.read_text(encoding="latin-1").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match or match.group(1) not in RANK:
                    continue
                target = match.group(1)
                if RANK[target] > RANK[folder]:
                    faults.append(f"{path.relative_to(root)}:{number}: {folder}/ includes {target}/, a layer above it")
    for fault in faults:
        print(fault)
    if faults:
        print("layers, lowest first: " + " < ".join(LAYERS))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()))
