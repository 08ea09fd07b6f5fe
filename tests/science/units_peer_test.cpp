// Every unit pair of every category of the shipped units.csv against GNU
// units, and the shipped data files against the script that makes them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "framework/number_text.h"
#include "science/units.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

const std::string kScript = std::string(ZELKOR_DATA_DIR) + "../tools/science/make_science_data.py";

// Every unit of units.csv (category, name in Windows-1252, in file order) and
// the GNU units expression it must equal, written here by hand rather than
// taken from the script that makes the file, so that a unit tied to the wrong
// GNU unit there fails here.
struct TUnitSource {
  int category;
  const char* name;  // German
  const char* expression;
  const char* english = nullptr;  // where it differs from the German name
};
const TUnitSource kSources[] = {
    {0, "Meter", "m"},
    {0, "Kilometer", "km"},
    {0, "Dezimeter", "dm", "Decimeter"},
    {0, "Zentimeter", "cm", "Centimeter"},
    {0, "Millimeter", "mm"},
    {0, "Mikrometer", "micrometer", "Micrometer"},
    {0, "Nanometer", "nm"},
    {0, "Angstr\xF6""m", "angstrom", "Angstrom"},
    {0, "Inch", "inch"},
    {0, "Foot", "foot"},
    {0, "Yard", "yard"},
    {0, "Meile (engl.)", "mile", "Mile"},
    {0, "Seemeile", "nauticalmile", "Nautical mile"},
    {0, "Geogr. Meile", "1|15 degree 6377397.155 m", "German geogr. mile"},  // 1/15 degree of the equator
    {0, "Fathom", "fathom"},
    {0, "Chain", "chain"},
    {0, "Furlong", "furlong"},
    {0, "League", "league"},
    {0, "AE", "au", "AU"},
    {0, "Lichtjahr", "lightyear", "Light year"},
    {0, "Parsec", "parsec"},
    {1, "m\xB2", "m^2"},
    {1, "km\xB2", "km^2"},
    {1, "cm\xB2", "cm^2"},
    {1, "mm\xB2", "mm^2"},
    {1, "Hektar", "hectare", "Hectare"},
    {1, "Ar", "are", "Are"},
    {1, "Acre", "acre"},
    {1, "mi\xB2", "mile^2"},
    {1, "yd\xB2", "yard^2"},
    {1, "ft\xB2", "foot^2"},
    {1, "in\xB2", "inch^2"},
    {2, "Liter", "liter"},
    {2, "Milliliter", "ml"},
    {2, "Zentiliter", "cl", "Centiliter"},
    {2, "Deziliter", "dl", "Deciliter"},
    {2, "Hektoliter", "hl", "Hectoliter"},
    {2, "m\xB3", "m^3"},
    {2, "cm\xB3", "cm^3"},
    {2, "in\xB3", "inch^3"},
    {2, "ft\xB3", "foot^3"},
    {2, "US gallon", "usgallon"},
    {2, "UK gallon", "brgallon"},
    {2, "US quart", "usquart"},
    {2, "US pint", "uspint"},
    {2, "UK pint", "brpint"},
    {2, "US fl oz", "floz"},
    {2, "UK fl oz", "brfloz"},
    {2, "Barrel (\xD6""l)", "bbl", "Barrel (oil)"},
    {2, "US cup", "cup"},
    {2, "US-Essl.", "tbsp", "US tablespoon"},
    {2, "US-Teel.", "tsp", "US teaspoon"},
    {3, "Kilogramm", "kg", "Kilogram"},
    {3, "Gramm", "g", "Gram"},
    {3, "Milligramm", "mg", "Milligram"},
    {3, "Mikrogramm", "microgram", "Microgram"},
    {3, "Tonne", "tonne"},
    {3, "Pound", "pound"},
    {3, "Ounce", "ounce"},
    {3, "Stone", "stone"},
    {3, "Karat", "carat", "Carat"},
    {3, "Grain", "grain"},
    {3, "Short ton", "shortton"},
    {3, "Long ton", "longton"},
    {3, "Zentner", "zentner", "Zentner (50 kg)"},
    {3, "Pfund", "pfund", "Pfund (500 g)"},
    {3, "Troy ounce", "troyounce"},
    {3, "Pennyweight", "pennyweight"},
    {4, "Sekunde", "s", "Second"},
    {4, "Millisekunde", "ms", "Millisecond"},
    {4, "Mikrosekunde", "microsecond", "Microsecond"},
    {4, "Minute", "min"},
    {4, "Stunde", "hour", "Hour"},
    {4, "Tag", "day", "Day"},
    {4, "Woche", "week", "Week"},
    {4, "Fortnight", "fortnight"},
    {4, "Jahr (julian.)", "julianyear", "Year (Julian)"},
    {5, "m/s", "m/s"},
    {5, "km/h", "km/hr"},
    {5, "km/s", "km/s"},
    {5, "mph", "mph"},
    {5, "Knoten", "knot", "Knot"},
    {5, "ft/s", "ft/s"},
    {5, "Lichtgeschw.", "c", "Speed of light"},
    {6, "Grad", "degree", "Degree"},
    {6, "Radiant", "radian", "Radian"},
    {6, "Gon", "gon"},
    {6, "Bogenminute", "arcmin", "Arcminute"},
    {6, "Bogensekunde", "arcsec", "Arcsecond"},
    {6, "Strich (6400)", "turn/6400", "Mil (6400)"},
    {6, "Strich (6000)", "turn/6000", "Mil (6000)"},
    {6, "Umdrehung", "turn", "Turn"},
    {6, "Quadrant", "quadrant"},
    {7, "Pascal", "Pa"},
    {7, "Hektopascal", "hPa", "Hectopascal"},
    {7, "Kilopascal", "kPa"},
    {7, "Megapascal", "MPa"},
    {7, "Bar", "bar"},
    {7, "Millibar", "millibar"},
    {7, "Atmosph\xE4""re", "atm", "Atmosphere"},
    {7, "techn. Atm.", "at", "Techn. atmosphere"},
    {7, "Torr", "torr"},
    {7, "mmHg", "mmHg"},
    {7, "inHg", "inHg"},
    {7, "psi", "psi"},
    {8, "Joule", "J"},
    {8, "Kilojoule", "kJ"},
    {8, "Megajoule", "MJ"},
    {8, "Kalorie", "calorie_IT", "Calorie"},
    {8, "Kilokalorie", "kilocalorie_IT", "Kilocalorie"},
    {8, "Wattstunde", "W hour", "Watt hour"},
    {8, "Kilowattstunde", "kW hour", "Kilowatt hour"},
    {8, "Elektronvolt", "eV", "Electronvolt"},
    {8, "BTU", "btu"},
    {8, "Erg", "erg"},
    {8, "Foot-pound", "ft lbf"},
    {9, "Watt", "W"},
    {9, "Milliwatt", "mW"},
    {9, "Kilowatt", "kW"},
    {9, "Megawatt", "MW"},
    {9, "PS", "metrichorsepower"},
    {9, "hp", "horsepower"},
    {9, "BTU/h", "btu/hour"},
    {9, "erg/s", "erg/s"},
    {10, "Newton", "N"},
    {10, "Millinewton", "mN"},
    {10, "Kilonewton", "kN"},
    {10, "Dyn", "dyne", "Dyne"},
    {10, "Kilopond", "kilopond"},
    {10, "Pound-force", "lbf"},
    {10, "Poundal", "poundal"},
    {11, "Byte", "byte"},
    {11, "Bit", "bit"},
    {11, "Nibble", "nibble"},
    {11, "Kilobyte", "kB"},
    {11, "Kibibyte", "KiB"},
    {11, "Megabyte", "MB"},
    {11, "Mebibyte", "MiB"},
    {11, "Gigabyte", "GB"},
    {11, "Gibibyte", "GiB"},
    {11, "Terabyte", "TB"},
    {11, "Tebibyte", "TiB"},
    {12, "Hertz", "Hz"},
    {12, "Kilohertz", "kHz"},
    {12, "Megahertz", "MHz"},
    {12, "Gigahertz", "GHz"},
    {12, "U/min", "1/min", "rpm"},
    {12, "pro Stunde", "1/hour", "per hour"},
    {13, "kg/m\xB3", "kg/m^3"},
    {13, "g/cm\xB3", "g/cm^3"},
    {13, "g/l", "g/liter"},
    {13, "lb/ft\xB3", "pound/foot^3"},
    {13, "lb/in\xB3", "pound/inch^3"},
    {13, "lb/US gal", "pound/usgallon"},
};

TEST(UnitsPeers, EveryPairAgreesWithGnuUnits) {
  ZELKOR_REQUIRE_PEER("command -v units");
  TEinheiten table;
  table.LoadFromFile(std::string(ZELKOR_DATA_DIR) + "units.csv");
  std::vector<std::vector<std::string>> expressions(table.CategoryCount());
  for (const TUnitSource& source : kSources) {
    ASSERT_LT(source.category, table.CategoryCount());
    std::vector<std::string>& units = expressions[source.category];
    ASSERT_EQ(table.UnitName(source.category, static_cast<int>(units.size()), 1), source.name)
        << "units.csv and this table name different units";
    EXPECT_EQ(table.UnitName(source.category, static_cast<int>(units.size()), 2),
              source.english ? source.english : source.name);
    units.push_back(source.expression);
  }
  struct Pair {
    int category, from, to;
    double value;
  };
  std::vector<Pair> pairs;
  std::string input;
  int pairCount = 0;
  for (int c = 0; c < table.CategoryCount(); ++c) {
    ASSERT_EQ(static_cast<int>(expressions[c].size()), table.UnitCount(c)) << "category " << c;
    for (int a = 0; a < table.UnitCount(c); ++a) {
      for (int b = 0; b < table.UnitCount(c); ++b) {
        const double value = 1 + 0.37 * (a + 2 * b);
        pairs.push_back({c, a, b, value});
        std::ostringstream have;
        have.precision(17);
        have << value << " " << expressions[c][a];
        input += have.str() + "\n" + expressions[c][b] + "\n";
        ++pairCount;
      }
    }
  }
  auto answers = test_support::RunPeerText("units -t -d 17", input);
  ASSERT_TRUE(answers.has_value());
  const std::vector<std::string> lines = test_support::SplitLines(*answers);
  ASSERT_EQ(static_cast<int>(lines.size()), pairCount);
  for (size_t i = 0; i < pairs.size(); ++i) {
    const Pair& p = pairs[i];
    const auto expected = ParseDecimalNumber(lines[i]);
    ASSERT_TRUE(expected.has_value()) << lines[i];
    const double ours = table.Convert(p.category, p.value, p.from, p.to);
    EXPECT_NEAR(ours, *expected, 1e-12 * std::fabs(*expected))
        << p.value << " " << table.UnitName(p.category, p.from) << " in " << table.UnitName(p.category, p.to);
  }
}

// Results in the subnormal range (below 2.2E-308), where a double holds fewer
// digits: the text keeps only the digits both the value and the result hold,
// and those agree with GNU units' double and with the exact answer. GNU units
// reads no subnormal number, so the values are typed as products; it writes
// every digit of its double (9.88131291682493e-324 for 1E-323).
TEST(UnitsPeers, SubnormalResultsShowOnlyTheDigitsTheyHold) {
  ZELKOR_REQUIRE_PEER("command -v units");
  TEinheiten table;
  table.LoadFromFile(std::string(ZELKOR_DATA_DIR) + "units.csv");
  const struct {
    const char *have, *want;  // for GNU units
    double value;
    int from, to;  // length units: 0 m, 1 km, 4 mm, 19 light year
    const char* shown;
    bool tooSmall;
    double exact;
  } cases[] = {
      {"1e-300 1e-20 m", "km", 1e-320, 0, 1, "1E-323", false, 1e-323},
      {"1e-300 1e-20 m", "mm", 1e-320, 0, 4, "1E-317", false, 1e-317},
      {"1.234e-300 1e-18 km", "m", 1.234e-318, 1, 0, "1.234E-315", false, 1.234e-315},
      {"1e-300 1e-10 m", "km", 1e-310, 0, 1, "1E-313", false, 1e-313},
      {"5e-300 1e-24 km", "m", 5e-324, 1, 0, "0", true, 5e-321},  // the value holds no digit
      {"1e-300 1e-20 m", "lightyear", 1e-320, 0, 19, "0", true, 1.057e-336},  // lost entirely
  };
  ASSERT_EQ(table.UnitName(0, 1), "Kilometer");
  ASSERT_EQ(table.UnitName(0, 4), "Millimeter");
  ASSERT_EQ(table.UnitName(0, 19, 1), "Lichtjahr");
  std::string input;
  for (const auto& c : cases) input += std::string(c.have) + "\n" + c.want + "\n";
  auto answers = test_support::RunPeerText("units -t -d 15", input);
  ASSERT_TRUE(answers.has_value());
  const std::vector<std::string> lines = test_support::SplitLines(*answers);
  ASSERT_EQ(lines.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.have + std::string(" in ") + c.want);
    const double result = table.Convert(0, c.value, c.from, c.to);
    const TConvertedText text = ConvertedText(c.value, result);
    EXPECT_EQ(text.text, c.shown);
    EXPECT_EQ(text.tooSmall, c.tooSmall);
    const auto gnu = ParseDecimalNumber(lines[i]);
    ASSERT_TRUE(gnu.has_value()) << lines[i];
    EXPECT_EQ(*gnu, result) << lines[i];  // the same double, before it is written
    if (c.tooSmall) continue;
    // Every digit shown is right: the exact answer and GNU's double both lie
    // within half a unit of the last digit of the text.
    const std::string mantissa = text.text.substr(0, text.text.find('E'));
    int digits = 0;
    for (char ch : mantissa) digits += ch >= '0' && ch <= '9';
    const auto shown = ParseDecimalNumber(text.text);
    ASSERT_TRUE(shown.has_value());
    const double unit = std::pow(10.0, std::floor(std::log10(*shown)) - digits + 1);
    EXPECT_LE(std::fabs(*gnu - *shown), unit / 2) << lines[i];
    EXPECT_LE(std::fabs(c.exact - *shown), unit / 2);
  }
}

// Values at the far ends of the doubles' range whose results fit, though the
// way through the base unit would not (1E308 Torr is 1.3E310 Pa), against
// the value times GNU units' ratio of the two units (GNU units itself goes
// through the base unit and answers inf); results that do not fit stay not
// finite, for the tool to say so.
TEST(UnitsPeers, FarValuesWhoseResultsFitAreConverted) {
  ZELKOR_REQUIRE_PEER("command -v units");
  TEinheiten table;
  table.LoadFromFile(std::string(ZELKOR_DATA_DIR) + "units.csv");
  const struct {
    int category;
    const char *from, *to;   // German names in units.csv
    const char *have, *want;  // for GNU units
    double value;
  } cases[] = {
      {7, "Torr", "techn. Atm.", "torr", "at", 1e308},  // 1.3595E305
      {7, "psi", "Bar", "psi", "bar", 1e308},
      {0, "Lichtjahr", "Parsec", "lightyear", "parsec", 1e300},
      {0, "Parsec", "Lichtjahr", "parsec", "lightyear", 1e-300},
      {0, "AE", "Meile (engl.)", "au", "mile", 1e300},
      {8, "Kilowattstunde", "Megajoule", "kW hour", "MJ", 1e306},
  };
  auto find = [&](int category, const char* name) {
    for (int u = 0; u < table.UnitCount(category); ++u) {
      if (table.UnitName(category, u, 1) == name) return u;
    }
    ADD_FAILURE() << name;
    return 0;
  };
  std::string input;
  for (const auto& c : cases) input += std::string(c.have) + "\n" + c.want + "\n";
  auto answers = test_support::RunPeerText("units -t -d 15", input);
  ASSERT_TRUE(answers.has_value());
  const std::vector<std::string> lines = test_support::SplitLines(*answers);
  ASSERT_EQ(lines.size(), std::size(cases));
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto& c = cases[i];
    const auto ratio = ParseDecimalNumber(lines[i]);
    ASSERT_TRUE(ratio.has_value()) << lines[i];
    const double expected = c.value * *ratio;
    ASSERT_TRUE(std::isfinite(expected)) << c.have;
    const double ours = table.Convert(c.category, c.value, find(c.category, c.from), find(c.category, c.to));
    EXPECT_NEAR(ours, expected, 1e-12 * std::fabs(expected)) << c.value << ' ' << c.have << " in " << c.want;
  }
  // 1E308 techn. atmospheres are 7.4E310 Torr: no double holds that.
  EXPECT_FALSE(std::isfinite(table.Convert(7, 1e308, find(7, "techn. Atm."), find(7, "Torr"))));
}

TEST(UnitsPeers, ShippedDataFilesAreUpToDate) {
  ZELKOR_REQUIRE_PEER("command -v units");
  auto check = test_support::RunPeerText("python3 " + kScript + " --check");
  EXPECT_TRUE(check.has_value()) << "data/units.csv or data/const.ini differ from the script's output";
}

// The shipped table: every unit named in German is named in English too.
TEST(UnitsPeers, TheShippedTableNamesItsUnitsInBothLanguages) {
  TEinheiten t;
  t.LoadFromFile(std::filesystem::path(ZELKOR_DATA_DIR) / "units.csv");
  ASSERT_GT(t.CategoryCount(), 10);
  for (const char* german : {"Dezimeter", "Zentimeter", "Lichtjahr", "Seemeile", "Geogr. Meile", "Kilokalorie",
                             "Atmosph\xE4re", "Hektopascal", "Stunde", "Kilogramm"}) {
    bool found = false;
    for (int c = 0; c < t.CategoryCount(); ++c) {
      for (int u = 0; u < t.UnitCount(c); ++u) {
        if (t.UnitName(c, u, 1) != german) continue;
        found = true;
        EXPECT_NE(t.UnitName(c, u, 2), german) << "no English name";
      }
    }
    EXPECT_TRUE(found) << german;
  }
}

}  // namespace
}  // namespace zelkor
