"""An independent reading of coordinate pairs in pasted text, for the tests.

Reads a JSON file {"texts": [str, ...]} and prints one line per text:
"reading doubt latitude longitude begin end doubt_begin doubt_end", reading
0 (nothing found), 1 (found) or 2 (refused), doubt the number of the reason
(0 none, 1 sign and letter, 2 loose sign, 3 stray letter, 4 stray mark,
5 minutes or seconds of 60 or more, 6 latitude beyond 90, 7 longitude beyond
180), the two values as repr() and the character ranges of the pair and of
the part not read.

The rules, as a user would state them:
  * A number is digits with at most one decimal point or comma; more marks
    ("12.05.2019", "1,2,3") make no number. Digits glued to a word ("GC12",
    "150m") are part of the word.
  * N, S, E, W and O (German east) are hemisphere letters only where no other
    letter touches them.
  * A minus (-, U+2212) or plus touching a number is its sign; with blanks
    between it is a loose sign, not read for sure; after a digit or inside a
    word it is a hyphen.
  * A value is degrees [°] then, after whole degrees, minutes [′] then, after
    whole minutes, seconds [″]. A number is minutes only with a fraction, a
    minute mark or a degree sign before it; seconds only with some mark.
    A minute or second mark right after the degrees, or a second mark after
    the minutes, is a stray mark.
  * Letters and numbers with only blanks between them form a chain: letters
    go after their numbers when the chain starts with a number and ends with
    a letter, before them otherwise.
  * Two values next to each other (blanks, commas, line breaks between) are a
    pair: latitude first, or longitude first when the letters say so. A bare
    integer is no value. The last pair of the text counts.
"""
import bisect
import json
import re
import sys

WORD_LETTER = "A-Za-z\u00c0-\u00d6\u00d8-\u00f6\u00f8-\u024f\u0370-\u052f"
BLANKS = " \t\u00a0\u2009\u202f"
HARD = ",\r\n\f\v"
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
        if kind == "word":
            run = LETTER_RUN.match(text, begin).end()
            if run - begin == 1 and text[begin] in "NSEWO":
                kind, end = "letter", run
            elif out and out[-1][0] == "number":
                begin = out.pop()[1]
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
        out.append((kind, begin, end))
        pos = end
    return out


def number_value(s):
    return float(s.replace(",", "."))


class Value:
    def __init__(self):
        self.begin = self.end = 0
        self.negative = self.signed = self.loose = self.marked = False
        self.magnitude = 0.0
        self.letter = None  # (char, begin, end)
        self.stray_letter = self.stray_mark = self.sixty = None


def read_value(text, toks, kinds, i, sign_tok, loose):
    """Reads degrees, minutes and seconds from token i on; returns the value and the next index."""
    v = Value()

    def kind(k):
        return kinds[k] if k < len(kinds) else None

    if sign_tok is not None:
        v.signed, v.loose, v.negative = True, loose, text[sign_tok[1]] != "+"
    _, db, de = toks[i]
    deg_text = text[db:de]
    degrees = number_value(deg_text)
    fraction = not deg_text.isdigit()
    v.marked = fraction
    i += 1
    degree_sign = minute_mark = False
    minutes = seconds = 0.0
    if kind(i) == "degree":
        degree_sign = v.marked = True
        i += 1
    elif kind(i) in ("minute", "second"):
        v.stray_mark = (db, toks[i][2])
        i += 1
    if v.stray_mark is None and not fraction:
        j = i + 1 if kind(i) == "blank" else i
        if kind(j) == "number":
            _, mb, me = toks[j]
            m_text = text[mb:me]
            after = kind(j + 1)
            if after != "degree" and (degree_sign or not m_text.isdigit() or after == "minute"):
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
                    if kind(k) == "number" and after_s not in ("degree", "minute") and (
                        degree_sign or minute_mark or after_s == "second"
                    ):
                        _, sb, se = toks[k]
                        seconds = number_value(text[sb:se])
                        i = k + 1
                        if after_s == "second":
                            i += 1
                        if seconds >= 60 and v.sixty is None:
                            v.sixty = (sb, se)
    v.magnitude = degrees + minutes / 60.0 + seconds / 3600.0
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
        kind, b, e = toks[i]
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
        else:
            atoms.append(["breaker", gap, None])
            i += 1
        gap = "none"
    return atoms


def attach_letters(atoms):
    chains = []
    for index, (kind, gap, _) in enumerate(atoms):
        if kind == "breaker":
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


def read(text):
    """(reading, doubt, latitude, longitude, begin, end, doubt_begin, doubt_end)"""
    atoms = atoms_of(text)
    attach_letters(atoms)
    items = []
    for kind, _, payload in atoms:
        if kind == "letter" and payload["attached"]:
            continue
        if kind != "value" or not (payload.marked or payload.letter or payload.stray_mark):
            items.append(None)
            continue
        v = payload
        begin, end = v.begin, v.end
        if v.letter:
            begin, end = min(begin, v.letter[1]), max(end, v.letter[2])
        south_west = v.negative or (v.letter and v.letter[0] in "SW")
        items.append({"v": v, "begin": begin, "end": end,
                      "deg": -v.magnitude if south_west else v.magnitude,
                      "axis": None if not v.letter else ("lat" if v.letter[0] in "NS" else "lon")})
    result = (0, 0, 0.0, 0.0, 0, 0, 0, 0)
    i = 0
    while i + 1 < len(items):
        a, b = items[i], items[i + 1]
        if a is None or b is None or (a["axis"], b["axis"]) in (("lon", None), (None, "lat")):
            i += 1
            continue
        lat, lon = (b, a) if (a["axis"], b["axis"]) == ("lon", "lat") else (a, b)
        result = judge(lat, lon, a, b)
        i += 2
    return result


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
