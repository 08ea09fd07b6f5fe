#!/usr/bin/env python3
"""A contact sheet of the generated bitmaps for people to look at.

  contact_sheet.py ART_DIR OUT.png [--lang germany|english]

Shows every tool picture in both sizes on the menu's page colour (drawn with the
top-left pixel as transparent colour, as the menu draws them), the logo, and the
first page of the tool menu mocked up at 480 x 640 and 240 x 320 with the
captions of the chosen language file, to judge how the captions fit.
"""
import argparse
import pathlib
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
sys.path.insert(0, str(HERE))
from make_bitmaps import PAGE, read_tool_bases  # noqa: E402

UI_FONTS = [pathlib.Path("/usr/share/wine/fonts/tahoma.ttf"),
            pathlib.Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")]


def ui_font(px):
    for f in UI_FONTS:
        if f.exists():
            return ImageFont.truetype(str(f), px)
    return ImageFont.load_default()


def transparent(bmp):
    """The bitmap as RGBA with its top-left colour made transparent."""
    img = bmp.convert("RGBA")
    key = img.getpixel((0, 0))
    img.putdata([(0, 0, 0, 0) if p == key else p for p in img.getdata()])
    return img


def captions(lang):
    lines = (ROOT / "data" / f"{lang}.lng").read_bytes().split(b"\r\n")
    texts = {}
    for line in (ROOT / "resources" / "tools.tsv").read_text(encoding="utf-8").splitlines():
        if line and not line.startswith(("#", "order\t")):
            _, base, no, _ = line.split("\t")
            texts[base] = lines[int(no)].decode("cp1252")
    return texts


def mock_page(art, bases, texts, width, height, icon, suffix):
    """First page of the tool menu: 3 x 3 slots as the main window lays them out."""
    page = Image.new("RGBA", (width, height), PAGE + (255,))
    d = ImageDraw.Draw(page)
    font = ui_font(15)  # size 11 points at 96 dpi
    line = font.getbbox("H")[3] + 5
    cw, ch = (width - 16) // 3, (height - 16 - line) // 3
    x0 = (cw - icon + (width - 3 * cw)) // 2
    y0 = (height - line - 3 * ch) // 2
    logo = transparent(Image.open(art / "BM_ZELKOR.bmp"))
    page.alpha_composite(logo, (width - logo.width - 4, height - logo.height - 4))
    label = "1/6"
    d.text((width - d.textlength(label, font=font) - 2, height - line + 3), label, font=font, fill="white")
    d.text((4, height - line + 3), "Zelkor 1.0", font=font, fill="white")
    for s, base in enumerate(bases[:9]):
        left, top = x0 + (s % 3) * cw, y0 + (s // 3) * ch
        page.alpha_composite(transparent(Image.open(art / f"BM_{base}{suffix}.bmp")), (left, top))
        y = top + icon
        for part in texts[base].split("|"):
            w = d.textlength(part, font=font)
            d.text(((2 * left + icon - w) // 2, y), part, font=font, fill="white")
            y += line - 5
    return page


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("art", type=pathlib.Path)
    ap.add_argument("out", type=pathlib.Path)
    ap.add_argument("--lang", default="germany")
    args = ap.parse_args()
    bases = read_tool_bases()
    texts = captions(args.lang)
    cols, cell = 8, 124
    rows = (len(bases) + cols - 1) // cols
    big = Image.new("RGBA", (cols * cell, rows * cell), PAGE + (255,))
    d = ImageDraw.Draw(big)
    small_font = ui_font(10)
    for i, base in enumerate(bases):
        x, y = (i % cols) * cell, (i // cols) * cell
        big.alpha_composite(transparent(Image.open(args.art / f"BM_{base}_2.bmp")), (x + 2, y + 2))
        big.alpha_composite(transparent(Image.open(args.art / f"BM_{base}.bmp")), (x + 74, y + 50))
        d.text((x + 2, y + 100), base, font=small_font, fill="white")
        d.text((x + 2, y + 111), texts[base].split("|")[-1][:22], font=small_font, fill=(230, 230, 255))
    p1 = mock_page(args.art, bases, texts, 480, 640, 96, "_2")
    p2 = mock_page(args.art, bases, texts, 240, 320, 48, "")
    sheet = Image.new("RGB", (big.width + 20 + 480 + 20 + 240, max(big.height, 640)), (40, 40, 40))
    sheet.paste(big.convert("RGB"), (0, 0))
    sheet.paste(p1.convert("RGB"), (big.width + 20, 0))
    sheet.paste(p2.convert("RGB"), (big.width + 20 + 480 + 20, 0))
    sheet.save(args.out)


if __name__ == "__main__":
    main()
