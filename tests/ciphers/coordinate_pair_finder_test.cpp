#include "ciphers/coordinate_pair_finder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/coord_text.h"
#include "framework/text_encoding.h"
#include "tests/ciphers/clipboard_positions.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

using test::ClipboardPositions;
using test::Dm;
using test::Dms;
using test::PositionCase;

std::u16string Part(std::u16string_view text, std::size_t begin, std::size_t end) {
  return std::u16string(text.substr(begin, end - begin));
}

void ExpectReading(const PositionCase& c, const TCoordinatePair& r) {
  EXPECT_EQ(r.reading, c.reading);
  EXPECT_EQ(r.doubt, c.doubt);
  EXPECT_NEAR(r.latitude, c.latitude, 1e-12);
  EXPECT_NEAR(r.longitude, c.longitude, 1e-12);
  if (c.reading != TPairReading::NotFound) {
    EXPECT_TRUE(Part(c.text, r.begin, r.end) == c.found);
  }
  if (c.reading == TPairReading::Refused) {
    EXPECT_TRUE(Part(c.text, r.doubtBegin, r.doubtEnd) == c.unread);
  }
}

// Clipboard texts as users copy them from map sites, GPS apps and listings.
TEST(ReadCoordinatePair, ReadsPositionsAsUsersCopyThem) {
  for (const PositionCase& c : ClipboardPositions()) {
    SCOPED_TRACE(c.name);
    ExpectReading(c, ReadCoordinatePair(c.text));
  }
}

struct PairCase {
  const char* name;
  std::u16string text;
  bool found;
  double latitude;
  double longitude;
};

// The forms the finder read before signed decimal degrees were added.
TEST(ReadCoordinatePair, ReadsTheLastPairOfTheText) {
  const PairCase cases[] = {
      {"plain", u"N 52° 31.123 E 013° 24.456", true, Dm(52, 31.123), Dm(13, 24.456)},
      {"without signs and letters", u"52 31.123 13 24.456", true, Dm(52, 31.123), Dm(13, 24.456)},
      {"one position twice", u"Start N 48° 08.000 E 011° 34.500, then N 48° 08.000 E 011° 34.500.",
       true, Dm(48, 8.0), Dm(11, 34.5)},
      {"south is negative", u"S 33° 52.123 E 151° 12.456", true, -Dm(33, 52.123), Dm(151, 12.456)},
      {"west is negative", u"N 40° 41.000 W 074° 02.500", true, Dm(40, 41.0), -Dm(74, 2.5)},
      {"O reads like E", u"N 52° 31.123 O 013° 24.456", true, Dm(52, 31.123), Dm(13, 24.456)},
      // Listings are copied in lower case too: a small letter is the capital's.
      {"small s is south", u"s 33° 52.123 E 151° 12.456", true, -Dm(33, 52.123), Dm(151, 12.456)},
      {"small e between the two", u"N 52° 31.123 e 013° 24.456", true, Dm(52, 31.123), Dm(13, 24.456)},
      {"small w between the two", u"N 52° 31.123 w 013° 24.456", true, Dm(52, 31.123), -Dm(13, 24.456)},
      {"decimal commas and a comma between", u"N 52° 31,123, E 013° 24,456", true, Dm(52, 31.123),
       Dm(13, 24.456)},
      {"apostrophes and a line break", u"N 52° 31.123'\r\nE 013° 24.456'", true, Dm(52, 31.123),
       Dm(13, 24.456)},
      {"tab and form feed separate", u"N52°31.123\t\fE13°24.456", true, Dm(52, 31.123), Dm(13, 24.456)},
      {"two-digit decimal degrees", u"52.5, 13.4", true, 52.5, 13.4},
      {"empty text", u"", false, 0, 0},
      {"non-ASCII digits are no digits", u"N 52° 31.12\u0663 E 013° 24.456", false, 0, 0},
      // These four were not found while only degrees and decimal minutes were
      // read; each is a position that can be read for sure.
      {"apostrophe right before the longitude letter", u"N 52° 31.123'E 013° 24.456'", true, Dm(52, 31.123),
       Dm(13, 24.456)},
      {"whole minutes with their marks", u"N 52° 31' E 13° 24'", true, Dm(52, 31), Dm(13, 24)},
      {"one-digit decimal degrees", u"5.5, 1.4", true, 5.5, 1.4},
      {"vertical tab separates", u"N 52° 31.123\vE 013° 24.456", true, Dm(52, 31.123), Dm(13, 24.456)},
      {"no-break space is a blank", u"N 52°\u00A031.123\u00A0E 013° 24.456", true, Dm(52, 31.123),
       Dm(13, 24.456)},
      // Whole numbers without any mark are no position.
      {"whole numbers", u"52 31 13 24", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TCoordinatePair r = ReadCoordinatePair(c.text);
    EXPECT_EQ(r.reading, c.found ? TPairReading::Found : TPairReading::NotFound);
    EXPECT_DOUBLE_EQ(r.latitude, c.latitude);
    EXPECT_DOUBLE_EQ(r.longitude, c.longitude);
  }
}

// Pasted puzzle texts hold long runs of digits and near misses before the
// position: it must still be found, and a run alone is no position.
TEST(ReadCoordinatePair, LongRunsBeforeThePosition) {
  // Runs that hold marked positions of their own ("1 1,1'" is 1° 1.1'
  // twice, "1° 21°" a pair of degrees) differ from the one after them:
  // refused, never another position.
  const std::pair<std::u16string, bool> units[] = {
      {u"1", true},          {u"1 ", true},   {u"1,", true},     {u"12.", true}, {u"N1 1,1 ", false},
      {u"1° 2", false},       {u"1 1,1 1 1,1 ", true}, {u" ", true}, {u"1 1,1'", false}, {u"-", true},
      {u"N ", true},         {u"-1 ", true},  {u"&amp;", true},  {u"<b>", true}, {u"\u200B", true}};
  for (const auto& [unit, found] : units) {
    std::u16string run;
    while (run.size() < 100000) run += unit;
    SCOPED_TRACE(std::string(unit.begin(), unit.end()));
    const TCoordinatePair r = ReadCoordinatePair(run + u"\r\nN 52° 31.123 E 013° 24.456");
    if (!found) {
      EXPECT_EQ(r.reading, TPairReading::Refused);
      continue;
    }
    EXPECT_EQ(r.reading, TPairReading::Found);
    EXPECT_DOUBLE_EQ(r.latitude, Dm(52, 31.123));
    EXPECT_DOUBLE_EQ(r.longitude, Dm(13, 24.456));
  }
  EXPECT_EQ(ReadCoordinatePair(std::u16string(200000, u'7')).reading, TPairReading::NotFound);
}

TEST(ReadCoordinatePair, LongNumbers) {
  // A thousand digits of minutes: the fraction is read to double precision.
  std::u16string text = u"N 52° 31.";
  text.append(1000, u'3');
  text += u" E 013° 24.456";
  TCoordinatePair r = ReadCoordinatePair(text);
  ASSERT_EQ(r.reading, TPairReading::Found);
  EXPECT_NEAR(r.latitude, Dm(52, 31.0 + 1.0 / 3.0), 1e-12);
  EXPECT_DOUBLE_EQ(r.longitude, Dm(13, 24.456));

  // Four hundred digits of degrees exceed a double: refused as beyond 90
  // degrees, naming the number as it stands.
  const std::u16string huge = u"N " + std::u16string(400, u'9') + u"° 31.5";
  r = ReadCoordinatePair(huge + u" E 013° 24.456");
  EXPECT_EQ(r.reading, TPairReading::Refused);
  EXPECT_EQ(r.doubt, TPairDoubt::LatitudeRange);
  EXPECT_TRUE(Part(huge + u" E 013° 24.456", r.doubtBegin, r.doubtEnd) == huge);
}

// ---- Random positions in every notation read back ----------------------------

std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// One coordinate written the way one kind of source writes it; the value it
// stands for, rounded as written, comes back in `written`. Empty where the
// rounding would write 60 minutes or seconds.
std::u16string WriteAxis(double value, bool latitude, int style, double& written) {
  const double magnitude = std::fabs(value);
  const bool negative = value < 0;
  const std::u16string letter = latitude ? (negative ? u"S" : u"N") : (negative ? u"W" : u"E");
  switch (style) {
    case 0: {  // a map site: signed decimal degrees, seven places
      const std::string text = Fixed(value, 7);
      written = std::strtod(text.c_str(), nullptr);
      return Ascii(text);
    }
    case 1: {  // a listing: letter, degrees, decimal minutes
      const int degrees = static_cast<int>(magnitude);
      const std::string minutes = Fixed((magnitude - degrees) * 60.0, 3);
      if (minutes.rfind("60", 0) == 0) return u"";
      written = (degrees + std::strtod(minutes.c_str(), nullptr) / 60.0) * (negative ? -1 : 1);
      return letter + u" " + Ascii(std::to_string(degrees)) + u"\u00B0 " + Ascii(minutes);
    }
    default: {  // a map site's DMS: letter after the seconds
      const int degrees = static_cast<int>(magnitude);
      const double rest = (magnitude - degrees) * 60.0;
      const int minutes = static_cast<int>(rest);
      const std::string seconds = Fixed((rest - minutes) * 60.0, 1);
      if (seconds.rfind("60", 0) == 0) return u"";
      written = (degrees + minutes / 60.0 + std::strtod(seconds.c_str(), nullptr) / 3600.0) * (negative ? -1 : 1);
      return Ascii(std::to_string(degrees)) + u"\u00B0" + Ascii(std::to_string(minutes)) + u"'" + Ascii(seconds) +
             u"\"" + letter;
    }
  }
}

// Invariant: a position written in any notation, with any sign of either
// value and any text around it, reads back as written; the pair found is the
// one put in.
TEST(ReadCoordinatePair, RandomPositionsReadBack) {
  std::mt19937 rng(20261217);
  std::uniform_real_distribution<double> lat(-90.0, 90.0), lon(-180.0, 180.0);
  const std::u16string before[] = {u"", u"Final: ", u"Parkplatz\r\n", u"(12.05.2019) ", u"GC12AB "};
  const std::u16string between[] = {u", ", u" ", u"\r\n", u",", u"  \t"};
  const std::u16string after[] = {u"", u".", u" (Cape Town)", u"\r\n150m weiter", u"!"};
  for (int i = 0; i < 20000; ++i) {
    const int style = static_cast<int>(rng() % 3);
    double wantLat = 0, wantLon = 0;
    std::u16string a, b;
    while (a.empty()) a = WriteAxis(lat(rng), true, style, wantLat);
    while (b.empty()) b = WriteAxis(lon(rng), false, style, wantLon);
    std::u16string middle = between[rng() % std::size(between)];
    if (style == 0 && middle == u",") middle = u", ";  // "1,5" would be one decimal number
    std::u16string pair = a + middle + b;
    if (style == 0 && rng() % 2) {
      for (auto& c : pair) {
        if (c == u'-') c = u'\u2212';
      }
    }
    const std::u16string prefix = before[rng() % std::size(before)];
    const std::u16string text = prefix + pair + after[rng() % std::size(after)];
    const TCoordinatePair r = ReadCoordinatePair(text);
    ASSERT_EQ(r.reading, TPairReading::Found) << i;
    ASSERT_NEAR(r.latitude, wantLat, 1e-9) << i;
    ASSERT_NEAR(r.longitude, wantLon, 1e-9) << i;
    ASSERT_EQ(r.begin, prefix.size()) << i;
    ASSERT_EQ(r.end, prefix.size() + pair.size()) << i;
  }
}

// Invariant: every position the program writes, in each notation, precise
// or not, with blanks or compact, reads back as written (within the
// notation's last place), the bounds and the values between -1 and 0
// included.
TEST(ReadCoordinatePair, TheProgramsOwnFormsReadBack) {
  std::mt19937 rng(4242);
  std::uniform_real_distribution<double> lat(-90.0, 90.0), lon(-180.0, 180.0), small(-1.0, 1.0);
  std::vector<std::pair<double, double>> points = {{90.0, 180.0}, {-90.0, -180.0}, {0.0, 0.0},
                                                   {-0.5 / 60, -0.5 / 60}, {-1e-9, 1e-9}, {89.99999999, -179.99999999}};
  for (int i = 0; i < 3000; ++i) {
    points.emplace_back(lat(rng), lon(rng));
    points.emplace_back(small(rng), small(rng));
  }
  const int saved = CoordDisplayMode;
  const std::u16string separators[] = {u" ", u"\r\n", u", "};
  for (const int mode : {cdmDegrees, cdmMinutes, cdmMinutesSeconds}) {
    CoordDisplayMode = mode;
    for (const bool precise : {false, true}) {
      // Half the last place the notation writes.
      const double half = mode == cdmDegrees          ? (precise ? 1e-8 : 1e-6) / 2
                          : mode == cdmMinutesSeconds ? (precise ? 0.01 : 0.1) / 3600 / 2
                                                      : (precise ? 1e-4 : 1e-3) / 60 / 2;
      for (const bool compact : {false, true}) {
        for (std::size_t k = 0; k < points.size(); ++k) {
          const auto [latitude, longitude] = points[k];
          const std::string a = compact ? FormatLatitudeCompact(latitude, precise) : FormatLatitude(latitude, precise);
          const std::string b = compact ? FormatLongitudeCompact(longitude, precise) : FormatLongitude(longitude, precise);
          const std::u16string text = Cp1252ToUtf16(a) + separators[k % std::size(separators)] + Cp1252ToUtf16(b);
          const TCoordinatePair r = ReadCoordinatePair(text);
          ASSERT_EQ(r.reading, TPairReading::Found) << a << " " << b;
          ASSERT_NEAR(r.latitude, latitude, half * (1 + 1e-6) + 1e-12) << a;
          ASSERT_NEAR(r.longitude, longitude, half * (1 + 1e-6) + 1e-12) << b;
        }
      }
    }
  }
  CoordDisplayMode = saved;
}

// Invariants of plain numbers: two map-site pairs that differ are refused
// naming both, in the order they stand; the same pair twice is that pair;
// a pair the text marks wins over plain numbers before and after it.
TEST(ReadCoordinatePair, PlainReadingsThatDifferAreRefusedNamingBoth) {
  std::mt19937 rng(9090);
  std::uniform_real_distribution<double> lat(-90.0, 90.0), lon(-180.0, 180.0), extra(0.0, 500.0);
  const std::u16string between[] = {u"\r\n", u" / ", u" (", u"; then ", u"\t"};
  const int saved = CoordDisplayMode;
  CoordDisplayMode = cdmMinutes;
  for (int i = 0; i < 5000; ++i) {
    const double lat1 = lat(rng), lon1 = lon(rng);
    const bool same = i % 5 == 0;
    const double lat2 = same ? lat1 : lat(rng), lon2 = same ? lon1 : lon(rng);
    const std::u16string first = Ascii(Fixed(lat1, 6) + ", " + Fixed(lon1, 6));
    const std::u16string second = Ascii(Fixed(lat2, 6) + ", " + Fixed(lon2, 6));
    const std::u16string middle = between[rng() % std::size(between)];
    const std::u16string text = u"Final " + first + middle + second + u")";
    const TCoordinatePair r = ReadCoordinatePair(text);
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    if (first == second) {
      ASSERT_EQ(r.reading, TPairReading::Found);
      ASSERT_TRUE(Part(text, r.begin, r.end) == second);
    } else {
      ASSERT_EQ(r.reading, TPairReading::Refused);
      ASSERT_EQ(r.doubt, TPairDoubt::SeveralReadings);
      ASSERT_TRUE(Part(text, r.begin, r.end) == first);
      ASSERT_TRUE(Part(text, r.doubtBegin, r.doubtEnd) == second);
    }
    // The program's own form of the first position among the numbers.
    const std::u16string marked =
        Cp1252ToUtf16(FormatLatitude(lat1, true) + " " + FormatLongitude(lon1, true));
    const std::u16string numbers = Ascii(Fixed(extra(rng), 1) + ", " + Fixed(extra(rng), 2));
    const std::u16string around = i % 2 ? numbers + u" " + marked + u" " + second : first + u"\r\n" + marked + u" (" + numbers + u")";
    const TCoordinatePair m = ReadCoordinatePair(around);
    ASSERT_EQ(m.reading, TPairReading::Found) << std::string(around.begin(), around.end());
    ASSERT_TRUE(Part(around, m.begin, m.end) == marked);
  }
  CoordDisplayMode = saved;
}

#if !defined(_WIN32)

std::string JsonString(const std::u16string& text) {
  std::string out = "\"";
  char buf[8];
  for (char16_t c : text) {
    std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c));
    out += buf;
  }
  return out + "\"";
}

// The position a person reads in each text that is read, as GeographicLib's
// GeoConvert reads it: the table's values are that reading, not ours.
TEST(ReadCoordinatePair, TableAgreesWithGeoConvert) {
  if (!test_support::PeerAvailable("command -v GeoConvert")) {
    FAIL() << "GeoConvert is missing: the set-up installs Debian's geographiclib-tools";
  }
  std::vector<const PositionCase*> read;
  std::string input;
  for (const PositionCase& c : ClipboardPositions()) {
    if (c.reading != TPairReading::Found) continue;
    ASSERT_STRNE(c.reference, "") << c.name << ": a position read needs its reference";
    read.push_back(&c);
    input += std::string(c.reference) + "\n";
  }
  const std::optional<std::string> peer = test_support::RunPeerText("GeoConvert -g -p 9", input);
  ASSERT_TRUE(peer) << "GeoConvert (Debian geographiclib-tools) is needed";
  std::istringstream output(*peer);
  for (const PositionCase* c : read) {
    double latitude = 0, longitude = 0;
    ASSERT_TRUE(output >> latitude >> longitude) << c->name;
    EXPECT_NEAR(c->latitude, latitude, 1e-12) << c->name;
    EXPECT_NEAR(c->longitude, longitude, 1e-12) << c->name;
  }
}

// Random texts over the characters the reader cares about and a few it must
// not mistake for them: half uniform, half strings of coordinate-like pieces
// mutated a little, so that many hold pairs, refusals and near misses.
std::vector<std::u16string> RandomTexts(std::size_t count) {
  const std::u16string singles =
      u"NSEWOnsewoxK0123456789 °º'′’´\"″”,.;\r\n\t\f\v-\u2212+\u00A0\u2009\u202F\u0663:()/=[";
  const std::u16string pieces[] = {u"N", u"S",  u"E",   u"W",     u"O",      u"e",    u" ",       u"  ",
                                   u"°", u"'",  u"\"",  u",",     u".",      u"\r\n", u"1",       u"52",
                                   u"013", u"-", u"\u2212", u"1 2,3", u"4° 5.67'", u"N1 2.3 ", u"E45.6", u"GC1",
                                   u"12.05.2019", u"75", u"33U", u"5820123", u"mlat=", u"&lon=", u"POINT(",
                                   u"\"coordinates\":[", u"2.5"};
  const std::u16string latitudes[] = {u"N 52° 31.123", u"S1 2,3'", u"52 31.1", u"-33.92", u"  12.5",
                                      u"40°41'21.3\"N", u"\u221233.9", u"52.5° N", u"- 33.9", u"95.5",
                                      u"n 52° 31.1", u"-90.000001", u"E 391776", u"90.0"};
  const std::u16string separators[] = {u" ", u", ", u"\r\n", u"'", u"", u" ,\t", u",", u"; "};
  const std::u16string longitudes[] = {u"E 013° 24.456", u"W1 2,3'", u"O 8 0.12", u"13.4",   u"-74.04",
                                       u"74°02'40.2\"W", u"E 1°  2.3'", u"18.42 E", u"S 18.4", u"190.1",
                                       u"w 13° 24.4", u"0", u"N 5820123", u"18.42\u202FE"};
  std::mt19937 rng(20261217);
  auto random_single = [&] {
    const std::size_t pick = rng() % (singles.size() + 10);  // digits twice as likely as the rest
    return pick < singles.size() ? singles[pick] : char16_t(u'0' + (pick - singles.size()));
  };
  std::vector<std::u16string> texts;
  for (std::size_t i = 0; i < count; ++i) {
    std::u16string text;
    if (i % 2 == 0) {
      for (std::size_t length = rng() % 41; text.size() < length;) text += random_single();
    } else if (i % 4 == 1) {
      for (std::size_t k = rng() % 10; k > 0; --k) text += pieces[rng() % std::size(pieces)];
      for (std::size_t k = rng() % 3; k > 0 && !text.empty(); --k) text[rng() % text.size()] = random_single();
    } else {
      for (std::size_t k = 1 + rng() % 3; k > 0; --k) {
        text += latitudes[rng() % std::size(latitudes)];
        text += separators[rng() % std::size(separators)];
        text += longitudes[rng() % std::size(longitudes)];
        text += pieces[rng() % std::size(pieces)];
      }
      for (std::size_t k = rng() % 3; k > 0 && !text.empty(); --k) text[rng() % text.size()] = random_single();
    }
    texts.push_back(text);
  }
  return texts;
}

// Invariants of every reading, on random texts.
TEST(ReadCoordinatePair, RandomTextsGiveWellFormedReadings) {
  const auto texts = RandomTexts(40000);
  std::size_t found = 0, refused = 0;
  std::size_t doubts[static_cast<int>(TPairDoubt::InvalidSentence) + 1] = {};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const TCoordinatePair ours = ReadCoordinatePair(texts[i]);
    found += ours.reading == TPairReading::Found;
    refused += ours.reading == TPairReading::Refused;
    ++doubts[static_cast<int>(ours.doubt)];
    SCOPED_TRACE("text #" + std::to_string(i) + ": " + JsonString(texts[i]));
    if (ours.reading == TPairReading::Found) {
      ASSERT_LE(std::fabs(ours.latitude), 90.0);
      ASSERT_LE(std::fabs(ours.longitude), 180.0);
    } else {
      ASSERT_EQ(ours.latitude, 0.0);
      ASSERT_EQ(ours.longitude, 0.0);
    }
    if (ours.reading != TPairReading::NotFound) {
      ASSERT_LT(ours.begin, ours.end);
    }
    ASSERT_LE(ours.end, texts[i].size());
    ASSERT_EQ(ours.reading == TPairReading::Refused, ours.doubt != TPairDoubt::None);
    if (ours.reading == TPairReading::Refused) {
      ASSERT_LT(ours.doubtBegin, ours.doubtEnd);
      ASSERT_LE(ours.doubtEnd, texts[i].size());
    }
  }
  // The generator must exercise pairs and refusals, not only misses.
  EXPECT_GT(found, texts.size() / 40);
  EXPECT_GT(refused, texts.size() / 50);
  // Every reason for a refusal the generator's characters can give comes up.
  for (std::size_t d = 1; d <= static_cast<std::size_t>(TPairDoubt::Unread); ++d)
    EXPECT_GT(doubts[d], 0u) << "doubt " << d;
}

// ---- Noise put into a readable text never gives another position ---------

// A position written in one of the forms users paste, with text around it.
std::u16string WriteReadable(double lat, double lon, int form) {
  const auto dm = [](double v, const char* pos, const char* neg, const std::u16string& degree) {
    const double m = std::fabs(v);
    int d = static_cast<int>(m);
    double minutes = std::round((m - d) * 60000.0) / 1000.0;
    if (minutes >= 60.0) minutes = 59.999;
    char buf[64];
    std::snprintf(buf, sizeof buf, " %06.3f", minutes);
    return Ascii(std::string(v < 0 ? neg : pos) + " " + std::to_string(d)) + degree + Ascii(buf);
  };
  switch (form) {
    case 0: return dm(lat, "N", "S", u"\u00B0") + u" " + dm(lon, "E", "W", u"\u00B0");
    case 1: return dm(lat, "N", "S", u"&deg;") + u"<br />" + dm(lon, "E", "W", u"&deg;");
    case 2: return Ascii(Fixed(lat, 6) + ", " + Fixed(lon, 6));
    case 3: return Ascii("lat=" + Fixed(lat, 6) + "&lon=" + Fixed(lon, 6));
    case 4: return Ascii("<coordinates>" + Fixed(lon, 7) + "," + Fixed(lat, 7) + ",0</coordinates>");
    case 5: return Ascii("POINT Z (" + Fixed(lon, 7) + " " + Fixed(lat, 7) + " 519)");
    default: return Ascii(Fixed(std::fabs(lat), 6)) + (lat < 0 ? u"\u00B0 S / " : u"\u00B0 N / ") +
                    Ascii(Fixed(std::fabs(lon), 6)) + (lon < 0 ? u"\u00B0 W" : u"\u00B0 E");
  }
}

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A text as ASCII, the rest as \uXXXX.
std::string Printable(const std::u16string& text) {
  std::string out;
  char buf[8];
  for (char16_t c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      std::snprintf(buf, sizeof buf, "\\u%04X", unsigned(c));
      out += buf;
    }
  }
  return out;
}

// Invariant: putting a character, an entity, a tag or a field anywhere into a
// text that reads as a position gives that position or a refusal, never
// another position. (Pieces put inside a number, or digits and decimal marks
// touching its digits, make it another number: the user's own change; so
// does a field of digits inside the position.)
TEST(ReadCoordinatePair, NoiseNeverGivesAnotherPosition) {
  std::mt19937 rng(99020261218);
  std::uniform_real_distribution<double> lat(-89.9, 89.9), lon(-179.9, 179.9);
  const std::u16string before[] = {u"", u"Final: ", u"Parkplatz\r\n", u"Das Versteck liegt bei ", u"<p>"};
  const std::u16string after[] = {u"", u".", u" (Br\u00FCcke)", u"\r\nViel Spa\u00DF!", u"</p>"};
  const std::u16string pieces[] = {
      u"x",      u"Q",       u"\u00E9", u"N",        u"S",         u"E",        u"W",       u"O",
      u"e",      u".",       u",",      u";",        u":",         u"(",        u")",       u"/",
      u"|",      u"~",       u"\u00B0", u"'",        u"\"",        u"\u2032",   u"\u02DA",  u"\u00BA",
      u"&deg;",  u"&nbsp;",  u"&foo;",  u"&#176;",   u"&amp;",     u"<b>",      u"</b>",    u"<br />",
      u"\u200B", u"\uFEFF",  u" ",      u"\r\n",     u"\t",        u"\u2013",   u" 7 ",     u",12,",
      u" 42.5 ", u" N 12\u00B0 30.000 ", u" Hello ", u"=",          u"%2C",      u"deg",     u"lat=",
      u"\u00A0", u"GC12AB",  u"#"};
  std::size_t refused = 0, kept = 0;
  std::vector<std::u16string> other;
  for (int i = 0; i < 20000; ++i) {
    const double a = lat(rng), b = lon(rng);
    const int form = static_cast<int>(rng() % 7);
    const std::u16string prefix = before[rng() % std::size(before)];
    const std::u16string text = prefix + WriteReadable(a, b, form) + after[rng() % std::size(after)];
    const TCoordinatePair base = ReadCoordinatePair(text);
    ASSERT_EQ(base.reading, TPairReading::Found) << JsonString(text);
    const std::u16string& piece = pieces[rng() % std::size(pieces)];
    const std::size_t at = rng() % (text.size() + 1);
    const bool digit_before = at > 0 && IsAsciiDigit(text[at - 1]);
    const bool digit_after = at < text.size() && IsAsciiDigit(text[at]);
    const char16_t first = piece.front(), last = piece.back();
    const bool numeric_first = IsAsciiDigit(first) || first == u'.' || first == u',';
    const bool numeric_last = IsAsciiDigit(last) || last == u'.' || last == u',';
    const auto mark = [&](std::size_t k) { return k < text.size() && (text[k] == u'.' || text[k] == u','); };
    const bool inside_number =
        (digit_before && digit_after) || (at >= 2 && mark(at - 1) && IsAsciiDigit(text[at - 2]) && digit_after) ||
        (digit_before && mark(at) && at + 1 < text.size() && IsAsciiDigit(text[at + 1]));
    // A field with digits beside a number makes other numbers of the
    // position ("E 115° 7 17.919" is degrees, minutes and seconds): it is put
    // in only where no number stands beside it.
    bool digits = false;
    for (char16_t c : piece) digits = digits || IsAsciiDigit(c);
    std::size_t left = at, right = at;
    while (left > 0 && (text[left - 1] == u' ' || text[left - 1] == u'-')) --left;
    while (right < text.size() && (text[right] == u' ' || text[right] == u'-')) ++right;
    const bool number_beside = (left > 0 && IsAsciiDigit(text[left - 1])) || (right < text.size() && IsAsciiDigit(text[right]));
    if (digits && number_beside) continue;
    // A hemisphere letter beside a number without one marks its hemisphere,
    // as a sign does: the user's own change.
    const bool hemisphere = piece.size() == 1 && std::u16string_view(u"NSEWOnsewo").find(piece[0]) != std::u16string_view::npos;
    const bool near_digit = digit_before || digit_after || (at > 1 && text[at - 1] == u' ' && IsAsciiDigit(text[at - 2])) ||
                            (at + 1 < text.size() && text[at] == u' ' && IsAsciiDigit(text[at + 1]));
    if (hemisphere && near_digit && (form == 2 || form == 3)) continue;
    if (inside_number || (digit_before && numeric_first) || (digit_after && numeric_last)) continue;
    std::u16string noisy = text;
    noisy.insert(at, piece);
    const TCoordinatePair r = ReadCoordinatePair(noisy);
    if (r.reading != TPairReading::Found) {
      ++refused;
      continue;
    }
    ++kept;
    if (std::fabs(r.latitude - base.latitude) > 1e-9 || std::fabs(r.longitude - base.longitude) > 1e-9) {
      other.push_back(noisy);
    }
  }
  for (std::size_t k = 0; k < other.size() && k < 10; ++k) {
    ADD_FAILURE() << "another position: " << Printable(other[k]);
  }
  EXPECT_EQ(other.size(), 0u);
  // Most noise leaves the position readable; some of it must be refused.
  EXPECT_GT(kept, 5000u);
  EXPECT_GT(refused, 500u);
}

#endif

}  // namespace
}  // namespace zelkor
