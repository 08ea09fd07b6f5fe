#!/usr/bin/env python3
"""Writes data/units.csv and data/const.ini, the calculator's and the unit
tool's data files, with every number computed by GNU units (Debian's `units`).

Only the computed numbers go into the files: the tables below name each unit
and constant by its GNU units expression, and `units -t -d 15` converts it.

  make_science_data.py           write both files
  make_science_data.py --check   exit 1 when the files differ from what it would write
  make_science_data.py --sources print "category<TAB>unit<TAB>expression" for
                                 every unit of units.csv (the tests compare
                                 every pair of a category with GNU units)
"""
import argparse
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
DATA = ROOT / "data"

# Categories: (name, [(caption, name in the list, GNU units expression), ...]).
# A name that differs between the languages is "German|English"; the unit
# tool shows the part its language file names (text 1824).
# Each name means the factor it is given: the German geographische Meile is
# 1/15 degree of the equator (of Bessel's ellipsoid, the German surveys'),
# not GNU units' geographicalmile, the British nautical mile of 6080 feet.
# The first unit is the category's base unit. Conversion is by factor only,
# so temperatures (offsets) and reciprocal units (l/100 km) are left out.
CATEGORIES = [
    ("L\u00e4nge|Length", [
        ("m", "Meter", "m"), ("km", "Kilometer", "km"), ("dm", "Dezimeter|Decimeter", "dm"), ("cm", "Zentimeter|Centimeter", "cm"),
        ("mm", "Millimeter", "mm"), ("\u00b5m", "Mikrometer|Micrometer", "micrometer"), ("nm", "Nanometer", "nm"),
        ("\u00c5", "Angstr\u00f6m|Angstrom", "angstrom"), ("in", "Inch", "inch"), ("ft", "Foot", "foot"),
        ("yd", "Yard", "yard"), ("mi", "Meile (engl.)|Mile", "mile"), ("sm", "Seemeile|Nautical mile", "nauticalmile"),
        ("geo.mi", "Geogr. Meile|German geogr. mile", "1|15 degree 6377397.155 m"), ("ftm", "Fathom", "fathom"), ("ch", "Chain", "chain"),
        ("fur", "Furlong", "furlong"), ("lea", "League", "league"), ("AE", "AE|AU", "au"),
        ("Lj", "Lichtjahr|Light year", "lightyear"), ("pc", "Parsec", "parsec"),
    ]),
    ("Fl\u00e4che|Area", [
        ("m\u00b2", "m\u00b2", "m^2"), ("km\u00b2", "km\u00b2", "km^2"), ("cm\u00b2", "cm\u00b2", "cm^2"),
        ("mm\u00b2", "mm\u00b2", "mm^2"), ("ha", "Hektar|Hectare", "hectare"), ("a", "Ar|Are", "are"), ("ac", "Acre", "acre"),
        ("mi\u00b2", "mi\u00b2", "mile^2"), ("yd\u00b2", "yd\u00b2", "yard^2"), ("ft\u00b2", "ft\u00b2", "foot^2"),
        ("in\u00b2", "in\u00b2", "inch^2"),
    ]),
    ("Volumen|Volume", [
        ("l", "Liter", "liter"), ("ml", "Milliliter", "ml"), ("cl", "Zentiliter|Centiliter", "cl"), ("dl", "Deziliter|Deciliter", "dl"),
        ("hl", "Hektoliter|Hectoliter", "hl"), ("m\u00b3", "m\u00b3", "m^3"), ("cm\u00b3", "cm\u00b3", "cm^3"),
        ("in\u00b3", "in\u00b3", "inch^3"), ("ft\u00b3", "ft\u00b3", "foot^3"), ("gal", "US gallon", "usgallon"),
        ("gal", "UK gallon", "brgallon"), ("qt", "US quart", "usquart"), ("pt", "US pint", "uspint"),
        ("pt", "UK pint", "brpint"), ("fl oz", "US fl oz", "floz"), ("fl oz", "UK fl oz", "brfloz"),
        ("bbl", "Barrel (\u00d6l)|Barrel (oil)", "bbl"), ("cup", "US cup", "cup"), ("tbsp", "US-Essl.|US tablespoon", "tbsp"),
        ("tsp", "US-Teel.|US teaspoon", "tsp"),
    ]),
    ("Masse|Mass", [
        ("kg", "Kilogramm|Kilogram", "kg"), ("g", "Gramm|Gram", "g"), ("mg", "Milligramm|Milligram", "mg"), ("\u00b5g", "Mikrogramm|Microgram", "microgram"),
        ("t", "Tonne", "tonne"), ("lb", "Pound", "pound"), ("oz", "Ounce", "ounce"), ("st", "Stone", "stone"),
        ("ct", "Karat|Carat", "carat"), ("gr", "Grain", "grain"), ("sh tn", "Short ton", "shortton"),
        ("l tn", "Long ton", "longton"), ("Ztr", "Zentner|Zentner (50 kg)", "zentner"), ("Pfd", "Pfund|Pfund (500 g)", "pfund"),
        ("oz t", "Troy ounce", "troyounce"), ("dwt", "Pennyweight", "pennyweight"),
    ]),
    ("Zeit|Time", [
        ("s", "Sekunde|Second", "s"), ("ms", "Millisekunde|Millisecond", "ms"), ("\u00b5s", "Mikrosekunde|Microsecond", "microsecond"),
        ("min", "Minute", "min"), ("h", "Stunde|Hour", "hour"), ("d", "Tag|Day", "day"), ("Wo", "Woche|Week", "week"),
        ("14 d", "Fortnight", "fortnight"), ("a", "Jahr (julian.)|Year (Julian)", "julianyear"),
    ]),
    ("Geschw.|Speed", [
        ("m/s", "m/s", "m/s"), ("km/h", "km/h", "km/hr"), ("km/s", "km/s", "km/s"), ("mph", "mph", "mph"),
        ("kn", "Knoten|Knot", "knot"), ("ft/s", "ft/s", "ft/s"), ("c", "Lichtgeschw.|Speed of light", "c"),
    ]),
    ("Winkel|Angle", [
        ("\u00b0", "Grad|Degree", "degree"), ("rad", "Radiant|Radian", "radian"), ("gon", "Gon", "gon"),
        ("'", "Bogenminute|Arcminute", "arcmin"), ("\"", "Bogensekunde|Arcsecond", "arcsec"), ("mil", "Strich (6400)|Mil (6400)", "turn/6400"),
        ("-", "Strich (6000)|Mil (6000)", "turn/6000"), ("U", "Umdrehung|Turn", "turn"), ("Q", "Quadrant", "quadrant"),
    ]),
    ("Druck|Pressure", [
        ("Pa", "Pascal", "Pa"), ("hPa", "Hektopascal|Hectopascal", "hPa"), ("kPa", "Kilopascal", "kPa"), ("MPa", "Megapascal", "MPa"),
        ("bar", "Bar", "bar"), ("mbar", "Millibar", "millibar"), ("atm", "Atmosph\u00e4re|Atmosphere", "atm"),
        ("at", "techn. Atm.|Techn. atmosphere", "at"), ("Torr", "Torr", "torr"), ("mmHg", "mmHg", "mmHg"), ("inHg", "inHg", "inHg"),
        ("psi", "psi", "psi"),
    ]),
    ("Energie|Energy", [
        ("J", "Joule", "J"), ("kJ", "Kilojoule", "kJ"), ("MJ", "Megajoule", "MJ"), ("cal", "Kalorie|Calorie", "calorie_IT"),
        ("kcal", "Kilokalorie|Kilocalorie", "kilocalorie_IT"), ("Wh", "Wattstunde|Watt hour", "W hour"), ("kWh", "Kilowattstunde|Kilowatt hour", "kW hour"),
        ("eV", "Elektronvolt|Electronvolt", "eV"), ("BTU", "BTU", "btu"), ("erg", "Erg", "erg"), ("ft lbf", "Foot-pound", "ft lbf"),
    ]),
    ("Leistung|Power", [
        ("W", "Watt", "W"), ("mW", "Milliwatt", "mW"), ("kW", "Kilowatt", "kW"), ("MW", "Megawatt", "MW"),
        ("PS", "PS", "metrichorsepower"), ("hp", "hp", "horsepower"), ("BTU/h", "BTU/h", "btu/hour"),
        ("erg/s", "erg/s", "erg/s"),
    ]),
    ("Kraft|Force", [
        ("N", "Newton", "N"), ("mN", "Millinewton", "mN"), ("kN", "Kilonewton", "kN"), ("dyn", "Dyn|Dyne", "dyne"),
        ("kp", "Kilopond", "kilopond"), ("lbf", "Pound-force", "lbf"), ("pdl", "Poundal", "poundal"),
    ]),
    ("Daten|Data", [
        ("B", "Byte", "byte"), ("bit", "Bit", "bit"), ("Nibble", "Nibble", "nibble"), ("kB", "Kilobyte", "kB"),
        ("KiB", "Kibibyte", "KiB"), ("MB", "Megabyte", "MB"), ("MiB", "Mebibyte", "MiB"), ("GB", "Gigabyte", "GB"),
        ("GiB", "Gibibyte", "GiB"), ("TB", "Terabyte", "TB"), ("TiB", "Tebibyte", "TiB"),
    ]),
    ("Frequenz|Frequency", [
        ("Hz", "Hertz", "Hz"), ("kHz", "Kilohertz", "kHz"), ("MHz", "Megahertz", "MHz"), ("GHz", "Gigahertz", "GHz"),
        ("1/min", "U/min|rpm", "1/min"), ("1/h", "pro Stunde|per hour", "1/hour"),
    ]),
    ("Dichte|Density", [
        ("kg/m\u00b3", "kg/m\u00b3", "kg/m^3"), ("g/cm\u00b3", "g/cm\u00b3", "g/cm^3"), ("g/l", "g/l", "g/liter"),
        ("lb/ft\u00b3", "lb/ft\u00b3", "pound/foot^3"), ("lb/in\u00b3", "lb/in\u00b3", "pound/inch^3"),
        ("lb/gal", "lb/US gal", "pound/usgallon"),
    ]),
]

# Constants for the calculator's third key page: (name, GNU units expression,
# unit to express it in). Names are unique without regard to case, short,
# start with a letter, never read as a number and are no key word.
CONSTANTS = [
    ("pi", "pi", "1"),
    ("e", "exp(1)", "1"),
    ("phi", "phi", "1"),
    ("c", "c", "m/s"),
    ("gn", "gravity", "m/s^2"),
    ("G", "G", "N m^2/kg^2"),
    ("h", "h", "J s"),
    ("hbar", "hbar", "J s"),
    ("kB", "k", "J/K"),
    ("NA", "avogadro", "1/mol"),
    ("R", "R", "J/mol K"),
    ("qe", "e", "C"),
    ("me", "electronmass", "kg"),
    ("mp", "protonmass", "kg"),
    ("u", "u", "kg"),
    ("eps0", "epsilon0", "F/m"),
    ("mu0", "mu0", "H/m"),
    ("sigma", "stefanboltzmann", "W/m^2 K^4"),
    ("au", "au", "m"),
    ("ly", "lightyear", "m"),
    ("pc", "parsec", "m"),
    ("Rwgs", "6378137 m", "m"),       # WGS84 equatorial radius
    ("Rm", "6371008.8 m", "m"),       # mean Earth radius (IUGG)
    ("nmi", "nauticalmile", "m"),
    ("mi", "mile", "m"),
    ("ft", "foot", "m"),
    ("deg", "degree", "radian"),
]


def convert(pairs):
    """GNU units' answers for (have, want) pairs, in one run."""
    text = "".join(f"{have}\n{want}\n" for have, want in pairs)
    out = subprocess.run(["units", "-t", "-d", "15"], input=text, capture_output=True, text=True,
                         check=True, env={"LC_ALL": "C", "PATH": "/usr/bin:/bin"}).stdout.splitlines()
    if len(out) != len(pairs):
        sys.exit("units answered %d lines for %d conversions:\n%s" % (len(out), len(pairs), "\n".join(out)))
    values = []
    for (have, want), line in zip(pairs, out):
        try:
            values.append(float(line))
        except ValueError:
            sys.exit(f"units cannot convert {have!r} to {want!r}: {line}")
    return values


def number_text(value):
    """15 significant digits, "E" exponent without "+" or leading zeros."""
    text = "%.15g" % value
    if "e" in text:
        mantissa, exponent = text.split("e")
        text = f"{mantissa}E{int(exponent)}"
    return text


def units_csv():
    pairs = [(f"1 {units[0][2]}", unit[2]) for _, units in CATEGORIES for unit in units]
    factors = iter(convert(pairs))
    lines = []
    for text in [name for name, _ in CATEGORIES] + [t for _, units in CATEGORIES for u in units for t in u[:2]]:
        if "," in text:
            sys.exit(f"a field of units.csv cannot hold a comma: {text!r}")
    for cid, (name, units) in enumerate(CATEGORIES, start=1):
        lines.append(f"{cid},,{name},-1,1")
        for caption, unit_name, _ in units:
            lines.append(f"{cid},{caption},{unit_name},0,{number_text(next(factors))}")
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def const_ini():
    values = convert([(expr, unit) for _, expr, unit in CONSTANTS])
    lines = ["[const]"] + [f"{name}={number_text(v)}" for (name, _, _), v in zip(CONSTANTS, values)]
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--sources", action="store_true")
    args = parser.parse_args(argv)
    if args.sources:
        for c, (_, units) in enumerate(CATEGORIES):
            for u, unit in enumerate(units):
                print(f"{c}\t{u}\t{unit[2]}")
        return 0
    files = {DATA / "units.csv": units_csv(), DATA / "const.ini": const_ini()}
    if args.check:
        stale = [p.name for p, data in files.items() if not p.exists() or p.read_bytes() != data]
        if stale:
            print("out of date: " + ", ".join(stale) + " (run tools/science/make_science_data.py)")
            return 1
        return 0
    for path, data in files.items():
        path.write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
