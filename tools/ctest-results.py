#!/usr/bin/env python3
"""Reads the JUnit files that CTest writes (--output-junit).

  ctest-results.py early-ends RESULTS.xml
      names the failed tests that printed no line of their own (one a line):
      under load Wine now and then ends a program before its main function
      runs. Lines that Wine itself prints ("wine: ...", "0123:err:...") do
      not count; every Windows test program writes a first line as it starts
      (tests/support/start_line.cpp), so one that failed a check or crashed in
      a case is never among them.

  ctest-results.py summary [--retried RESULTS.xml] RESULTS.xml...
      prints the closing line "tests: N passed, N failed" over all files (and
      ", N skipped" when some did not run). The tests of the --retried file
      were run a second time: their second result counts, and the line names
      each of them. Exits with 1 when a test failed.
"""
import re
import sys
import xml.etree.ElementTree as ET

WINE_OWN_LINE = re.compile(r"^(wine: |[0-9a-f]{4}:(err|fixme|warn|trace):)")


def results(path):
    """(name, status, output) of every test in the file, in its order."""
    for case in ET.parse(path).getroot().iter("testcase"):
        out = case.find("system-out")
        yield case.get("name"), case.get("status"), (out.text or "") if out is not None else ""


def early_ends(path):
    for name, status, output in results(path):
        own = [l for l in output.splitlines() if l.strip() and not WINE_OWN_LINE.match(l)]
        if status == "fail" and not own:
            print(name)


def summary(args):
    retried_file = None
    if args[:1] == ["--retried"]:
        retried_file, args = args[1], args[2:]
    final = {}
    for path in args:
        for name, status, _ in results(path):
            final[(path, name)] = status
    retried = []
    if retried_file:
        second = {name: status for name, status, _ in results(retried_file)}
        retried = sorted(second)
        for key in final:
            if key[1] in second:
                final[key] = second[key[1]]
    statuses = list(final.values())
    line = f"tests: {statuses.count('run')} passed, {statuses.count('fail')} failed"
    skipped = len(statuses) - statuses.count("run") - statuses.count("fail")
    if skipped:
        line += f", {skipped} skipped"
    if retried:
        line += f" (run twice after an early end under Wine: {', '.join(retried)})"
    print(line)
    return 1 if statuses.count("fail") else 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "early-ends":
        early_ends(sys.argv[2])
    elif len(sys.argv) >= 3 and sys.argv[1] == "summary":
        sys.exit(summary(sys.argv[2:]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
