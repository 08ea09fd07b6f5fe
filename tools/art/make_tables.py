#!/usr/bin/env python3
"""Draws the picture tables of the table viewer: reference tables a geocacher
looks up while solving puzzles.

  make_tables.py --out DIR     writes DIR/<name>.bmp for every table below,
                               8 bits per pixel with a palette (small files).

Each table is rows of text cells under a title and a header row, drawn with the
DejaVu fonts; long tables are split into side-by-side column blocks so the
pictures stay about as wide as they are high.
"""
import argparse
import pathlib

from PIL import Image, ImageDraw, ImageFont

FONT_DIR = pathlib.Path("/usr/share/fonts/truetype/dejavu")
INK = (0, 0, 0)
TITLE_BG = (40, 60, 130)
HEAD_BG = (205, 214, 240)
ROW_BG = ((255, 255, 255), (236, 240, 250))
PAD = 6


def font(bold=False, mono=False, size=14):
    name = "DejaVuSansMono" if mono else "DejaVuSans"
    return ImageFont.truetype(str(FONT_DIR / (name + ("-Bold" if bold else "") + ".ttf")), size)


def morse():
    code = {
        "A": ".-", "B": "-...", "C": "-.-.", "D": "-..", "E": ".", "F": "..-.", "G": "--.", "H": "....",
        "I": "..", "J": ".---", "K": "-.-", "L": ".-..", "M": "--", "N": "-.", "O": "---", "P": ".--.",
        "Q": "--.-", "R": ".-.", "S": "...", "T": "-", "U": "..-", "V": "...-", "W": ".--", "X": "-..-",
        "Y": "-.--", "Z": "--..", "0": "-----", "1": ".----", "2": "..---", "3": "...--", "4": "....-",
        "5": ".....", "6": "-....", "7": "--...", "8": "---..", "9": "----.", ".": ".-.-.-", ",": "--..--",
        "?": "..--..", "/": "-..-.", "=": "-...-", "@": ".--.-.", "\u00c4": ".-.-", "\u00d6": "---.",
        "\u00dc": "..--", "CH": "----",
    }
    rows = [[k, v.replace(".", "\u00b7").replace("-", "\u2013")] for k, v in code.items()]
    return "Morse", ["", "Code"], rows, 3


def nato():
    words = ["Alfa", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel", "India", "Juliett", "Kilo",
             "Lima", "Mike", "November", "Oscar", "Papa", "Quebec", "Romeo", "Sierra", "Tango", "Uniform",
             "Victor", "Whiskey", "X-ray", "Yankee", "Zulu"]
    german = ["Anton", "Berta", "C\u00e4sar", "Dora", "Emil", "Friedrich", "Gustav", "Heinrich", "Ida",
              "Julius", "Kaufmann", "Ludwig", "Martha", "Nordpol", "Otto", "Paula", "Quelle", "Richard",
              "Samuel", "Theodor", "Ulrich", "Viktor", "Wilhelm", "Xanthippe", "Ypsilon", "Zacharias"]
    rows = [[chr(65 + i), words[i], german[i]] for i in range(26)]
    return "Buchstabieralphabet / Spelling alphabet", ["", "ICAO/NATO", "DIN 5009 (alt)"], rows, 1


def roman():
    def to_roman(n):
        out = ""
        for value, sym in ((1000, "M"), (900, "CM"), (500, "D"), (400, "CD"), (100, "C"), (90, "XC"),
                           (50, "L"), (40, "XL"), (10, "X"), (9, "IX"), (5, "V"), (4, "IV"), (1, "I")):
            while n >= value:
                out += sym
                n -= value
        return out
    numbers = list(range(1, 21)) + [30, 40, 50, 60, 70, 80, 90, 99, 100, 200, 400, 500, 900, 1000, 1666, 1999,
                                    2000, 2024, 3999]
    rows = [[str(n), to_roman(n)] for n in numbers]
    return "R\u00f6mische Zahlen / Roman numerals", ["Zahl", "R\u00f6misch"], rows, 3


def ascii_table():
    names = {32: "SP", 127: "DEL"}
    rows = [[str(c), "%02X" % c, format(c, "07b"), names.get(c, chr(c))] for c in range(32, 128)]
    return "ASCII", ["Dez", "Hex", "Bin", ""], rows, 3


def beaufort():
    rows = [
        ["0", "< 1", "< 1", "Windstille / calm"],
        ["1", "1-5", "1-3", "leiser Zug / light air"],
        ["2", "6-11", "4-6", "leichte Brise / light breeze"],
        ["3", "12-19", "7-10", "schwache Brise / gentle breeze"],
        ["4", "20-28", "11-16", "m\u00e4\u00dfige Brise / moderate breeze"],
        ["5", "29-38", "17-21", "frische Brise / fresh breeze"],
        ["6", "39-49", "22-27", "starker Wind / strong breeze"],
        ["7", "50-61", "28-33", "steifer Wind / near gale"],
        ["8", "62-74", "34-40", "st\u00fcrmischer Wind / gale"],
        ["9", "75-88", "41-47", "Sturm / strong gale"],
        ["10", "89-102", "48-55", "schwerer Sturm / storm"],
        ["11", "103-117", "56-63", "orkanartiger Sturm / violent storm"],
        ["12", "\u2265 118", "\u2265 64", "Orkan / hurricane"],
    ]
    return "Beaufort", ["Bft", "km/h", "kn", ""], rows, 1


def greek():
    names = ["Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta", "Iota", "Kappa", "Lambda",
             "My", "Ny", "Xi", "Omikron", "Pi", "Rho", "Sigma", "Tau", "Ypsilon", "Phi", "Chi", "Psi", "Omega"]
    upper = "\u0391\u0392\u0393\u0394\u0395\u0396\u0397\u0398\u0399\u039a\u039b\u039c\u039d\u039e\u039f" \
            "\u03a0\u03a1\u03a3\u03a4\u03a5\u03a6\u03a7\u03a8\u03a9"
    lower = "\u03b1\u03b2\u03b3\u03b4\u03b5\u03b6\u03b7\u03b8\u03b9\u03ba\u03bb\u03bc\u03bd\u03be\u03bf" \
            "\u03c0\u03c1\u03c3\u03c4\u03c5\u03c6\u03c7\u03c8\u03c9"
    rows = [[str(i + 1), upper[i] + " " + lower[i], names[i]] for i in range(24)]
    return "Griechisch / Greek", ["Nr", "", "Name"], rows, 2


TABLES = {"ASCII": ascii_table, "Beaufort": beaufort, "Greek": greek, "Morse": morse, "NATO": nato,
          "Roman": roman}


def draw(title, header, rows, blocks):
    cell = font(mono=True)
    head = font(bold=True)
    big = font(bold=True, size=16)
    measure = ImageDraw.Draw(Image.new("RGB", (1, 1)))

    def width(text, f):
        return int(measure.textlength(text, font=f))

    cols = len(header)
    col_w = [max([width(header[c], head)] + [width(r[c], cell) for r in rows]) + 2 * PAD for c in range(cols)]
    row_h = 20
    per_block = -(-len(rows) // blocks)
    block_w = sum(col_w)
    gap = 10
    title_h = 28
    w = max(blocks * block_w + (blocks - 1) * gap + 2 * PAD, width(title, big) + 2 * PAD)
    h = title_h + PAD + row_h * (per_block + 1) + PAD
    img = Image.new("RGB", (w, h), (255, 255, 255))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w, title_h], fill=TITLE_BG)
    d.text((PAD, 4), title, font=big, fill=(255, 255, 255))
    for b in range(blocks):
        x0 = PAD + b * (block_w + gap)
        y = title_h + PAD
        d.rectangle([x0, y, x0 + block_w - 1, y + row_h - 1], fill=HEAD_BG)
        x = x0
        for c in range(cols):
            d.text((x + PAD, y + 2), header[c], font=head, fill=INK)
            x += col_w[c]
        for i, r in enumerate(rows[b * per_block:(b + 1) * per_block]):
            y = title_h + PAD + row_h * (i + 1)
            d.rectangle([x0, y, x0 + block_w - 1, y + row_h - 1], fill=ROW_BG[i % 2])
            x = x0
            for c in range(cols):
                d.text((x + PAD, y + 2), r[c], font=cell, fill=INK)
                x += col_w[c]
    # A palette keeps each file a small fraction of its 24-bit size.
    return img.quantize(colors=64, method=Image.Quantize.MEDIANCUT)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    for name, make in TABLES.items():
        draw(*make()).save(out / (name + ".bmp"))


if __name__ == "__main__":
    main()
