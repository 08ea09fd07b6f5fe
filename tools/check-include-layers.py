#!/usr/bin/env python3
"""Fails when a source file includes a header of a folder it may not include.

What each top-level folder may include is the table of the README's layout
section, read from the README itself so that the check and the table cannot
part: a folder includes headers of its own and of the folders its row names
("nothing of ours", a list of folders, "the layers above in this table", or
"everything"). tests/, bench/, fuzz/ and tools/ sit on top of everything and
are not checked. Every C and C++ file counts, the .inc files that a source
file pulls in included.
"""
import pathlib
import re
import sys

SUFFIXES = {".h", ".hpp", ".c", ".cpp", ".inc", ".rc"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z0-9_]+)/')
ROW = re.compile(r"^\|(.*)\|(.*)\|\s*$")
FOLDER = re.compile(r"`([A-Za-z0-9_]+)/`")


class TableError(Exception):
    pass


def read_layers(readme: pathlib.Path) -> dict:
    """Folder -> the set of other folders it may include, from the README's table."""
    lines = readme.read_text(encoding="utf-8").splitlines()
    try:
        start = next(i for i, line in enumerate(lines) if line.startswith("| layer"))
    except StopIteration:
        raise TableError(f"{readme}: no layer table (a row starting with '| layer')")
    allowed, above = {}, []
    for line in lines[start + 2:]:
        match = ROW.match(line)
        if not match:
            break
        folders = FOLDER.findall(match.group(1))
        rule = match.group(2).strip()
        if not folders:
            raise TableError(f"{readme}: a layer row names no folder: {line}")
        if rule == "nothing of ours":
            targets = set()
        elif rule == "the layers above in this table":
            targets = set(above)
        elif rule == "everything":
            targets = None
        else:
            targets = set(FOLDER.findall(rule))
            if not targets:
                raise TableError(f"{readme}: a layer row whose rule is not understood: {line}")
        for folder in folders:
            allowed[folder] = targets
        above += folders
    everything = set(allowed)
    return {folder: (everything if targets is None else targets) - {folder} for folder, targets in allowed.items()}


def main(root: pathlib.Path) -> int:
    try:
        layers = read_layers(root / "README.md")
    except TableError as error:
        print(error)
        return 1
    faults = []
    for folder, targets in layers.items():
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SUFFIXES or not path.is_file():
                continue
            for number, line in enumerate(path.read_text(encoding="latin-1").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match or match.group(1) not in layers:
                    continue
                target = match.group(1)
                if target != folder and target not in targets:
                    faults.append(f"{path.relative_to(root)}:{number}: {folder}/ includes {target}/, "
                                  f"which the README's layer table does not allow it")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()))
