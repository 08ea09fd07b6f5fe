#!/usr/bin/env python3
"""Draws the tool-menu bitmaps, the logo and the program icon of Zelkor.

Every picture is drawn with vector primitives on a large canvas and scaled
down, so the small sizes get smooth edges. The tool menu draws a bitmap
transparently, with its top-left pixel as the transparent colour: the pixels
outside a picture get that key colour, and the soft edge pixels are mixed with
the menu's page colour, on which they are shown.

  make_bitmaps.py --out DIR     writes into DIR:
      BM_<base>.bmp (48 x 48) and BM_<base>_2.bmp (96 x 96) for every tool of
      resources/tools.tsv, BM_ZELKOR.bmp (88 x 120), all 24 bits per pixel;
      MAINICON.ico; zelkor_resources.rc naming them as resources.
"""
import argparse
import math
import pathlib
import struct
import sys
import io

from PIL import Image, ImageDraw, ImageFilter, ImageFont

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
TOOL_TABLE = ROOT / "resources" / "tools.tsv"

PAGE = (122, 138, 196)   # background of the tool-menu pages
KEY = (255, 0, 255)      # transparent colour (top-left pixel of every bitmap)
MASTER = 768             # drawing canvas of one tool picture
WHITE = (255, 255, 255, 255)
INK = (40, 40, 48, 255)

FONT_DIR = pathlib.Path("/usr/share/fonts/truetype/dejavu")
FONTS = {"sans": "DejaVuSans-Bold.ttf", "serif": "DejaVuSerif-Bold.ttf", "mono": "DejaVuSansMono-Bold.ttf"}


def rgba(c, a=255):
    return tuple(c[:3]) + (a,)


def mix(c1, c2, t):
    return tuple(round(a + (b - a) * t) for a, b in zip(c1[:3], c2[:3]))


class Canvas:
    """A transparent RGBA canvas addressed in units of 0..100 across its width."""

    def __init__(self, w, h=None):
        h = h or w
        self.img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)
        self.k = w / 100.0

    def _p(self, pts):
        return [(x * self.k, y * self.k) for x, y in pts]

    def _w(self, w):
        return max(1, round(w * self.k))

    def line(self, pts, w, fill=WHITE, caps=True):
        self.d.line(self._p(pts), fill=fill, width=self._w(w), joint="curve")
        if caps:
            for x, y in (pts[0], pts[-1]):
                self.circle(x, y, w / 2, fill=fill)

    def circle(self, cx, cy, r, fill=None, outline=None, w=0):
        k = self.k
        self.d.ellipse([(cx - r) * k, (cy - r) * k, (cx + r) * k, (cy + r) * k],
                       fill=fill, outline=outline, width=self._w(w) if outline else 0)

    def ellipse(self, x0, y0, x1, y1, fill=None, outline=None, w=0):
        k = self.k
        self.d.ellipse([x0 * k, y0 * k, x1 * k, y1 * k], fill=fill, outline=outline,
                       width=self._w(w) if outline else 0)

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, w=0, r=0):
        k = self.k
        self.d.rounded_rectangle([x0 * k, y0 * k, x1 * k, y1 * k], radius=r * k, fill=fill,
                                 outline=outline, width=self._w(w) if outline else 0)

    def poly(self, pts, fill=WHITE):
        self.d.polygon(self._p(pts), fill=fill)

    def arc(self, cx, cy, r, a0, a1, w, fill=WHITE):
        """Arc from angle a0 to a1, degrees clockwise from 3 o'clock."""
        k = self.k
        self.d.arc([(cx - r) * k, (cy - r) * k, (cx + r) * k, (cy + r) * k], a0, a1,
                   fill=fill, width=self._w(w))

    def pie(self, cx, cy, r, a0, a1, fill=WHITE):
        k = self.k
        self.d.pieslice([(cx - r) * k, (cy - r) * k, (cx + r) * k, (cy + r) * k], a0, a1, fill=fill)

    def text(self, s, cx, cy, size, font="sans", fill=WHITE, spacing=0):
        f = ImageFont.truetype(str(FONT_DIR / FONTS[font]), max(1, round(size * self.k)))
        if spacing:
            # letters one by one, for a wider set
            widths = [f.getlength(ch) for ch in s]
            total = sum(widths) + spacing * self.k * (len(s) - 1)
            x = cx * self.k - total / 2
            for ch, wd in zip(s, widths):
                self.d.text((x + wd / 2, cy * self.k), ch, font=f, fill=fill, anchor="mm")
                x += wd + spacing * self.k
        else:
            self.d.text((cx * self.k, cy * self.k), s, font=f, fill=fill, anchor="mm")

    def arrow_head(self, x, y, angle, size, fill=WHITE):
        """A filled triangle pointing along angle (degrees, 0 = east, clockwise)."""
        a = math.radians(angle)
        tip = (x + math.cos(a) * size * 0.6, y + math.sin(a) * size * 0.6)
        back = (x - math.cos(a) * size * 0.5, y - math.sin(a) * size * 0.5)
        n = (-math.sin(a) * size * 0.55, math.cos(a) * size * 0.55)
        self.poly([tip, (back[0] + n[0], back[1] + n[1]), (back[0] - n[0], back[1] - n[1])], fill)


# ---------------------------------------------------------------------------
# The pictograms, one function per tool, drawing white (and a few accent
# colours) on a canvas whose tile spans 4..96.

def g_loggen(c):  # cache log book with a pencil
    c.rect(22, 16, 68, 84, fill=WHITE, r=4)
    c.rect(22, 16, 32, 84, fill=(200, 220, 200, 255), r=4)
    for y in (34, 46, 58, 70):
        c.line([(38, y), (60, y)], 3, fill=(90, 130, 90, 255))
    c.line([(48, 78), (80, 30)], 9, fill=(255, 200, 60, 255), caps=False)
    c.poly([(45.5, 81.7), (44, 90), (50.5, 85.5)], fill=(60, 50, 40, 255))
    c.line([(77, 34), (82, 26.5)], 9, fill=(240, 120, 120, 255), caps=False)


def g_script(c):  # a sheet of code
    c.poly([(22, 12), (62, 12), (78, 28), (78, 88), (22, 88)], fill=WHITE)
    c.poly([(62, 12), (62, 28), (78, 28)], fill=(190, 200, 215, 255))
    c.text("{ }", 50, 41, 22, font="mono", fill=(60, 80, 120, 255))
    for y, x1 in ((62, 68), (71, 58), (80, 64)):
        c.line([(32, y), (x1, y)], 4, fill=(90, 110, 150, 255))


def g_calculator(c):
    c.rect(24, 10, 76, 90, fill=WHITE, r=6)
    c.rect(30, 16, 70, 32, fill=(60, 70, 60, 255), r=2)
    c.text("3.14", 50, 24.5, 11, font="mono", fill=(150, 240, 150, 255))
    for row in range(4):
        for col in range(3):
            x, y = 34 + col * 16, 44 + row * 12
            colour = (240, 140, 40, 255) if (row, col) == (3, 2) else (110, 115, 125, 255)
            c.rect(x - 5.5, y - 4, x + 5.5, y + 4, fill=colour, r=2)


def g_projection(c):  # start point, bearing arc, arrow to the target flag
    c.line([(22, 80), (22, 22)], 3, fill=(255, 255, 255, 150))
    c.arc(22, 80, 28, 270, 320, 4)
    c.line([(22, 80), (66, 30)], 6)
    c.arrow_head(68, 28, -48.7, 18)
    c.circle(22, 80, 7, fill=WHITE)
    c.line([(74, 14), (74, 38)], 4)
    c.poly([(74, 14), (88, 19), (74, 24)], fill=(255, 90, 70, 255))


def g_kreuz(c):  # two observers, their bearings crossing at the target
    c.line([(18, 82), (70, 24)], 5)
    c.line([(82, 82), (36, 24)], 5)
    c.circle(18, 82, 7, fill=WHITE)
    c.circle(82, 82, 7, fill=WHITE)
    cx, cy = 50.6, 46.5
    c.circle(cx, cy, 10, outline=(255, 220, 60, 255), w=4)
    c.circle(cx, cy, 3.5, fill=(255, 220, 60, 255))


def g_koord(c):  # compass rose
    c.circle(50, 50, 36, outline=WHITE, w=3.5)
    for a in range(0, 360, 30):
        r = math.radians(a)
        c.line([(50 + math.cos(r) * 31, 50 + math.sin(r) * 31), (50 + math.cos(r) * 36, 50 + math.sin(r) * 36)], 2.5)
    for a in (45, 135, 225, 315):
        r = math.radians(a)
        tip = (50 + math.cos(r) * 24, 50 + math.sin(r) * 24)
        n = (math.cos(r + math.pi / 2) * 6, math.sin(r + math.pi / 2) * 6)
        c.poly([tip, (50 + n[0], 50 + n[1]), (50 - n[0], 50 - n[1])], fill=(200, 215, 255, 255))
    south = (235, 235, 240, 255)
    c.poly([(50, 12), (41, 50), (59, 50)], fill=(255, 80, 60, 255))
    c.poly([(50, 88), (41, 50), (59, 50)], fill=south)
    c.poly([(12, 50), (50, 41), (50, 59)], fill=south)
    c.poly([(88, 50), (50, 41), (50, 59)], fill=south)
    c.circle(50, 50, 5, fill=(60, 80, 160, 255))


def g_locator(c):  # position pin with radio waves
    c.circle(50, 40, 20, fill=WHITE)
    c.poly([(32.5, 50), (67.5, 50), (50, 82)], fill=WHITE)
    c.circle(50, 40, 8, fill=(210, 50, 50, 255))
    c.ellipse(30, 80, 70, 90, outline=WHITE, w=3)
    for r in (30, 38):
        c.arc(50, 40, r, 200, 250, 4)
        c.arc(50, 40, r, 290, 340, 4)


def g_basis(c):  # the same number in three bases
    c.text("1011", 50, 27, 21, font="mono")
    c.text("0x0B", 50, 51, 21, font="mono", fill=(255, 230, 140, 255))
    c.text("11", 50, 75, 21, font="mono", fill=(200, 220, 255, 255))


def g_einheiten(c):  # a rule with metre marks, and metres against feet
    brown = (90, 60, 20, 255)
    c.poly([(10, 52), (52, 10), (68, 26), (26, 68)], fill=(255, 225, 120, 255))
    for i in range(1, 8):
        t = i / 8
        x, y = 10 + 42 * t, 52 - 42 * t
        length = 11 if i == 4 else 6
        c.line([(x, y), (x + length * 0.707, y + length * 0.707)], 2.5, fill=brown, caps=False)
    c.text("m", 70, 56, 20)
    c.text("ft", 72, 80, 20, fill=(255, 235, 170, 255))


def g_wurf(c):  # trajectory of a throw
    c.line([(10, 84), (90, 84)], 4)
    pts = []
    for i in range(0, 21):
        t = i / 20
        x = 16 + 66 * t
        y = 80 - 190 * t * (1 - t) * (1 - 0.35 * t)
        pts.append((x, y))
    for i in range(0, 20, 2):
        c.line([pts[i], pts[i + 1]], 4)
    c.circle(pts[-1][0], pts[-1][1] - 3, 7, fill=(255, 240, 150, 255))
    c.rect(10, 74, 22, 84, fill=WHITE, r=1)


def g_rot13(c):  # Caesar shift: A turns into N
    c.arc(50, 50, 34, 200, 340, 6)
    c.arrow_head(81, 38, 70, 16)
    c.arc(50, 50, 34, 20, 160, 6)
    c.arrow_head(19, 62, 250, 16)
    c.text("A", 33, 49, 26)
    c.text("N", 67, 49, 26, fill=(255, 230, 140, 255))


def g_alpha(c):  # letter values
    c.text("A=1", 50, 34, 25)
    c.text("B=2", 50, 66, 25, fill=(255, 220, 230, 255))


def g_affine(c):
    c.text("ax+b", 50, 40, 22, font="serif")
    c.text("mod 26", 50, 70, 12, font="sans", fill=(235, 240, 200, 255))


def g_latten(c):  # rail fence: a zigzag over three rails
    for y in (26, 50, 74):
        c.line([(12, y), (88, y)], 2.5, fill=(255, 255, 255, 120))
    pts = [(16, 26), (31, 50), (46, 74), (61, 50), (76, 26), (88, 44)]
    c.line(pts, 5)
    for x, y in pts[:-1]:
        c.circle(x, y, 7, fill=(255, 230, 160, 255))


def g_num2asc(c):  # 65 -> A
    c.text("65", 32, 32, 25, font="mono")
    c.line([(26, 50), (26, 70), (44, 70)], 5, caps=False)
    c.arrow_head(49, 70, 0, 16)
    c.text("A", 72, 66, 32, fill=(255, 235, 150, 255))


def g_schiffeversenken(c):  # grid with a ship and a hit
    for i in range(5):
        v = 18 + i * 16
        c.line([(v, 18), (v, 82)], 2)
        c.line([(18, v), (82, v)], 2)
    c.rect(36, 38, 78, 46, fill=(200, 210, 220, 255), r=4)
    c.line([(22, 54), (30, 62)], 4, fill=(255, 90, 70, 255))
    c.line([(30, 54), (22, 62)], 4, fill=(255, 90, 70, 255))
    c.circle(58, 74, 3, fill=WHITE)


def g_vigenere(c):  # corner of the Vigenere square
    c.rect(16, 16, 84, 84, outline=WHITE, w=3, r=2)
    letters = "ABCD"
    for r in range(4):
        for k in range(4):
            ch = letters[(r + k) % 4]
            hi = r == k
            if hi:
                c.rect(17.5 + k * 16.6, 17.5 + r * 16.6, 16 + (k + 1) * 16.6, 16 + (r + 1) * 16.6,
                       fill=(255, 230, 140, 255))
            c.text(ch, 24.3 + k * 16.6, 25 + r * 16.6, 12, fill=(120, 30, 40, 255) if hi else WHITE)


def g_chao(c):  # two alphabet wheels
    c.circle(34, 50, 22, outline=WHITE, w=5)
    c.circle(66, 50, 22, outline=(255, 220, 255, 255), w=5)
    c.text("A", 34, 50, 18)
    c.text("Z", 66, 50, 18, fill=(255, 220, 255, 255))
    c.arrow_head(34, 28, 0, 12)
    c.arrow_head(66, 72, 180, 12, fill=(255, 220, 255, 255))


def g_solitaire(c):  # fanned cards
    c.rect(18, 24, 52, 72, fill=(240, 240, 240, 255), outline=(120, 120, 120, 255), w=1, r=4)
    c.rect(34, 18, 68, 66, fill=(250, 250, 250, 255), outline=(120, 120, 120, 255), w=1, r=4)
    c.rect(48, 30, 82, 78, fill=WHITE, outline=(120, 120, 120, 255), w=1, r=4)
    c.text("\u2660", 65, 52, 26, font="sans", fill=INK)
    c.text("\u2665", 51, 30, 12, font="sans", fill=(210, 40, 40, 255))
    c.text("A", 54, 36, 9, fill=INK)


def g_adfgx(c):
    c.rect(12, 30, 88, 70, outline=WHITE, w=3, r=4)
    c.text("ADFGX", 50, 50, 15.5, spacing=1)
    c.line([(20, 80), (80, 80)], 3, fill=(255, 255, 255, 140))
    c.line([(20, 20), (80, 20)], 3, fill=(255, 255, 255, 140))


def g_playfair(c):  # 5x5 square, a letter pair at opposite corners
    step = 13
    x0 = 50 - 2.5 * step
    hi = {(1, 1), (3, 3)}
    for r in range(5):
        for k in range(5):
            x, y = x0 + k * step, x0 + r * step
            fill = (255, 220, 100, 255) if (r, k) in hi else (255, 255, 255, 230)
            if (r, k) in {(1, 3), (3, 1)}:
                fill = (150, 240, 230, 255)
            c.rect(x + 1.2, y + 1.2, x + step - 1.2, y + step - 1.2, fill=fill, r=1.5)


def g_onetimepad(c):  # a pad of random digit groups
    c.rect(20, 14, 80, 86, fill=WHITE, r=3)
    c.rect(20, 14, 80, 23, fill=(200, 80, 80, 255), r=3)
    c.rect(20, 19, 80, 23, fill=(200, 80, 80, 255))
    for i, s in enumerate(("3917", "0482", "5526", "7130")):
        c.text(s, 50, 33 + i * 14, 12, font="mono", fill=(70, 80, 100, 255))


def g_ronscode(c):  # exclusive or
    c.circle(50, 50, 28, outline=WHITE, w=7)
    c.line([(50, 22), (50, 78)], 7, caps=False)
    c.line([(22, 50), (78, 50)], 7, caps=False)


def g_brainfuck(c):
    c.text("+[>.]", 50, 50, 22, font="mono")
    c.text("-<", 50, 76, 14, font="mono", fill=(255, 255, 255, 170))


def g_rauschen(c):  # a letter hidden in noise
    import random
    rnd = random.Random(5)
    for _ in range(170):
        x, y = rnd.uniform(14, 86), rnd.uniform(14, 86)
        c.circle(x, y, rnd.uniform(1.2, 2.6), fill=(255, 255, 255, rnd.randrange(90, 230)))
    c.text("K", 50, 50, 40, fill=(255, 225, 100, 255))


def g_enigma(c):  # three rotors with their letter windows
    for i, ch in enumerate("ENI"):
        x = 24 + i * 26
        c.rect(x - 10, 18, x + 10, 82, fill=(225, 225, 215, 255), r=4)
        for y in range(24, 80, 8):
            c.line([(x - 9, y), (x + 9, y)], 1.5, fill=(150, 150, 140, 255), caps=False)
        c.rect(x - 8, 41, x + 8, 59, fill=WHITE, outline=INK, w=1.2, r=1.5)
        c.text(ch, x, 50.5, 13, fill=INK)


def g_turing(c):  # tape with a read head
    c.rect(8, 46, 92, 70, fill=WHITE)
    for i, ch in enumerate("10110"):
        x = 8 + i * 16.8
        c.line([(x, 46), (x, 70)], 1.5, fill=(80, 100, 110, 255), caps=False)
        c.text(ch, x + 8.4, 58.5, 13, font="mono", fill=(40, 70, 80, 255))
    c.poly([(42, 40), (58, 40), (50, 48)], fill=(255, 220, 90, 255))
    c.rect(38, 20, 62, 38, fill=(255, 220, 90, 255), r=3)
    c.line([(30, 80), (70, 80)], 3)
    c.arrow_head(72, 80, 0, 10)
    c.arrow_head(28, 80, 180, 10)


def g_kenny(c):  # the orange parka hood, pulled tight up to the eyes
    parka, seam = (255, 150, 40, 255), (200, 100, 20, 255)
    c.circle(50, 52, 36, fill=parka)
    c.ellipse(29, 28, 71, 66, fill=seam)
    c.ellipse(32, 31, 68, 63, fill=(255, 215, 170, 255))
    c.ellipse(22, 53, 78, 86, fill=parka)
    c.circle(42, 44, 4.5, fill=WHITE)
    c.circle(58, 44, 4.5, fill=WHITE)
    c.circle(43, 44.5, 2.4, fill=INK)
    c.circle(57, 44.5, 2.4, fill=INK)


def g_basexx(c):
    c.text("64", 50, 40, 34)
    c.text("Base", 50, 70, 15, fill=(230, 220, 255, 255))


def g_morse(c):  # dots and dashes
    c.circle(22, 36, 6.5, fill=WHITE)
    c.line([(37, 36), (63, 36)], 13, caps=True)
    c.circle(80, 36, 6.5, fill=WHITE)
    c.line([(18, 64), (42, 64)], 13, caps=True)
    c.line([(58, 64), (82, 64)], 13, caps=True)


def g_tasten(c):  # phone keypad
    c.rect(24, 10, 76, 90, fill=(240, 240, 245, 255), r=7)
    labels = "123456789*0#"
    for i, ch in enumerate(labels):
        r, k = divmod(i, 3)
        x, y = 36 + k * 14, 24 + r * 17
        c.circle(x, y, 6, fill=(90, 100, 120, 255))
        c.text(ch, x, y + 0.3, 8.5, fill=WHITE)


def g_roman(c):
    c.text("XIV", 50, 50, 30, font="serif")
    c.line([(16, 30), (84, 30)], 2.5)
    c.line([(16, 70), (84, 70)], 2.5)


def g_chrono(c):  # hourglass
    sand = (255, 225, 140, 255)
    c.rect(24, 12, 76, 19, fill=WHITE, r=2)
    c.rect(24, 81, 76, 88, fill=WHITE, r=2)
    c.poly([(30, 19), (70, 19), (53, 50), (70, 81), (30, 81), (47, 50)], fill=(255, 255, 255, 110))
    c.line([(30, 19), (47, 50), (30, 81)], 3, caps=False)
    c.line([(70, 19), (53, 50), (70, 81)], 3, caps=False)
    c.poly([(38, 32), (62, 32), (50, 48)], fill=sand)
    c.poly([(33, 80), (67, 80), (50, 64)], fill=sand)
    c.line([(50, 50), (50, 66)], 1.8, fill=sand, caps=False)


def g_datamatrix(c):  # finder pattern and modules
    import random
    n, x0, step = 10, 15, 7
    rnd = random.Random(12)
    c.rect(x0 - 3, x0 - 3, x0 + n * step + 3, x0 + n * step + 3, fill=WHITE, r=2)
    for r in range(n):
        for k in range(n):
            on = (k == 0) or (r == n - 1) or (r == 0 and k % 2 == 0) or (k == n - 1 and r % 2 == 1) \
                or (0 < r < n - 1 and 0 < k < n - 1 and rnd.random() < 0.5)
            if on:
                c.rect(x0 + k * step, x0 + r * step, x0 + (k + 1) * step, x0 + (r + 1) * step, fill=INK)


def g_tabelle(c):  # table with pictures in the first column
    c.rect(14, 18, 86, 82, fill=WHITE, r=3)
    c.rect(14, 18, 86, 32, fill=(70, 120, 40, 255), r=3)
    c.rect(14, 26, 86, 32, fill=(70, 120, 40, 255))
    for y in (48, 65):
        c.line([(14, y), (86, y)], 1.5, fill=(150, 160, 140, 255), caps=False)
    c.line([(38, 32), (38, 82)], 1.5, fill=(150, 160, 140, 255), caps=False)
    c.circle(26, 40, 4.5, fill=(240, 170, 40, 255))
    c.poly([(20, 62), (26, 52), (32, 62)], fill=(70, 140, 220, 255))
    c.rect(21, 69, 31, 78, fill=(220, 70, 70, 255))
    for y in (40, 57, 74):
        c.line([(44, y), (78, y)], 3, fill=(120, 130, 120, 255))


def g_pi(c):
    c.text("\u03c0", 50, 46, 58, font="serif")
    c.text("3.14159", 50, 84, 11, font="mono", fill=(220, 230, 255, 255))


def g_primzahl(c):
    c.text("2 3 5", 50, 34, 22, font="sans")
    c.text("7 11", 50, 64, 22, font="sans", fill=(255, 235, 150, 255))


def g_ostern(c):  # decorated egg
    egg = Canvas(c.img.width)
    egg.ellipse(26, 12, 74, 88, fill=WHITE)
    deco = Canvas(c.img.width)
    deco.line([(20, 42), (32, 36), (44, 42), (56, 36), (68, 42), (80, 36)], 4, fill=(230, 90, 140, 255))
    deco.rect(20, 52, 80, 58, fill=(90, 170, 230, 255))
    for x in (36, 50, 64):
        deco.circle(x, 70, 3.5, fill=(250, 190, 40, 255))
    deco.circle(50, 26, 3.5, fill=(250, 190, 40, 255))
    mask = egg.img.getchannel("A")
    egg.img.alpha_composite(Image.composite(deco.img, Image.new("RGBA", deco.img.size), mask))
    c.img.alpha_composite(egg.img)


def g_sunset(c):  # the sun on the horizon
    c.pie(50, 64, 22, 180, 360, fill=(255, 225, 80, 255))
    for a in range(195, 360, 30):
        r = math.radians(a)
        c.line([(50 + math.cos(r) * 28, 64 + math.sin(r) * 28), (50 + math.cos(r) * 40, 64 + math.sin(r) * 40)], 4.5,
               fill=(255, 235, 120, 255))
    c.line([(10, 66), (90, 66)], 4.5)
    c.line([(24, 76), (76, 76)], 3.5, fill=(255, 255, 255, 170))
    c.line([(36, 85), (64, 85)], 3, fill=(255, 255, 255, 120))


def g_sodoku(c):
    c.rect(14, 14, 86, 86, fill=WHITE, r=2)
    for i in range(1, 9):
        v = 14 + i * 8
        w = 2.4 if i % 3 == 0 else 0.9
        c.line([(v, 14), (v, 86)], w, fill=(30, 40, 90, 255), caps=False)
        c.line([(14, v), (86, v)], w, fill=(30, 40, 90, 255), caps=False)
    for (r, k, ch) in ((0, 0, "5"), (1, 4, "3"), (2, 7, "8"), (4, 1, "7"), (4, 4, "9"),
                       (5, 6, "1"), (7, 2, "6"), (6, 8, "4"), (8, 5, "2")):
        c.text(ch, 18 + k * 8, 18.3 + r * 8, 7.5, fill=(30, 40, 90, 255))


def g_windchill(c):  # thermometer in the wind
    c.rect(22, 14, 38, 70, fill=WHITE, r=8)
    c.circle(30, 74, 13, fill=WHITE)
    c.circle(30, 74, 8.5, fill=(60, 130, 230, 255))
    c.rect(27, 40, 33, 74, fill=(60, 130, 230, 255), r=3)
    for y in (22, 32, 42, 52):
        c.line([(38, y), (33, y)], 1.5, fill=(120, 140, 160, 255), caps=False)
    c.line([(48, 30), (72, 30)], 4.5)
    c.arc(72, 24, 6, 270, 90, 4.5)
    c.line([(48, 46), (84, 46)], 4.5)
    c.line([(48, 62), (68, 62)], 4.5)
    c.arc(68, 68, 6, 270, 90, 4.5)


def g_ozical(c):  # a map with calibration crosses
    c.poly([(12, 22), (36, 14), (64, 22), (88, 14), (88, 78), (64, 86), (36, 78), (12, 86)],
           fill=(250, 240, 210, 255))
    c.poly([(36, 14), (64, 22), (64, 86), (36, 78)], fill=(235, 222, 185, 255))
    c.line([(16, 60), (30, 48), (46, 56), (62, 40), (84, 34)], 3, fill=(90, 150, 220, 255))
    for x, y in ((28, 32), (72, 64)):
        c.circle(x, y, 7, outline=(220, 40, 40, 255), w=2.5)
        c.line([(x - 11, y), (x + 11, y)], 2, fill=(220, 40, 40, 255), caps=False)
        c.line([(x, y - 11), (x, y + 11)], 2, fill=(220, 40, 40, 255), caps=False)


def g_telefon(c):  # handset
    c.line([(30, 26), (27, 40), (34, 58), (48, 72), (62, 76), (74, 72)], 13)
    c.rect(18, 16, 36, 34, fill=WHITE, r=5)
    c.rect(66, 66, 84, 84, fill=WHITE, r=5)
    c.arc(56, 44, 14, 280, 350, 3.5)
    c.arc(56, 44, 22, 280, 350, 3.5)


def g_sms(c):  # speech bubble
    c.rect(12, 18, 88, 68, fill=WHITE, r=12)
    c.poly([(26, 62), (24, 86), (46, 66)], fill=WHITE)
    c.text("SMS", 50, 43.5, 19, fill=(30, 90, 190, 255))


def g_planet(c):  # ringed planet and stars
    for x, y, r in ((18, 20, 2.2), (80, 16, 1.8), (84, 80, 2.2), (14, 74, 1.6), (30, 88, 1.4)):
        c.circle(x, y, r, fill=WHITE)
    size = c.img.width

    def tilted_ring(front_only):
        ring = Canvas(size)
        ring.ellipse(10, 40, 90, 60, outline=(255, 230, 170, 255), w=4)
        if front_only:  # only the half that passes in front of the planet
            keep = Image.new("L", ring.img.size, 0)
            ImageDraw.Draw(keep).rectangle([0, size * 0.5, size, size], fill=255)
            ring.img.putalpha(Image.composite(ring.img.getchannel("A"), Image.new("L", keep.size, 0), keep))
        return ring.img.rotate(20, resample=Image.BICUBIC, center=(size / 2, size / 2))

    c.img.alpha_composite(tilted_ring(False))
    c.circle(50, 50, 22, fill=(240, 190, 110, 255))
    c.pie(50, 50, 22, 100, 260, fill=(220, 160, 90, 255))
    c.img.alpha_composite(tilted_ring(True))


def g_setup(c):  # gear
    teeth = 8
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4) - 90 + 360 / (teeth * 8))
        r = 36 if (i % 4) in (1, 2) else 27
        pts.append((50 + math.cos(a) * r, 50 + math.sin(a) * r))
    c.poly(pts, fill=WHITE)
    c.circle(50, 50, 11, fill=(100, 110, 125, 255))


def g_help(c):
    c.circle(50, 50, 34, outline=WHITE, w=6)
    c.text("?", 50, 52, 44)


def g_close(c):  # power switch
    c.arc(50, 54, 28, 300, 240 + 360, 8)
    c.line([(50, 16), (50, 48)], 8)


def g_zelkor_mark(c, cx, cy, r):
    """The program's mark: a map pin with a Z, used by the logo and the icon."""
    pin = (245, 130, 40, 255)
    c.circle(cx, cy, r, fill=pin)
    c.poly([(cx - r * 0.86, cy + r * 0.5), (cx + r * 0.86, cy + r * 0.5), (cx, cy + r * 1.75)], fill=pin)
    c.circle(cx, cy, r * 0.72, fill=WHITE)
    z = r * 0.4
    c.poly([(cx - z, cy - z), (cx + z, cy - z), (cx + z, cy - z * 0.55), (cx - z * 0.25, cy + z * 0.62),
            (cx + z, cy + z * 0.62), (cx + z, cy + z), (cx - z, cy + z), (cx - z, cy + z * 0.55),
            (cx + z * 0.25, cy - z * 0.62), (cx - z, cy - z * 0.62)], fill=(40, 60, 130, 255))


# Tile colours: distinct hues, dark enough for white pictograms.
TOOLS = {
    "LOGGEN": ((46, 125, 50), g_loggen),
    "SCRIPT": ((69, 90, 120), g_script),
    "CALCULATOR": ((66, 66, 74), g_calculator),
    "PROJECTION": ((0, 128, 128), g_projection),
    "KREUZ": ((106, 60, 160), g_kreuz),
    "KOORD": ((30, 90, 200), g_koord),
    "LOCATOR": ((200, 45, 45), g_locator),
    "BASIS": ((63, 81, 181), g_basis),
    "EINHEITEN": ((190, 120, 20), g_einheiten),
    "WURF": ((230, 100, 30), g_wurf),
    "ROT13": ((180, 30, 60), g_rot13),
    "ALPHA": ((200, 50, 120), g_alpha),
    "AFFINE": ((110, 120, 30), g_affine),
    "Latten": ((130, 80, 40), g_latten),
    "NUM2ASC": ((0, 131, 143), g_num2asc),
    "SCHIFFEVERSENKEN": ((25, 55, 110), g_schiffeversenken),
    "VIGENERE": ((128, 30, 40), g_vigenere),
    "CHAO": ((140, 40, 150), g_chao),
    "SOLITAIRE": ((20, 110, 70), g_solitaire),
    "ADFGX": ((95, 100, 60), g_adfgx),
    "PLAYFAIR": ((20, 100, 140), g_playfair),
    "ONETIMEPAD": ((84, 110, 122), g_onetimepad),
    "RONSCODE": ((200, 90, 0), g_ronscode),
    "BRAINFUCK": ((210, 40, 100), g_brainfuck),
    "RAUSCHEN": ((100, 100, 110), g_rauschen),
    "ENIGMA": ((70, 55, 45), g_enigma),
    "TURING": ((90, 70, 140), g_turing),
    "KENNY": ((60, 140, 200), g_kenny),
    "BASEXX": ((90, 60, 190), g_basexx),
    "MORSE": ((0, 90, 100), g_morse),
    "TASTEN": ((60, 75, 95), g_tasten),
    "ROMAN": ((170, 70, 40), g_roman),
    "CHRONO": ((170, 130, 20), g_chrono),
    "DATAMATRIX": ((45, 45, 55), g_datamatrix),
    "TABELLE": ((110, 150, 40), g_tabelle),
    "PI": ((40, 70, 170), g_pi),
    "Primzahl": ((130, 50, 130), g_primzahl),
    "OSTERN": ((120, 180, 70), g_ostern),
    "SUNSET": ((230, 90, 60), g_sunset),
    "SODOKU": ((30, 40, 90), g_sodoku),
    "WINDCHILL": ((70, 160, 210), g_windchill),
    "OZICAL": ((160, 120, 60), g_ozical),
    "TELEFON": ((40, 150, 70), g_telefon),
    "SMS": ((30, 110, 210), g_sms),
    "PLANET": ((25, 30, 70), g_planet),
    "SETUP": ((100, 110, 125), g_setup),
    "HELP": ((40, 100, 200), g_help),
    "CLOSE": ((190, 30, 30), g_close),
}


# ---------------------------------------------------------------------------

def tile(colour, size=MASTER):
    """Rounded square with a vertical gradient, a light top edge and a dark rim."""
    k = size / 100.0
    top, bottom = mix(colour, (255, 255, 255), 0.22), mix(colour, (0, 0, 0), 0.22)
    grad = Image.new("RGBA", (1, size))
    for y in range(size):
        grad.putpixel((0, y), rgba(mix(top, bottom, y / (size - 1))))
    grad = grad.resize((size, size))
    mask = Image.new("L", (size, size), 0)
    ImageDraw.Draw(mask).rounded_rectangle([4 * k, 4 * k, 96 * k, 96 * k], radius=16 * k, fill=255)
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    img.paste(grad, (0, 0), mask)
    rim = ImageDraw.Draw(img)
    rim.rounded_rectangle([4 * k, 4 * k, 96 * k, 96 * k], radius=16 * k, outline=rgba(mix(colour, (0, 0, 0), 0.45)),
                          width=round(1.6 * k))
    rim.rounded_rectangle([5.6 * k, 5.6 * k, 94.4 * k, 94.4 * k], radius=14.5 * k,
                          outline=(255, 255, 255, 70), width=round(1.2 * k))
    return img, mask


def with_shadow(glyph, size):
    """The glyph over a soft shadow, offset down and to the right."""
    k = size / 100.0
    alpha = glyph.getchannel("A").filter(ImageFilter.GaussianBlur(1.4 * k))
    shadow = Image.new("RGBA", glyph.size, (0, 0, 0, 0))
    shadow.putalpha(alpha.point(lambda a: a * 45 // 100))
    out = Image.new("RGBA", glyph.size, (0, 0, 0, 0))
    out.paste(shadow, (round(1.0 * k), round(1.6 * k)))
    out.alpha_composite(glyph)
    return out


def tool_master(base):
    colour, draw = TOOLS[base]
    img, mask = tile(colour)
    c = Canvas(MASTER)
    draw(c)
    img.alpha_composite(with_shadow(c.img, MASTER))
    img.putalpha(Image.composite(img.getchannel("A"), Image.new("L", img.size, 0), mask))
    return img


def logo_master(scale=8):
    """88 x 120 logo: the mark and the name, low in the frame.

    The top rows stay free for the captions of the last button above the logo,
    the bottom rows for the page number drawn in the corner.
    """
    w, h = 88 * scale, 120 * scale
    c = Canvas(w, h)
    u = 100 / 88  # canvas units per logo pixel
    g_zelkor_mark(c, 44 * u, 52 * u, 19 * u)
    c.text("Zelkor", 44 * u, 95 * u, 18 * u)
    return with_shadow(c.img, w)


def icon_master(size=512):
    c = Canvas(size)
    g_zelkor_mark(c, 50, 37, 32)
    return with_shadow(c.img, size)


def scaled(img, size):
    """Scale down with premultiplied alpha, so no dark fringes appear at the edges."""
    return img.convert("RGBa").resize(size, Image.LANCZOS).convert("RGBA")


def flatten(img):
    """24-bit picture for a transparent blit: edges mixed with the page colour, outside = key."""
    page = Image.new("RGBA", img.size, rgba(PAGE))
    rgb = Image.alpha_composite(page, img).convert("RGB")
    outside = img.getchannel("A").point(lambda a: 255 if a < 10 else 0)
    px = rgb.load()
    w, h = rgb.size
    for y in range(h):
        for x in range(w):
            if px[x, y] == KEY:  # never let a drawn pixel become transparent
                px[x, y] = (KEY[0] - 1, KEY[1], KEY[2])
    rgb.paste(KEY, (0, 0, w, h), outside)
    return rgb


def ico_bytes(img):
    """A Windows icon with 32-bit images of several sizes (256 stored as PNG)."""
    entries, blobs = [], []
    for n in (16, 24, 32, 48, 64, 256):
        im = scaled(img, (n, n))
        if n == 256:
            buf = io.BytesIO()
            im.save(buf, "PNG")
            data = buf.getvalue()
        else:
            header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
            rows = []
            px = im.load()
            for y in range(n - 1, -1, -1):
                rows.append(b"".join(struct.pack("BBBB", px[x, y][2], px[x, y][1], px[x, y][0], px[x, y][3])
                                     for x in range(n)))
            mask_row = ((n + 31) // 32) * 4
            data = header + b"".join(rows) + b"\0" * (mask_row * n)
        entries.append((n, data))
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for n, data in entries:
        out += struct.pack("<BBBBHHII", n % 256, n % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(d for _, d in entries)


def read_tool_bases(path=TOOL_TABLE):
    bases = []
    for line in path.read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#") or line.startswith("order\t"):
            continue
        bases.append(line.split("\t")[1])
    return bases


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", type=pathlib.Path, required=True)
    args = ap.parse_args(argv)
    out = args.out
    out.mkdir(parents=True, exist_ok=True)
    bases = read_tool_bases()
    missing = [b for b in bases if b not in TOOLS]
    if missing:
        print(f"make_bitmaps: no picture for {', '.join(missing)}", file=sys.stderr)
        return 2
    where = out.resolve().as_posix()
    rc = ["// Generated by tools/art/make_bitmaps.py: the tool-menu bitmaps, the logo and the icon.",
          f'MAINICON ICON "{where}/MAINICON.ico"', f'BM_ZELKOR BITMAP "{where}/BM_ZELKOR.bmp"']
    for base in bases:
        master = tool_master(base)
        for suffix, n in (("", 48), ("_2", 96)):
            name = f"BM_{base}{suffix}"
            flatten(scaled(master, (n, n))).save(out / f"{name}.bmp", "BMP")
            rc.append(f'{name} BITMAP "{where}/{name}.bmp"')
    flatten(scaled(logo_master(), (88, 120))).save(out / "BM_ZELKOR.bmp", "BMP")
    (out / "MAINICON.ico").write_bytes(ico_bytes(icon_master()))
    (out / "zelkor_resources.rc").write_text("\n".join(rc) + "\n", encoding="ascii")
    return 0


if __name__ == "__main__":
    sys.exit(main())
