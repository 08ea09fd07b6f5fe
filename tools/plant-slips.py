#!/usr/bin/env python3
# Plants small slips in one source file, one at a time (a flipped comparison,
# ==/!=, &&/||, +1/-1, a swapped sign, a numeric constant changed by one unit),
# rebuilds the given native test programs, runs them and tells for each slip
# whether any case failed, and which. The file is restored after every slip.
#   tools/plant-slips.py BUILD_DIR FILE [--sample N] [--seed S] [--lines A-B] \
#       [--filter GTEST_FILTER] TARGET...
# Prints one line per slip: SURVIVED, CAUGHT by k cases (names when k == 1),
# or NOBUILD; a survivor is a slip no case notices. While the file named by
# $SLIPS_PAUSE exists, no new slip is planted (so the tree can be built); a
# test program running longer than $SLIPS_TIMEOUT seconds (300) counts as
# caught.
import argparse
import os
import random
import re
import subprocess
import sys
import time

SWAPS = [
    (r"<=", "<"), (r">=", ">"), (r"(?<![<-])<(?![<=])", "<="), (r"(?<![>-])>(?![>=])", ">="),
    (r"==", "!="), (r"!=", "=="), (r"&&", "||"), (r"\|\|", "&&"),
    (r"\+ 1\b", "- 1"), (r"- 1\b", "+ 1"), (r"\+\+", "--"),
    (r"(?<=[\s(,=])-(?=[\w(])", ""), (r"(?<=[=(,] )(?=[a-z_(][\w.]*\s*[*/])", "-"),
]
NUMBER = re.compile(r"(?<![\w.])(\d+)(\.\d+)?(?![\w.])")


def AngleBracket(code, at):
    """Whether the < or > at `at` more likely closes or opens a template's
    arguments (std::vector<int>, static_cast<char>(x)) than compares."""
    if code[at] == "<":
        return "template" in code or bool(re.match(r"\w<\w", code[at - 1:at + 2]))
    return bool(re.match(r"\w>[\s(:&*]", code[at - 1:at + 2])) and "<" in code


def candidates(lines, first, last):
    for i, line in enumerate(lines):
        if not first <= i + 1 <= last:
            continue
        code = line.split("//")[0]
        stripped = code.strip()
        if not stripped or stripped.startswith(("#", "*", "/*")) or "#include" in code:
            continue
        if '"' in code and code.count('"') >= 2:
            # Leave the texts alone, only the code around them.
            code = re.sub(r'"(\\.|[^"\\])*"', lambda m: " " * len(m.group(0)), code)
        for pattern, repl in SWAPS:
            for m in re.finditer(pattern, code):
                if repl in ("<=", ">=") and AngleBracket(code, m.start()):
                    continue
                yield i, m.start(), m.end(), repl
        for m in NUMBER.finditer(code):
            whole, frac = m.group(1), m.group(2)
            if frac:
                digits = frac[1:]
                step = 10 ** -len(digits)
                value = float(whole + frac) + step
                yield i, m.start(), m.end(), f"{value:.{len(digits)}f}"
            else:
                yield i, m.start(), m.end(), str(int(whole) + 1)


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, errors="replace", **kw)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("file")
    ap.add_argument("targets", nargs="+")
    ap.add_argument("--sample", type=int, default=20)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--lines", default="1-999999")
    ap.add_argument("--filter", default="*")
    args = ap.parse_args()
    first, last = (int(x) for x in args.lines.split("-"))
    original = open(args.file).read()
    lines = original.split("\n")
    # Mostly the slips of logic (comparisons, bounds, signs), some constants.
    sites = list(candidates(lines, first, last))
    rng = random.Random(args.seed)
    logic = [s for s in sites if not s[3][:1].isdigit()]
    numbers = [s for s in sites if s[3][:1].isdigit()]
    rng.shuffle(logic)
    rng.shuffle(numbers)
    sites = []
    while logic or numbers:
        sites += logic[:3] + numbers[:1]
        logic, numbers = logic[3:], numbers[1:]
    survivors = 0
    try:
        for line, start, end, repl in sites[:args.sample]:
            while os.environ.get("SLIPS_PAUSE") and os.path.exists(os.environ["SLIPS_PAUSE"]):
                time.sleep(2)
            changed = list(lines)
            changed[line] = lines[line][:start] + repl + lines[line][end:]
            open(args.file, "w").write("\n".join(changed))
            where = f"{args.file}:{line + 1}: {lines[line][start:end]!r} -> {repl!r}"
            built = run(["cmake", "--build", args.build, "-j", "2", "--target", *args.targets])
            if built.returncode != 0:
                print(f"NOBUILD   {where}", flush=True)
                open(args.file, "w").write(original)
                continue
            failed = []
            for target in args.targets:
                exe = run(["find", args.build, "-name", target, "-type", "f"]).stdout.split()[0]
                try:
                    out = run([exe, "--gtest_brief=1", f"--gtest_filter={args.filter}"], timeout=int(os.environ.get("SLIPS_TIMEOUT", "300")))
                    # "Suite.Case (5 ms)" or "Prefix/Suite.Case/3, where GetParam() = ...".
                    names = re.findall(r"^\[  FAILED  \] ([\w/]+\.[\w/]+)", out.stdout, re.M)
                    failed += names if names or out.returncode == 0 else [f"{target}:crash"]
                except subprocess.TimeoutExpired:
                    failed.append(f"{target}:timeout")
            failed = sorted(set(failed))
            if not failed:
                survivors += 1
                print(f"SURVIVED  {where}   | {lines[line].strip()}", flush=True)
            elif len(failed) == 1:
                print(f"CAUGHT 1  {where}   by {failed[0]}", flush=True)
            else:
                print(f"CAUGHT {len(failed)}  {where}", flush=True)
            open(args.file, "w").write(original)
    finally:
        open(args.file, "w").write(original)
    print(f"# {args.file}: {min(args.sample, len(sites))} planted of {len(sites)} sites, {survivors} survived")


if __name__ == "__main__":
    sys.exit(main())
