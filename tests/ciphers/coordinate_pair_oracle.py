"""An independent reading of coordinate pairs in pasted text, for the tests.

Reads a JSON file {"texts": [str, ...]} and prints one line per text:
"reading doubt latitude longitude begin end doubt_begin doubt_end", reading
0 (nothing found), 1 (found) or 2 (refused), doubt the number of the reason
(0 none, 1 sign and letter, 2 loose sign, 3 stray letter, 4 stray mark,
5 minutes or seconds of 60 or more, 6 latitude beyond 90, 7 longitude beyond
180, 8 plain numbers with differing readings, 9 an easting and a northing), the two values as repr() and the character ranges of the pair and of
the part not read.

The rules, as a user would state them:
  * A number is digits with at most one decimal point or comma; more marks
    ("12.05.2019", "1,2,3") make no number. Digits glued to a word ("GC12",
    "150m") are part of the word.
  * N, S, E, W and O (German east), capital or small, are hemisphere letters
    only where no other letter touches them. Digits glued to one capital band
    letter ("33U", zone 1 to 60) are a UTM zone.
  * lat, latitude, mlat / lon, lng, long, longitude, mlon (any case) name the
    number after them; POINT and coordinates say the next two numbers are
    longitude, latitude. Between word and number only = : " ' ( [ and blanks.
  * A minus (-, U+2212) or plus touching a number is its sign; with blanks
    between it is a loose sign, not read for sure; after a digit or inside a
    word it is a hyphen.
  * A value is degrees [°] (a blank may stand before the mark) then, after
    whole degrees, minutes [′] then, after
    whole minutes, seconds [″]. A number is minutes only with a fraction, a
    minute mark or a degree sign before it; seconds only with some mark.
    A second mark after degrees with a fraction closes them (the program's
    own decimal form "52.500000\""); any other minute or second mark right
    after the degrees, or a second mark after the minutes, is a stray mark.
  * Letters and numbers with only blanks between them form a chain: letters
    go after their numbers when the chain starts with a number and ends with
    a letter, before them otherwise.
  * Two values next to each other (blanks, commas, semicolons, line breaks
    between) are a pair: latitude first, or longitude first when the letters
    or the format say so.
  * A pair marked by a letter or a mark on either number, a longitude-first
    format, or a named latitude and longitude: the last of these counts.
    A bare integer is no half of such a pair.
  * Else plain neighbours: an even run of them in pairs from its start, an odd
    run every neighbour pair; pairs of two fractions, or if there are none, of
    a fraction and a whole number; of these the ones within 90 and 180 degrees
    if there are any. All the same values: that reading; values that differ:
    refused, naming the first and the last that differs.
  * Else two whole numbers of four digits or more (or after a zone) side by
    side: refused as an easting and northing.
"""
import bisect
import json
import re
import sys

WORD_LETTER = "A-Za-z\u00c0-\u00d6\u00d8-\u00f6\u00f8-\u024f\u0370-\u052f"
BLANKS = " \t\u00a0\u2009\u202f"
HARD = ",;\r\n\f\v"
SIGNS = "-\u2212+"
DEGREE = "\u00b0\u00ba"
MINUTE = "'\u2032\u2019\u00b4"
SECOND = '"\u2033\u201d'

TOKEN = re.compile(
    r"(?P<word>[{w}](?:[{w}0-9])*)"
    r"|(?P<digits>[0-9]+(?:[.,][0-9]+)*)"
    r"|(?P<second>[{s}]|[{m}][{m}])"
    r"|(?P<minute>[{m}])"
    r"|(?P<degree>[{d}])"
    r"|(?P<sign>[{g}])"
    r"|(?P<blank>[{b}]+)"
    r"|(?P<hard>[{h}])"
    r"|(?P<other>.)".format(w=WORD_LETTER, s=SECOND, m=MINUTE, d=DEGREE, g=SIGNS, b=BLANKS, h=HARD),
    re.S,
)
ZONE = re.compile("[0-9]{1,2}[C-HJ-NP-X]")
MEANINGS = {"lat": "lat", "mlat": "lat", "latitude": "lat", "lon": "lon", "lng": "lon", "long": "lon",
            "mlon": "lon", "longitude": "lon", "point": "first", "coordinates": "first"}
JOINERS = "=:\"'(["
LETTER_RUN = re.compile("[{w}]+".format(w=WORD_LETTER))
MARK = re.compile(r"[.,]")


def tokens_of(text):
    """(kind, begin, end) for every piece of the text."""
    out = []
    pos = 0
    while pos < len(text):
        m = TOKEN.match(text, pos)
        kind = m.lastgroup
        begin, end = m.span()
        meaning = None
        if kind == "word":
            run = LETTER_RUN.match(text, begin).end()
            if run - begin == 1 and text[begin] in "NSEWOnsewo":
                kind, end = "letter", run
            elif out and out[-1][0] == "number":
                begin = out.pop()[1]
                if ZONE.fullmatch(text[begin:end]) and 1 <= int(text[begin:end][:-1]) <= 60:
                    kind = "zone"
            elif run == end:
                meaning = MEANINGS.get(text[begin:end].lower()) if text[begin:end].isascii() else None
        elif kind == "digits":
            marks = [(k.start(), k.group()) for k in MARK.finditer(text, begin, end)]
            kind = "number"
            if len(marks) >= 2:
                (_, first), (second_at, second) = marks[:2]
                if second == "." or first == ",":
                    kind = "other"
                else:  # "52.5,13.4": the comma separates
                    end = second_at
        elif kind == "sign":
            before = text[begin - 1] if begin else ""
            glued = before.isdigit() and before.isascii() or bool(LETTER_RUN.match(before))
            if glued and not (out and out[-1][0] == "letter"):
                kind = "other"
        out.append((kind, begin, end, meaning))
        pos = end
    return out


def number_value(s):
    return float(s.replace(",", "."))


class Value:
    def __init__(self):
        self.begin = self.end = 0
        self.negative = self.signed = self.loose = self.marked = self.has_mark = False
        self.whole_digits = 0
        self.magnitude = 0.0
        self.letter = None  # (char, begin, end)
        self.stray_letter = self.stray_mark = self.sixty = None


def read_value(text, toks, kinds, i, sign_tok, loose):
    """Reads degrees, minutes and seconds from token i on; returns the value and the next index."""
    v = Value()

    def kind(k):
        return kinds[k] if k < len(kinds) else None

    def degree_mark_at(k):
        """The place of a degree mark at k or after a blank there ("33.9249 ° S"), else None."""
        if kind(k) == "degree":
            return k
        if kind(k) == "blank" and kind(k + 1) == "degree":
            return k + 1
        return None

    if sign_tok is not None:
        v.signed, v.loose, v.negative = True, loose, text[sign_tok[1]] != "+"
    _, db, de, _ = toks[i]
    deg_text = text[db:de]
    degrees = number_value(deg_text)
    fraction = not deg_text.isdigit()
    v.marked = fraction
    i += 1
    degree_sign = minute_mark = second_mark = False
    minutes = seconds = 0.0
    if degree_mark_at(i) is not None:
        degree_sign = v.marked = True
        i = degree_mark_at(i) + 1
    elif fraction and kind(i) == "second":  # the program's "52.500000\""
        degree_sign = True
        i += 1
    elif kind(i) in ("minute", "second"):
        v.stray_mark = (db, toks[i][2])
        i += 1
    if v.stray_mark is None and not fraction:
        j = i + 1 if kind(i) == "blank" else i
        if kind(j) == "number":
            _, mb, me, _ = toks[j]
            m_text = text[mb:me]
            after = kind(j + 1)
            if degree_mark_at(j + 1) is None and (degree_sign or not m_text.isdigit() or after == "minute"):
                minutes = number_value(m_text)
                v.marked = True
                i = j + 1
                if after == "minute":
                    minute_mark = True
                    i += 1
                elif after == "second":
                    v.stray_mark = (mb, toks[i][2])
                    i += 1
                if minutes >= 60:
                    v.sixty = (mb, me)
                if v.stray_mark is None and m_text.isdigit():
                    k = i + 1 if kind(i) == "blank" else i
                    after_s = kind(k + 1)
                    if kind(k) == "number" and degree_mark_at(k + 1) is None and after_s != "minute" and (
                        degree_sign or minute_mark or after_s == "second"
                    ):
                        _, sb, se, _ = toks[k]
                        seconds = number_value(text[sb:se])
                        i = k + 1
                        if after_s == "second":
                            second_mark = True
                            i += 1
                        if seconds >= 60 and v.sixty is None:
                            v.sixty = (sb, se)
    v.magnitude = degrees + minutes / 60.0 + seconds / 3600.0
    v.has_mark = degree_sign or minute_mark or second_mark or v.stray_mark is not None
    if not v.marked:
        v.whole_digits = de - db
    v.begin = sign_tok[1] if sign_tok is not None else db
    v.end = toks[i - 1][2]
    return v, i


def atoms_of(text):
    """[(kind, gap, payload)] with kind value / letter / breaker, gap none / blank / hard."""
    toks = tokens_of(text)
    kinds = [t[0] for t in toks]
    atoms = []
    gap = "none"
    i = 0
    while i < len(toks):
        kind, b, e, meaning = toks[i]
        nxt = kinds[i + 1 : i + 3]
        if kind == "blank":
            gap = "blank" if gap == "none" else gap
            i += 1
            continue
        if kind == "hard":
            gap = "hard"
            i += 1
            continue
        if kind == "number":
            value, i = read_value(text, toks, kinds, i, None, False)
            atoms.append(["value", gap, value])
        elif kind == "sign" and nxt[:1] == ["number"]:
            value, i = read_value(text, toks, kinds, i + 1, toks[i], False)
            atoms.append(["value", gap, value])
        elif kind == "sign" and nxt == ["blank", "number"]:
            value, i = read_value(text, toks, kinds, i + 2, toks[i], True)
            atoms.append(["value", gap, value])
        elif kind == "letter":
            atoms.append(["letter", gap, {"char": text[b], "begin": b, "end": e, "attached": False}])
            i += 1
        elif kind == "zone":
            atoms.append(["zone", gap, {"begin": b}])
            i += 1
        else:
            atoms.append(["breaker", gap, {"char": text[b] if e - b == 1 else None, "meaning": meaning}])
            i += 1
        gap = "none"
    return atoms


def attach_letters(atoms):
    chains = []
    for index, (kind, gap, _) in enumerate(atoms):
        if kind in ("breaker", "zone"):
            continue
        if chains and chains[-1][-1] == index - 1 and gap != "hard":
            chains[-1].append(index)
        else:
            chains.append([index])
    for chain in chains:
        after = atoms[chain[0]][0] == "value" and atoms[chain[-1]][0] == "letter"
        values = [k for k in chain if atoms[k][0] == "value"]
        for pos, k in enumerate(chain):
            if atoms[k][0] != "letter":
                continue
            letter = atoms[k][2]
            own_pos = pos - 1 if after else pos + 1
            if 0 <= own_pos < len(chain):
                own = atoms[chain[own_pos]]
                if own[0] == "value" and own[2].letter is None:
                    own[2].letter = (letter["char"], letter["begin"], letter["end"])
                    letter["attached"] = True
                    continue
            cut = bisect.bisect_left(values, k)
            before = values[cut - 1] if cut else None
            behind = values[cut] if cut < len(values) else None
            near = (before if before is not None else behind) if after else (
                behind if behind is not None else before)
            if near is not None and atoms[near][2].stray_letter is None:
                atoms[near][2].stray_letter = (letter["begin"], letter["end"])


def items_of(atoms):
    items = []
    pending = None
    zone_left, zone_begin = 0, None
    for kind, _, payload in atoms:
        if kind == "letter" and payload["attached"]:
            continue
        if kind == "zone":
            zone_left, zone_begin, pending = 2, payload["begin"], None
            items.append(None)
            continue
        if kind != "value":
            if kind == "breaker" and payload["meaning"]:
                pending = payload["meaning"]
            elif not (kind == "breaker" and payload["char"] is not None and payload["char"] in JOINERS):
                pending, zone_left = None, 0
            items.append(None)
            continue
        v = payload
        begin, end = v.begin, v.end
        if v.letter:
            begin, end = min(begin, v.letter[1]), max(end, v.letter[2])
        south_west = v.negative or (v.letter and v.letter[0] in "SWsw")
        item = {"v": v, "begin": begin, "end": end,
                "deg": -v.magnitude if south_west else v.magnitude,
                "axis": None if not v.letter else ("lat" if v.letter[0] in "NSns" else "lon"),
                "marked": bool(v.letter or v.has_mark or v.stray_letter),
                "whole": not v.marked,
                "first": pending == "first",
                "named": pending if pending in ("lat", "lon") else None,
                "grid": False, "zone": None}
        pending = None
        if zone_left:
            zone_left -= 1
            if item["whole"] and not v.signed and not v.has_mark:
                item["grid"], item["zone"] = True, zone_begin
        items.append(item)

    def grid_like(k):
        if k < 0 or k >= len(items) or items[k] is None:
            return False
        v = items[k]["v"]
        return v.whole_digits >= 4 and not v.signed and not v.has_mark

    for k in range(len(items)):
        if grid_like(k) and (grid_like(k - 1) or grid_like(k + 1)):
            items[k]["grid"] = True
    return items


def last_marked(items):
    def usable(k):
        if k >= len(items) or items[k] is None:
            return False
        a = items[k]
        if a["grid"] or a["named"]:
            return False
        return not a["whole"] or a["axis"] is not None or a["v"].stray_mark is not None

    def signposted(k):
        return items[k]["marked"] or items[k]["first"]

    result = None
    i = 0
    while i + 1 < len(items):
        if not usable(i) or not usable(i + 1):
            i += 1
            continue
        if not signposted(i) and signposted(i + 1) and usable(i + 2) and signposted(i + 2):
            i += 1
            continue
        a, b = items[i], items[i + 1]
        if (a["axis"], b["axis"]) in (("lon", None), (None, "lat")):
            i += 1
            continue
        if signposted(i) or signposted(i + 1):
            swapped = (a["axis"], b["axis"]) == ("lon", "lat") or (
                a["axis"] is None and b["axis"] is None and a["first"])
            lat, lon = (b, a) if swapped else (a, b)
            result = judge(lat, lon, a, b)
        i += 2
    return result


def last_named(items):
    result = None
    found = {}
    for item in items:
        if item is None or not item["named"]:
            continue
        found[item["named"]] = item
        if len(found) == 2:
            lat, lon = found["lat"], found["lon"]
            first, second = (lat, lon) if lat["begin"] < lon["begin"] else (lon, lat)
            result = judge(lat, lon, first, second)
            found = {}
    return result


def plain_reading(items):
    def plain(k):
        if k >= len(items) or items[k] is None:
            return False
        a = items[k]
        return not (a["marked"] or a["first"] or a["grid"] or a["named"])

    strong, weak = [], []
    start = 0
    while start < len(items):
        if not plain(start):
            start += 1
            continue
        end = start
        while plain(end):
            end += 1
        for k in range(start, end - 1, 2 if (end - start) % 2 == 0 else 1):
            wholes = items[k]["whole"] + items[k + 1]["whole"]
            (strong if wholes == 0 else weak if wholes == 1 else []).append(k)
        start = end
    candidates = strong or weak
    readings = [k for k in candidates if abs(items[k]["deg"]) <= 90 and abs(items[k + 1]["deg"]) <= 180]
    readings = readings or candidates
    if not readings:
        return None
    values = lambda k: (items[k]["deg"], items[k + 1]["deg"])
    first = readings[0]
    differing = [k for k in readings if values(k) != values(first)]
    if not differing:
        k = readings[-1]
        return judge(items[k], items[k + 1], items[k], items[k + 1])
    other = differing[-1]
    return (2, 8, 0.0, 0.0, items[first]["begin"], items[first + 1]["end"],
            items[other]["begin"], items[other + 1]["end"])


def last_grid(items):
    result = None
    k = 0
    while k + 1 < len(items):
        a, b = items[k], items[k + 1]
        if a is not None and b is not None and a["grid"] and b["grid"]:
            begin = a["begin"] if a["zone"] is None else min(a["zone"], a["begin"])
            result = (2, 9, 0.0, 0.0, begin, b["end"], a["begin"], b["end"])
            k += 2
        else:
            k += 1
    return result


def read(text):
    """(reading, doubt, latitude, longitude, begin, end, doubt_begin, doubt_end)"""
    atoms = atoms_of(text)
    attach_letters(atoms)
    items = items_of(atoms)
    marked, named = last_marked(items), last_named(items)
    if named is not None and (marked is None or named[5] > marked[5]):
        marked = named
    for result in (marked, plain_reading(items), last_grid(items)):
        if result is not None:
            return result
    return (0, 0, 0.0, 0.0, 0, 0, 0, 0)


def judge(lat, lon, first, second):
    def refused(doubt, span):
        return (2, doubt, 0.0, 0.0, first["begin"], second["end"], span[0], span[1])

    for axis in (first, second):
        v = axis["v"]
        if v.signed and v.letter:
            return refused(1, (axis["begin"], axis["end"]))
        if v.loose:
            return refused(2, (v.begin, v.end))
        if v.stray_letter:
            return refused(3, v.stray_letter)
        if v.stray_mark:
            return refused(4, v.stray_mark)
        if v.sixty:
            return refused(5, v.sixty)
    if first["axis"] is not None and first["axis"] == second["axis"]:
        return refused(3, second["v"].letter[1:])
    if not abs(lat["deg"]) <= 90:
        return refused(6, (lat["begin"], lat["end"]))
    if not abs(lon["deg"]) <= 180:
        return refused(7, (lon["begin"], lon["end"]))
    return (1, 0, lat["deg"], lon["deg"], first["begin"], second["end"], 0, 0)


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        job = json.load(f)
    lines = []
    for text in job["texts"]:
        r = read(text)
        lines.append("%d %d %r %r %d %d %d %d" % r)
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
