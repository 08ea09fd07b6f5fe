"""Reference matches of the coordinate pair pattern from Python's re module.

Reads a JSON file {"pattern": str, "texts": [str, ...]} and prints one line per
text: the matches of re.finditer, each as "lat_begin lat_end lon_begin lon_end",
separated by ";". Python's str patterns take \\d and \\s as Unicode classes;
the program's pattern means ASCII digits and blank, tab, LF, CR, FF, so those
two escapes are spelled out before compiling.
"""
import json
import re
import sys

with open(sys.argv[1], encoding="utf-8") as f:
    job = json.load(f)
pattern = job["pattern"].replace(r"\d", "[0-9]").replace(r"[\s,]", "[ \t\n\r\f,]")
regex = re.compile(pattern)
out = []
for text in job["texts"]:
    spans = [f"{m.start(1)} {m.end(1)} {m.start(2)} {m.end(2)}" for m in regex.finditer(text)]
    out.append(";".join(spans))
sys.stdout.write("\n".join(out) + "\n")
