#!/usr/bin/env python3
"""Checks of the program's content: language files, help pages, bitmaps.

  content_test.py texts          language files against the text and tool tables
  content_test.py help           links of the help pages
  content_test.py art DIR        the drawn bitmaps, icon and resource script in DIR

The files are read with the standard library only (BMP and ICO headers by hand),
so the checks do not share code with the generators that wrote them.
"""
import html.parser
import pathlib
import re
import struct
import subprocess
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
DATA = ROOT / "data"
HELP = DATA / "help"
LANGUAGES = ("germany", "english")
ART_DIR = None


def read_tsv(path):
    lines = [l for l in path.read_text(encoding="utf-8").splitlines() if l.strip() and not l.startswith("#")]
    header = lines[0].split("\t")
    return [dict(zip(header, l.split("\t"))) for l in lines[1:]]


TEXT_ROWS = read_tsv(ROOT / "tools" / "lng" / "texts.tsv")
TOOL_ROWS = read_tsv(ROOT / "resources" / "tools.tsv")
KIND = {int(r["no"]): r["kind"] for r in TEXT_ROWS}


def lng_texts(name):
    """Texts of a language file, split as the program's loader splits them."""
    raw = (DATA / f"{name}.lng").read_bytes()
    text = raw.decode("cp1252")  # strict: the five undefined bytes fail
    lines = text.split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    return raw, lines


class LanguageFiles(unittest.TestCase):
    def test_files_decode_and_have_the_same_length(self):
        counts = {}
        for name in LANGUAGES:
            raw, lines = lng_texts(name)
            self.assertTrue(raw.endswith(b"\r\n"), name)
            self.assertNotIn("\r", "".join(lines), f"{name}: lone CR")
            self.assertNotIn("\n", "".join(lines), f"{name}: lone LF")
            counts[name] = len(lines)
        self.assertEqual(len(set(counts.values())), 1, counts)
        self.assertEqual(next(iter(counts.values())), max(KIND) + 1)

    def test_files_match_the_text_table(self):
        r = subprocess.run([sys.executable, str(ROOT / "tools" / "lng" / "build_lng.py"), "--check"],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stderr)

    def test_every_used_number_has_a_text(self):
        for name in LANGUAGES:
            _, lines = lng_texts(name)
            empty = [no for no in KIND if not lines[no].strip()]
            self.assertEqual(empty, [], f"{name}: empty texts")

    def test_text_forms(self):
        for name in LANGUAGES:
            _, lines = lng_texts(name)
            for no, kind in KIND.items():
                text = lines[no]
                with self.subTest(language=name, no=no, text=text):
                    # "&" would underline the next letter in a menu
                    self.assertNotIn("&", text)
                    if kind in ("tool", "caption"):
                        short, bar, long = text.partition("|")
                        self.assertTrue(bar and short.strip() and long.strip(), "needs 'label|caption'")
                        self.assertNotIn("|", long)
                    else:
                        self.assertNotIn("|", text)
                    if kind != "fmt":
                        self.assertNotIn("%", text)

    def test_format_texts_keep_their_directives(self):
        directive = re.compile(r"%[-+ #0]*\d*(?:\.\d+)?[a-zA-Z%]")
        found = {name: lng_texts(name)[1] for name in LANGUAGES}
        for no, kind in KIND.items():
            if kind == "fmt":
                forms = {name: directive.findall(lines[no]) for name, lines in found.items()}
                self.assertEqual(len({tuple(v) for v in forms.values()}), 1, f"text {no}: {forms}")
                self.assertTrue(next(iter(forms.values())), f"text {no} has no directive")

    def test_tool_table_captions(self):
        self.assertEqual([int(r["order"]) for r in TOOL_ROWS], list(range(1, 49)))
        bases = [r["base"].upper() for r in TOOL_ROWS]  # resource names ignore case
        self.assertEqual(len(set(bases)), len(bases))
        for r in TOOL_ROWS:
            no = int(r["text"])
            with self.subTest(tool=r["base"], text=no):
                self.assertIn(no, KIND)
                # close and help buttons share their text with whole-text menu items
                expected = {"plain"} if r["base"] in ("CLOSE", "HELP") else {"tool", "caption"}
                self.assertIn(KIND[no], expected)


class HelpLinks(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.links, self.anchors = [], set()

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag in ("a", "link") and "href" in a:  # pages and their style sheet
            self.links.append(a["href"])
        for key in ("id", "name"):
            if key in a and (key == "id" or tag == "a"):
                self.anchors.add(a[key])


def parse_page(path):
    p = HelpLinks()
    p.feed(path.read_bytes().decode("cp1252"))
    return p


class HelpPages(unittest.TestCase):
    def test_entry_pages_exist(self):
        # index_ce.html, the main window's name for index.html, is made by the build
        # (the main window's test finds it next to the program).
        for name in ("index.html", "Version.html"):
            self.assertTrue((HELP / name).is_file(), name)

    def test_index_pages_are_up_to_date(self):
        r = subprocess.run([sys.executable, str(ROOT / "tools" / "help" / "build_help.py"), "--check"],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stderr)

    def test_every_link_resolves(self):
        pages = sorted(HELP.glob("*.htm*"))
        self.assertTrue(pages)
        for page in pages:
            for link in parse_page(page).links:
                with self.subTest(page=page.name, link=link):
                    self.assertNotRegex(link, r"^[a-z]+:", "the help works offline: local links only")
                    target, _, anchor = link.partition("#")
                    target_path = HELP / target if target else page
                    # exact case, as on a case-sensitive file system
                    self.assertIn(target_path.name, [p.name for p in HELP.iterdir()])
                    if anchor:
                        self.assertIn(anchor, parse_page(target_path).anchors)

    def test_sun_and_planet_pages_write_numbers_as_the_tools_show_them(self):
        # The tools show and take numbers with a decimal point in both
        # languages; the German text of these pages writes them so too, rather
        # than a comma here and a point there ("10,78'" beside "0.15'").
        for name in ("AstroPlanet.html", "Sunset.html"):
            page = (HELP / name).read_bytes().decode("cp1252")
            german = page[page.index('<h2 id="de">'):page.index('<h2 id="en">')]
            with self.subTest(page=name):
                self.assertRegex(german, r"\d\.\d")
                self.assertEqual(re.findall(r"\S*\d,\d\S*", german), [])

    def test_tool_pages_named_in_the_table_are_linked(self):
        index = parse_page(HELP / "index.html").links
        for r in TOOL_ROWS:
            if r["help"] not in ("-", "index_ce.html") and (HELP / r["help"]).exists():
                self.assertIn(r["help"], index)


def bmp_info(path):
    data = path.read_bytes()
    magic, size, _, _, offset = struct.unpack_from("<2sIHHI", data, 0)
    hsize, w, h, planes, bpp, compression = struct.unpack_from("<IiiHHI", data, 14)
    return dict(magic=magic, size=size, length=len(data), offset=offset, header=hsize, width=w,
                height=abs(h), top_down=h < 0, planes=planes, bpp=bpp, compression=compression, data=data)


def bmp_pixels(info):
    w, h, data = info["width"], info["height"], info["data"]
    stride = (w * 3 + 3) & ~3
    rows = []
    for y in range(h):
        src = y if info["top_down"] else h - 1 - y
        start = info["offset"] + src * stride
        rows.append([tuple(data[start + 3 * x + 2 - i] for i in range(3)) for x in range(w)])
    return rows


class Art(unittest.TestCase):
    def expected(self):
        sizes = {"BM_ZELKOR": (88, 120)}
        for r in TOOL_ROWS:
            sizes[f"BM_{r['base']}"] = (48, 48)
            sizes[f"BM_{r['base']}_2"] = (96, 96)
        return sizes

    def test_bitmaps(self):
        for name, (w, h) in self.expected().items():
            with self.subTest(bitmap=name):
                info = bmp_info(ART_DIR / f"{name}.bmp")
                self.assertEqual(info["magic"], b"BM")
                self.assertEqual(info["size"], info["length"])
                self.assertEqual((info["header"], info["planes"], info["bpp"], info["compression"]), (40, 1, 24, 0))
                self.assertEqual((info["width"], info["height"]), (w, h))
                px = bmp_pixels(info)
                key = px[0][0]
                # the menu draws with the top-left colour as transparent: all four
                # corners are outside the picture, and the picture is there
                self.assertEqual({px[0][-1], px[-1][0], px[-1][-1]}, {key})
                drawn = sum(p != key for row in px for p in row)
                self.assertGreater(drawn, w * h // 5)

    def test_tool_pictures_differ(self):
        seen = {}
        for r in TOOL_ROWS:
            content = (ART_DIR / f"BM_{r['base']}_2.bmp").read_bytes()
            self.assertNotIn(content, seen, f"{r['base']} looks like {seen.get(content)}")
            seen[content] = r["base"]

    def test_icon(self):
        data = (ART_DIR / "MAINICON.ico").read_bytes()
        reserved, kind, count = struct.unpack_from("<HHH", data, 0)
        self.assertEqual((reserved, kind), (0, 1))
        sizes = set()
        for i in range(count):
            w, h, _, _, planes, bpp, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
            self.assertLessEqual(offset + length, len(data))
            sizes.add(w or 256)
        self.assertTrue({16, 32, 48} <= sizes, sizes)

    def test_resource_script_names_everything_once(self):
        rc = (ART_DIR / "zelkor_resources.rc").read_text(encoding="ascii")
        entries = re.findall(r'^(\w+)\s+(BITMAP|ICON)\s+"([^"]+)"', rc, re.M)
        names = [n.upper() for n, _, _ in entries]
        self.assertEqual(len(names), len(set(names)))
        self.assertEqual({n for n, kind, _ in entries if kind == "BITMAP"}, set(self.expected()))
        self.assertIn(("MAINICON", "ICON"), {(n, k) for n, k, _ in entries})
        for _, _, path in entries:
            self.assertTrue(pathlib.Path(path).is_file(), path)


if __name__ == "__main__":
    groups = {"texts": [LanguageFiles], "help": [HelpPages], "art": [Art]}
    if len(sys.argv) < 2 or sys.argv[1] not in groups:
        sys.exit(__doc__)
    if sys.argv[1] == "art":
        ART_DIR = pathlib.Path(sys.argv[2])
    suite = unittest.TestSuite(unittest.defaultTestLoader.loadTestsFromTestCase(c) for c in groups[sys.argv[1]])
    result = unittest.TextTestRunner(verbosity=1).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
