#include "ciphers/coordinate_pair_finder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

double Dm(double degrees, double minutes) { return degrees + minutes / 60.0; }

struct PairCase {
  const char* name;
  std::u16string text;
  bool found;
  double latitude;
  double longitude;
};

TEST(FindCoordinatePair, ReadsTheLastPairOfTheText) {
  const PairCase cases[] = {
      {"plain", u"N 52° 31.123 E 013° 24.456", true, Dm(52, 31.123), Dm(13, 24.456)},
      {"without signs and letters", u"52 31.123 13 24.456", true, Dm(52, 31.123), Dm(13, 24.456)},
      {"two positions give the second", u"Start N 52° 31.123 E 013° 24.456, then N 48° 08.000 E 011° 34.500.",
       true, Dm(48, 8.0), Dm(11, 34.5)},
      {"south is negative", u"S 33° 52.123 E 151° 12.456", true, -Dm(33, 52.123), Dm(151, 12.456)},
      {"west is negative", u"N 40° 41.000 W 074° 02.500", true, Dm(40, 41.0), -Dm(74, 2.5)},
      {"O reads like E", u"N 52° 31.123 O 013° 24.456", true, Dm(52, 31.123), Dm(13, 24.456)},
      {"small s is not a sign", u"s 33° 52.123 E 151° 12.456", true, Dm(33, 52.123), Dm(151, 12.456)},
      {"small e between the two", u"N 52° 31.123 e 013° 24.456", false, 0, 0},
      {"small w between the two", u"N 52° 31.123 w 013° 24.456", false, 0, 0},
      {"no separator after the apostrophe", u"N 52° 31.123'E 013° 24.456'", false, 0, 0},
      {"decimal commas and a comma between", u"N 52° 31,123, E 013° 24,456", true, Dm(52, 31.123),
       Dm(13, 24.456)},
      {"apostrophes and a line break", u"N 52° 31.123'\r\nE 013° 24.456'", true, Dm(52, 31.123),
       Dm(13, 24.456)},
      {"tab and form feed separate", u"N52°31.123\t\fE13°24.456", true, Dm(52, 31.123), Dm(13, 24.456)},
      {"whole minutes", u"N 52° 31' E 13° 24'", false, 0, 0},
      {"one-digit decimal degrees", u"5.5, 1.4", false, 0, 0},
      // Two integer digits split into degrees and minutes for the pattern, but
      // the text is read as a whole: this is decimal degrees.
      {"two-digit decimal degrees", u"52.5, 13.4", true, 52.5, 13.4},
      {"empty text", u"", false, 0, 0},
      {"vertical tab is no separator", u"N 52° 31.123\vE 013° 24.456", false, 0, 0},
      {"no-break space is no separator", u"N 52° 31.123\u00A0E 013° 24.456", false, 0, 0},
      {"non-ASCII digits are no digits", u"N 52° 31.12\u0663 E 013° 24.456", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double latitude = -1, longitude = -1;
    EXPECT_EQ(FindCoordinatePair(c.text, CoordinatePairPattern, latitude, longitude), c.found);
    EXPECT_DOUBLE_EQ(latitude, c.latitude);
    EXPECT_DOUBLE_EQ(longitude, c.longitude);
  }
}

TEST(FindCoordinatePair, GroupsSpanLatitudeAndLongitude) {
  const std::u16string text = u"at  52° 31.123' , E 013° 24.456'. ";
  const auto matches = FindCoordinatePairMatches(text);
  ASSERT_EQ(matches.size(), 1u);
  const auto& m = matches[0];
  // Without a letter the match begins at the first blank: [ ]* may start the latitude.
  EXPECT_EQ(text.substr(m.latitude_begin, m.latitude_end - m.latitude_begin), u"  52° 31.123'");
  EXPECT_EQ(text.substr(m.longitude_begin, m.longitude_end - m.longitude_begin), u"E 013° 24.456'");
}

TEST(FindCoordinatePair, PatternIsTheProgramsConstant) {
  EXPECT_EQ(CoordinatePairPattern.size(), 83u);
  double latitude = 1, longitude = 1;
  EXPECT_THROW(FindCoordinatePair(u"N 52° 31.123 E 013° 24.456", u"(\\d+)", latitude, longitude),
               std::invalid_argument);
  EXPECT_EQ(latitude, 0.0);
  EXPECT_EQ(longitude, 0.0);
}

// Long digit runs are where a backtracking engine goes cubic. The matcher must
// step over each character a bounded number of times, whatever the text.
TEST(FindCoordinatePair, WorkStaysLinearOnLongRuns) {
  struct RunCase {
    const char* name;
    std::u16string unit;
  };
  const RunCase cases[] = {
      {"digits", u"1"},          {"digits and blanks", u"1 "},  {"digits and commas", u"1,"},
      {"digits and points", u"12."}, {"near misses", u"N1 1,1 "}, {"degree signs", u"1° 2"},
      {"pairs", u"1 1,1 1 1,1 "}, {"blanks", u" "},             {"apostrophes", u"1 1,1'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::u16string text;
    while (text.size() < 100000) text += c.unit;
    text += u" N 52° 31.123 E 013° 24.456";
    std::size_t scanned = 0;
    const auto matches = FindCoordinatePairMatches(text, &scanned);
    EXPECT_LE(scanned, 2 * text.size());
    double latitude = 0, longitude = 0;
    ASSERT_TRUE(FindCoordinatePair(text, CoordinatePairPattern, latitude, longitude));
    EXPECT_FALSE(matches.empty());
  }
}

TEST(FindCoordinatePair, LongDigitRunsGiveFiniteValues) {
  // A thousand digits of minutes: the fraction is read to double precision.
  std::u16string text = u"N 52° 31.";
  text.append(1000, u'3');
  text += u" E 013° 24.456";
  double latitude = 0, longitude = 0;
  ASSERT_TRUE(FindCoordinatePair(text, CoordinatePairPattern, latitude, longitude));
  EXPECT_NEAR(latitude, Dm(52, 31.0 + 1.0 / 3.0), 1e-12);
  EXPECT_DOUBLE_EQ(longitude, Dm(13, 24.456));

  // Four hundred digits of degrees exceed a double: the parser gives 0.
  text = u"N " + std::u16string(400, u'9') + u"° 31.5 E 013° 24.456";
  ASSERT_TRUE(FindCoordinatePair(text, CoordinatePairPattern, latitude, longitude));
  EXPECT_EQ(latitude, 0.0);
  EXPECT_DOUBLE_EQ(longitude, Dm(13, 24.456));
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

std::string Spans(const std::vector<CoordinatePairMatch>& matches) {
  std::string out;
  for (const auto& m : matches) {
    if (!out.empty()) out += ';';
    out += std::to_string(m.latitude_begin) + ' ' + std::to_string(m.latitude_end) + ' ' +
           std::to_string(m.longitude_begin) + ' ' + std::to_string(m.longitude_end);
  }
  return out;
}

// Python's re as the reference: one interpreter run for all texts.
std::vector<std::string> PythonMatches(const std::vector<std::u16string>& texts) {
  const auto job = std::filesystem::temp_directory_path() /
                   ("coordinate_pair_job_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "_" + std::to_string(std::random_device{}()) + ".json");
  {
    std::ofstream out(job);
    out << "{\"pattern\": " << JsonString(std::u16string(CoordinatePairPattern)) << ", \"texts\": [";
    for (std::size_t i = 0; i < texts.size(); ++i) out << (i ? "," : "") << JsonString(texts[i]);
    out << "]}";
  }
  const std::string command = testing::DebianPython() + " " ZELKOR_COORDINATE_PAIR_ORACLE " " + job.string();
  std::vector<std::string> lines;
  const bool ran = testing::RunPeer(command, {}, lines);
  std::filesystem::remove(job);
  if (!ran) throw std::runtime_error("python oracle failed: " + command);
  return lines;
}

// Random texts over the characters the pattern cares about and a few it must
// not mistake for them. Half are uniform; the other half are strings of
// coordinate-like pieces, then mutated a little, so that many hold matches,
// near misses and overlapping candidates.
std::vector<std::u16string> RandomTexts(std::size_t count) {
  const std::u16string singles = u"NSEWOnsewo0123456789 °',.\r\n\t\f\vx-\u00A0\u0663";
  const std::u16string pieces[] = {u"N", u"S", u"E", u"W", u"O", u"e", u" ", u"  ", u"°", u"'", u",", u".",
                                   u"\r\n", u"1", u"52", u"013", u"1 2,3", u"4° 5.67'", u"N1 2.3 ", u"E45.6"};
  const std::u16string latitudes[] = {u"N 52° 31.123", u"S1 2,3'", u"52 31.1", u"  12.5", u"N 5°4.0"};
  const std::u16string separators[] = {u" ", u", ", u"\r\n", u"'", u"", u" ,\t"};
  const std::u16string longitudes[] = {u"E 013° 24.456", u"W1 2,3'", u"O 8 0.12", u"13.4", u"E 1°  2.3'"};
  std::mt19937 rng(20261214);
  auto random_single = [&] {
    // Digits twice as likely as the rest.
    const std::size_t pick = rng() % (singles.size() + 10);
    return pick < singles.size() ? singles[pick] : char16_t(u'0' + (pick - singles.size()));
  };
  std::vector<std::u16string> texts;
  for (std::size_t i = 0; i < count; ++i) {
    std::u16string text;
    if (i % 2 == 0) {
      for (std::size_t length = rng() % 41; text.size() < length;) text += random_single();
    } else if (i % 4 == 1) {
      for (std::size_t k = rng() % 8; k > 0; --k) text += pieces[rng() % std::size(pieces)];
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

TEST(FindCoordinatePair, MatchesLikePythonRe) {
  const auto texts = RandomTexts(40000);
  const auto expected = PythonMatches(texts);
  ASSERT_EQ(expected.size(), texts.size());
  std::size_t with_match = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string ours = Spans(FindCoordinatePairMatches(texts[i]));
    if (!ours.empty()) ++with_match;
    ASSERT_EQ(ours, expected[i]) << "text #" << i << ": " << JsonString(texts[i]);
  }
  // The generator must actually exercise matches, not only misses.
  EXPECT_GT(with_match, texts.size() / 20);

}

#endif

}  // namespace
}  // namespace zelkor
