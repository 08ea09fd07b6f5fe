#!/usr/bin/env python3
"""Plants small slips in an engine source file, one at a time, and reports which
ones the given test programs miss.

Each slip is one edit a hurried hand makes: a comparison flipped (< <=, == !=),
&& for ||, a bound moved by one (+ 1 / - 1), a numeric constant changed by one
unit, += for -=, true for false, or an if guard dropped. For every slip the
file is edited, the test programs are rebuilt with ninja and run; the file is
restored from git afterwards, whatever happened.

  tools/plant-slips.py --build build/native --targets ciphers_test,ciphers_peer_test \
      --sample 12 --seed 1 ciphers/caesar.cpp [more files]

List the quick programs first: once two cases fail, the rest are not run.
Output: one line per slip, "caught N" (N failing test cases, "timeout" when a
program ran past --timeout), "SURVIVED" or "no-build"; a summary per file at the
end. --list only prints the sites.
"""
import argparse
import os
import random
import re
import subprocess
import sys

SWAPS = [
    (r" <= ", " < "), (r" < ", " <= "), (r" >= ", " > "), (r" > ", " >= "),
    (r" == ", " != "), (r" != ", " == "), (r" && ", " || "), (r" \|\| ", " && "),
    (r" \+ 1\b", " - 1"), (r" - 1\b", " + 1"), (r" \+= ", " -= "), (r" -= ", " += "),
    (r"\btrue\b", "false"), (r"\bfalse\b", "true"),
]
NUMBER = re.compile(r"(?<![\w.'])(\d+)(?![\w.'])")


def strip_strings(line):
    """The line with string and char literals and a trailing comment blanked, so
    sites are only found in code."""
    out, i, quote = [], 0, None
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\":
                out.append("  ")
                i += 2
                continue
            if c == quote:
                quote = None
            out.append(" " if quote else c)
        elif c in "\"'":
            if c == "'" and i > 0 and line[i - 1].isalnum():  # digit separator
                out.append(c)
            else:
                quote = c
                out.append(c)
        elif line.startswith("//", i):
            out.append(" " * (len(line) - i))
            break
        else:
            out.append(c)
        i += 1
    return "".join(out)


def matching_paren(text, start):
    depth = 0
    for j in range(start, len(text)):
        if text[j] == "(":
            depth += 1
        elif text[j] == ")":
            depth -= 1
            if depth == 0:
                return j
    return -1


def sites(lines):
    """(line index, column, old text, new text, kind) for every slip in the file."""
    found = []
    in_block_comment = False
    for n, raw in enumerate(lines):
        code = strip_strings(raw)
        stripped = code.strip()
        if in_block_comment:
            if "*/" in code:
                in_block_comment = False
            continue
        if stripped.startswith("/*"):
            in_block_comment = "*/" not in code
            continue
        if not stripped or stripped.startswith("#") or stripped.startswith("static_assert"):
            continue
        for pattern, repl in SWAPS:
            for m in re.finditer(pattern, code):
                found.append((n, m.start(), m.group(0), repl, "swap"))
        for m in NUMBER.finditer(code):
            value = int(m.group(1))
            if code[max(0, m.start() - 2):m.start()] in ("0x",):
                continue
            found.append((n, m.start(), m.group(1), str(value + 1), "const+1"))
            if value > 0:
                found.append((n, m.start(), m.group(1), str(value - 1), "const-1"))
        for m in re.finditer(r"\bif \(", code):
            open_at = m.end() - 1
            close_at = matching_paren(code, open_at)
            if close_at < 0 or ";" in code[open_at:close_at]:
                continue
            cond = raw[open_at + 1:close_at]
            found.append((n, open_at + 1, cond, "false && (" + cond + ")", "drop-if"))
    return found


def run(cmd, timeout=None):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace", timeout=timeout)


def test_binaries(build, targets):
    paths = []
    for t in targets:
        out = run(["find", build, "-name", t, "-type", "f", "-perm", "-u+x"]).stdout.split()
        if not out:
            sys.exit("no test program named " + t)
        paths.append(out[0])
    return paths


def try_slip(args, binaries):
    if run(["cmake", "--build", args.build, "-j", str(args.jobs), "--target"] + args.targets).returncode:
        return "no-build"
    failed = 0
    for b in binaries:
        try:
            r = run([b, "--gtest_brief=1"], timeout=args.timeout)
        except subprocess.TimeoutExpired:
            return "caught timeout"
        cases = re.findall(r"^\[  FAILED  \] (\S+)", r.stdout, re.M)
        failed += len(set(cases))
        if r.returncode and not cases:
            failed += 1  # crash or sanitizer stop
        if failed >= 2:
            break  # caught by more than one case: the slower programs can wait
    return "caught %d" % failed if failed else "SURVIVED"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--build", default="build/native")
    p.add_argument("--targets", required=True)
    p.add_argument("--sample", type=int, default=0, help="slips per file, 0 for all")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--jobs", type=int, default=3)
    p.add_argument("--timeout", type=int, default=120)
    p.add_argument("--lines", help="only sites on these lines, e.g. 10-40")
    p.add_argument("--list", action="store_true")
    p.add_argument("files", nargs="+")
    args = p.parse_args()
    args.targets = args.targets.split(",")
    binaries = [] if args.list else test_binaries(args.build, args.targets)
    summary = []
    for path in args.files:
        with open(path) as f:
            text = f.read()
        lines = text.split("\n")
        all_sites = sites(lines)
        if args.lines:
            lo, hi = (int(x) for x in args.lines.split("-"))
            all_sites = [s for s in all_sites if lo <= s[0] + 1 <= hi]
        chosen = all_sites
        if args.sample and len(all_sites) > args.sample:
            # Seeded per file, so that files of like size do not get slips at like places.
            chosen = sorted(random.Random("%d:%s" % (args.seed, path)).sample(all_sites, args.sample))
        counts = {}
        for n, col, old, new, kind in chosen:
            label = "%s:%d %s '%s' -> '%s'" % (path, n + 1, kind, old.strip(), new.strip())
            if args.list:
                print(label)
                continue
            edited = list(lines)
            edited[n] = edited[n][:col] + new + edited[n][col + len(old):]
            try:
                with open(path, "w") as f:
                    f.write("\n".join(edited))
                result = try_slip(args, binaries)
            finally:
                with open(path, "w") as f:
                    f.write(text)
            word = result.split()[0]
            counts[word] = counts.get(word, 0) + 1
            if result == "caught 1":
                counts["single"] = counts.get("single", 0) + 1
            print(label, "=>", result, flush=True)
        summary.append("%s: %s" % (path, counts))
    if not args.list:
        run(["cmake", "--build", args.build, "-j", str(args.jobs), "--target"] + args.targets)
    print("\n".join(summary))


if __name__ == "__main__":
    main()
