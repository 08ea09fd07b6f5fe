#!/usr/bin/env python3
"""Writes the help index page data/help/index.html.

The main window's help opens index_ce.html, the text editor's help index.html;
both show the same page, so only index.html is kept here and the build copies it
as index_ce.html next to the program (resources/CMakeLists.txt). The page: how
the tool menu works, the tools page by page in both languages (a tool links to
its own page once data/help holds it), the settings dialog and the text editor. Names come from the language table and the tool
table, so the index follows them; run this again after adding a tool's page.

  build_help.py            write the page
  build_help.py --check    exit 1 when the page in data/help is out of date
"""
import argparse
import html
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
HELP = ROOT / "data" / "help"
sys.path.insert(0, str(ROOT / "tools" / "lng"))
from build_lng import read_table  # noqa: E402

PAGE = "index.html"
# The same page under the name the main window opens, made by the build.
MAIN_WINDOW_PAGE = "index_ce.html"
SLOTS = 9  # buttons per page of the tool menu


TEXT = {
    "de": {
        "lang": "Deutsch",
        "intro": "Zelkor ist ein Werkzeugkasten f\u00fcr Geocacher: Chiffren, Zahlen, Koordinaten, "
                 "Skripte, GPS, Rechner und Astronomie.",
        "menu_h": "Das Werkzeugmen\u00fc",
        "menu": [
            "Ein Symbol antippen (und loslassen) \u00f6ffnet das Werkzeug.",
            "Mit dem Stift nach links oder rechts wischen bl\u00e4ttert um; nach der letzten Seite "
            "folgt wieder die erste.",
            "<b>Men\u00fc</b>: Hilfe, Versionsseite, Einstellungen (Sprache, Setup) und alle Werkzeuge "
            "nach Themen.",
            "<b>Schlie\u00dfen</b>: fragt, ob die Einstellungen gespeichert und Zelkor beendet werden "
            "soll; mit Nein l\u00e4uft Zelkor weiter.",
            "Jedes Werkzeug merkt sich seine Eingaben bis zum n\u00e4chsten \u00d6ffnen. Mit "
            "<b>Werte speichern...</b> und <b>Werte laden...</b> im Men\u00fc eines Werkzeugs lassen sie "
            "sich in einer eigenen .ini-Datei ablegen. Ein Text von mehr als 250.000 Zeichen bleibt nur, bis "
            "das Fenster geschlossen wird: er w\u00fcrde das n\u00e4chste \u00d6ffnen f\u00fcr Sekunden aufhalten. "
            "Solche Texte \u00fcber das Datei-Men\u00fc speichern.",
            "Eine andere Sprache gilt ab dem n\u00e4chsten Start.",
        ],
        "tools_h": "Werkzeuge",
        "page": "Seite",
        "setup_h": "Einstellungen (Setup)",
        "setup": [
            "<b>Arbeitsordner</b>: hier beginnen alle Dialoge zum Laden und Speichern.",
            "<b>OziExplorer-Programm- und Datenordner</b>: wo OziExplorer l\u00e4uft und seine "
            "Wegpunkte liest.",
            "<b>Telefonliste</b>: die Datei der Telefonliste.",
            "Ein getippter Ordner oder Dateiname wird gelesen wie unter Windows: ein Name ohne Laufwerk relativ "
            "zum Ordner, den das Feld zeigte (<code>..\\Karten</code>), <code>\\Daten</code> von der Wurzel dieses "
            "Laufwerks, <code>D:Daten</code> vom aktuellen Ordner des Laufwerks D. Ein Ger\u00e4tename von Windows "
            "(CON, AUX, NUL, COM1 \u2026) als letzter Teil wird abgelehnt. Ein Ordner muss da sein: Ein getippter "
            "Ordner, der eine Datei ist (<code>telefon.csv</code>) oder den es nicht gibt (auch <code>aux\\a</code> "
            "oder ein Teil mit mehr als 255 Zeichen), wird mit seinem vollen Pfad abgelehnt, auch in der "
            "Ordnerauswahl; ein Ordner, der beim \u00d6ffnen schon eingetragen war, bleibt, auch wenn er gerade "
            "fehlt.",
            "<b>Schrifth\u00f6hen</b> f\u00fcr Fenster, Skript- und Textfelder und Listen: 5 bis 24 auf einem "
            "Bildschirm von 480 \u00d7 640 Punkten, 5 bis 16 auf einem von 240 \u00d7 320 (der Dialog nennt den "
            "Bereich); kleinere Buchstaben w\u00fcrden die Texte der Fenster abschneiden. Die Fenster folgen der Schrift: Kn\u00f6pfe und Beschriftungen werden so breit wie ihr Text, "
            "ein Fenster, das nicht alles untereinander fasst, l\u00e4sst sich nach unten rollen, und eines, dessen "
            "Zeilen f\u00fcr die gro\u00dfe Schrift zu schmal sind, wird breiter angelegt und l\u00e4sst sich zur "
            "Seite rollen. Ein Textfeld mit mehreren Zeilen zeigt mindestens drei; wo der Bildschirm daf\u00fcr "
            "zu niedrig ist, wird das Fenster h\u00f6her angelegt und l\u00e4sst sich nach unten rollen. "
            "Eine gespeicherte H\u00f6he, die der "
            "Bildschirm nicht zeigen kann, wird beim Start mit einer Meldung auf die gr\u00f6\u00dfte gesetzt, "
            "eine kleinere als 5 ebenso auf 5; "
            "jede andere gespeicherte Zahl au\u00dferhalb ihres Bereichs nennt die Meldung ebenso mit dem Wert, "
            "den Zelkor statt ihrer nimmt.",
            "<b>Men\u00fc-Bl\u00e4ttern</b>: Schrittweite in Pixeln beim Umbl\u00e4ttern; 0 schaltet "
            "die Animation aus.",
            "Die beiden Schriftarten f\u00fcr Text mit variabler und fester Zeichenbreite.",
            "<b>OK</b> \u00fcbernimmt die Werte. Dauerhaft gespeichert werden sie beim Beenden "
            "(Frage mit Ja beantworten) oder bei der Wahl einer Sprache.",
        ],
        "editor_h": "Texteditor",
        "editor": [
            "Bearbeitet kleine Textdateien, etwa die Vorlagen der Field Notes.",
            "<b>Datei \u00f6ffnen...</b> l\u00e4dt eine .txt-Datei, <b>Einf\u00fcgen</b> \u00fcbernimmt "
            "die Zwischenablage.",
            "<b>Speichern</b> schreibt den Text zur\u00fcck; <b>Schlie\u00dfen</b> verwirft die "
            "\u00c4nderungen.",
        ],
        "version": "Version",
    },
    "en": {
        "lang": "English",
        "intro": "Zelkor is a toolbox for geocachers: ciphers, numbers, coordinates, scripts, GPS, "
                 "calculators and astronomy.",
        "menu_h": "The tool menu",
        "menu": [
            "Tap a symbol (and lift the pen on it) to open the tool.",
            "Swipe left or right to turn the page; after the last page the first one follows.",
            "<b>Menu</b>: help, the version page, settings (language, setup) and every tool by topic.",
            "<b>Close</b>: asks whether to save the settings and quit; No keeps Zelkor running.",
            "Every tool remembers its input until it is opened again. <b>Save values...</b> and "
            "<b>Load values...</b> in a tool's menu keep them in an .ini file of your own. A text of more than "
            "250,000 characters stays only until the window closes: it would hold up the next opening for seconds. "
            "Save such texts through the file menu.",
            "A new language takes effect at the next start.",
        ],
        "tools_h": "Tools",
        "page": "Page",
        "setup_h": "Settings (Setup)",
        "setup": [
            "<b>Working folder</b>: where every load and save dialog starts.",
            "<b>OziExplorer program and data folders</b>: where OziExplorer runs and reads its waypoints.",
            "<b>Phone list file</b>: the file of the phone list.",
            "A folder or file name typed there is read as Windows reads it: a name without a drive from the "
            "folder the field showed (<code>..\\Maps</code>), <code>\\Data</code> from the root of that drive, "
            "<code>D:Data</code> from drive D's current folder. A device name of Windows (CON, AUX, NUL, COM1 "
            "\u2026) as the last part is refused. A folder must be there: a folder typed that is a file "
            "(<code>telefon.csv</code>) or that does not exist (also <code>aux\\a</code> or a part longer than 255 "
            "characters) is refused with its full path, in the folder chooser too; a folder the field held when the "
            "dialog opened stays, even while it is missing.",
            "<b>Font heights</b> for windows, script and text fields, and lists: 5 to 24 on a 480 \u00d7 640 "
            "screen, 5 to 16 on a 240 \u00d7 320 one (the dialog names the range); smaller letters would cut "
            "the windows' texts. The windows follow the font: "
            "buttons and labels grow as wide as their text, a window that cannot hold everything one below the "
            "other scrolls down, and one whose rows are too narrow for the large letters is laid out wider and "
            "scrolls sideways. A text field of several lines shows at least three; where the screen is too "
            "short for that, the window is laid out taller and scrolls down. A "
            "stored height the screen cannot show is set to the largest at start, with a message, and one below 5 "
            "to 5 likewise; any other "
            "stored number outside its range is named in that message too, with the value Zelkor takes instead.",
            "<b>Menu slide step</b>: pixels per step when a page slides; 0 turns the animation off.",
            "The two font faces for variable-pitch and fixed-pitch text.",
            "<b>OK</b> takes the values. They are stored for good when you quit (answer Yes) or "
            "pick a language.",
        ],
        "editor_h": "Text editor",
        "editor": [
            "Edits small text files, such as the field-note templates.",
            "<b>Open file...</b> loads a .txt file, <b>Paste</b> takes the clipboard.",
            "<b>Save</b> writes the text back; <b>Close</b> drops the changes.",
        ],
        "version": "Version",
    },
}


def read_tools():
    rows = []
    for line in (ROOT / "resources" / "tools.tsv").read_text(encoding="utf-8").splitlines():
        if line and not line.startswith(("#", "order\t")):
            order, base, text, page = line.split("\t")
            rows.append((int(order), base, int(text), page))
    return rows


def caption(text):
    """The menu entry of a tool caption: the part after the first bar."""
    return text.split("|", 1)[1] if "|" in text else text


def tool_target(base, page, lang):
    if base == "SETUP":
        return f"#setup-{lang}"
    if page in ("-", MAIN_WINDOW_PAGE):
        return None
    return page if (HELP / page).exists() else None


def section(lang, texts, tools):
    t = TEXT[lang]
    out = [f'<h2 id="{lang}">{t["lang"]}</h2>', f"<p>{t['intro']}</p>",
           f"<h3>{t['menu_h']}</h3>", "<ul>"]
    out += [f"<li>{item}</li>" for item in t["menu"]]
    out += ["</ul>", f"<h3>{t['tools_h']}</h3>", "<table>"]
    for order, base, text, page in tools:
        if (order - 1) % SLOTS == 0:
            out.append(f'<tr><td colspan="2"><b>{t["page"]} {(order - 1) // SLOTS + 1}</b></td></tr>')
        name = html.escape(caption(texts[text][lang]))
        target = tool_target(base, page, lang)
        cell = f'<a href="{target}">{name}</a>' if target else name
        out.append(f'<tr><td class="n">{order}</td><td>{cell}</td></tr>')
    out += ["</table>", f'<h3 id="setup-{lang}">{t["setup_h"]}</h3>', "<ul>"]
    out += [f"<li>{item}</li>" for item in t["setup"]]
    out += ["</ul>", f'<h3 id="editor-{lang}">{t["editor_h"]}</h3>', "<ul>"]
    out += [f"<li>{item}</li>" for item in t["editor"]]
    out += ["</ul>"]
    return out


def index_page():
    texts = {r["no"]: r for r in read_table()}
    tools = read_tools()
    body = ['<h1>Zelkor &ndash; Hilfe / Help</h1>',
            '<p class="nav"><a href="#de">Deutsch</a> | <a href="#en">English</a> | '
            '<a href="Version.html">Version</a></p>']
    body += section("de", texts, tools) + section("en", texts, tools)
    page = ["<!DOCTYPE html>", "<html>", "<head>",
            '<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">',
            '<meta name="viewport" content="width=device-width">',
            "<title>Zelkor - Hilfe / Help</title>", '<link rel="stylesheet" type="text/css" href="help.css">', "</head>", "<body>",
            *body, "</body>", "</html>", ""]
    # ASCII only: every other character as a character reference.
    return "\r\n".join(page).encode("ascii", "xmlcharrefreplace")


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args(argv)
    content = index_page()
    target = HELP / PAGE
    same = target.exists() and target.read_bytes() == content
    if args.check and not same:
        print(f"build_help: out of date: {PAGE} (run tools/help/build_help.py)", file=sys.stderr)
        return 1
    if not same and not args.check:
        HELP.mkdir(parents=True, exist_ok=True)
        target.write_bytes(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
