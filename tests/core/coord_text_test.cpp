#include "framework/coord_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace zelkor {
namespace {

// The display notations write the degree sign as the Windows-1252 byte 0xB0; the
// tables use "~" for it so that the expected texts stay readable.
std::string Deg(std::string text) {
  for (char& c : text) {
    if (c == '~') c = kDegreeSign;
  }
  return text;
}

struct FormatCase {
  int32_t mode;
  bool precise;
  double value;
  const char* expected;  // "~" = degree sign
};

const FormatCase kFormatCases[] = {
    // Mode 1: degrees and decimal minutes.
    {1, false, 52.5, "52~ 30.000"},
    {1, true, 52.5, "52~ 30.0000"},
    {1, false, 52.99999999, "53~ 0.000"},  // carry into the degrees
    {1, false, 52.0916666667, "52~ 5.500"},
    {1, false, -1.5, "-1~ 30.000"},
    {1, false, -0.5, "-0~ 30.000"},          // sign kept between -1 and 0
    {1, false, -0.000001, "0~ 0.000"},       // rounds to zero: no sign
    {1, false, 0.0, "0~ 0.000"},
    {1, false, -0.0, "0~ 0.000"},
    {1, false, 179.9999999, "180~ 0.000"},
    {1, true, 1.0166666666666666, "1~ 1.0000"},
    // Exact ties of the step (value / step is k + 0.5 in doubles) go to the
    // even count.
    {1, false, 2.5e-05, "0~ 0.002"},                  // 1.5 steps
    {1, false, 4.166666666666667e-05, "0~ 0.002"},    // 2.5 steps
    {1, false, 5.833333333333333e-05, "0~ 0.004"},    // 3.5 steps
    {1, false, -0.000125, "-0~ 0.008"},               // 7.5 steps
    // Mode 2: degrees, minutes and decimal seconds.
    {2, false, 52.5, "52~ 30' 0.0\""},
    {2, true, 52.5, "52~ 30' 0.00\""},
    {2, false, 8.51, "8~ 30' 36.0\""},
    {2, false, 52.0841666667, "52~ 05' 3.0\""},
    {2, false, -0.5, "-0~ 30' 0.0\""},
    {2, false, -12.5, "-12~ 30' 0.0\""},
    // Computed naively from doubles these two show 60 seconds.
    {2, false, 1.0166666666666666, "1~ 01' 0.0\""},
    {2, true, 1.0166666666666666, "1~ 01' 0.00\""},
    {2, false, 8.033333333333333, "8~ 02' 0.0\""},
    {2, true, 8.033333333333333, "8~ 02' 0.00\""},
    {2, false, 52.99999999, "53~ 00' 0.0\""},
    {2, true, 89.99999999999, "90~ 00' 0.00\""},
    {2, false, 0.000125, "0~ 00' 0.4\""},               // 4.5 steps: even
    {2, false, 6.944444444444444e-05, "0~ 00' 0.2\""},  // 2.5 steps: even
    // Mode 0: decimal degrees, unrounded; the normal form ends in a double quote.
    {0, false, 52.5, "52.500000\""},
    {0, true, 52.5, "52.50000000~"},
    {0, false, -0.5, "-0.500000\""},
    {0, false, 8.1234565, "8.123456\""},  // 8.1234565 is 8.12345649999... as a double
    // Values that are not finite.
    {1, false, NAN, "nan"},
    {2, false, -INFINITY, "-inf"},
    {0, true, INFINITY, "inf"},
};

TEST(CoordText, FormatDegreesTable) {
  for (const auto& c : kFormatCases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " precise " << c.precise << " value " << c.value);
    EXPECT_EQ(FormatDegrees(c.value, c.precise, c.mode), Deg(c.expected));
  }
}

TEST(CoordText, FormatDegreesFollowsTheDisplayMode) {
  int32_t saved = CoordDisplayMode;
  EXPECT_EQ(saved, cdmMinutes);  // every start begins with decimal minutes
  CoordDisplayMode = cdmMinutesSeconds;
  EXPECT_EQ(FormatDegrees(52.5), Deg("52~ 30' 0.0\""));
  CoordDisplayMode = cdmDegrees;
  EXPECT_EQ(FormatDegrees(52.5, true), Deg("52.50000000~"));
  CoordDisplayMode = saved;
}

TEST(CoordText, HemisphereForms) {
  struct Case {
    double value;
    const char* latitude;
    const char* latitude_compact;
    const char* longitude;
  };
  const Case cases[] = {
      {-33.5, "S 33~ 30.000", "S33~30.000", "W 33~ 30.000"},
      {52.5, "N 52~ 30.000", "N52~30.000", "E 52~ 30.000"},
      {0.0, "N 0~ 0.000", "N0~0.000", "E 0~ 0.000"},
      {-0.0, "N 0~ 0.000", "N0~0.000", "E 0~ 0.000"},
      {-0.5, "S 0~ 30.000", "S0~30.000", "W 0~ 30.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatLatitude(c.value), Deg(c.latitude));
    EXPECT_EQ(FormatLatitudeCompact(c.value), Deg(c.latitude_compact));
    EXPECT_EQ(FormatLongitude(c.value), Deg(c.longitude));
  }
  EXPECT_EQ(FormatLongitudeCompact(-8.51, false), Deg("W8~30.600"));
}

struct ParseCase {
  const char* text;  // "~" = degree sign
  double expected;
};

const ParseCase kParseCases[] = {
    {"N 52~ 12.345", 52.20575},
    {"S 33 30", -33.5},
    {"E 8 30 36", 8.51},
    {"12,5", 12.5},
    {",5", 5.0},
    {".5", 0.5},
    {"12-30", -12.5},  // the hyphen is a sign
    {"s 12", 12.0},    // only upper-case letters count
    {"O 12", 12.0},
    {"abc", 0.0},
    {"", 0.0},
    {"12.5.3", 12.5 + 0.3 / 60.0},
    {"-E 12", 12.0},  // the last sign wins
    {"E -12", -12.0},
    {"-12.75", -12.75},
    {"S33~30.000", -33.5},
    {"W 8~ 30' 36.0\"", -8.51},
    {"1 2 3 4 5", 1.0 + 2.0 / 60.0 + 3.0 / 3600.0},  // a fourth number is ignored
    {"12.", 12.0},
    {"0.000000000000000000000000000001", 0.0},  // digits past the 18th are read over
};

TEST(CoordText, ParseTable) {
  for (const auto& c : kParseCases) {
    SCOPED_TRACE(c.text);
    double value = 99.0;
    EXPECT_TRUE(ParseCoordinate(Deg(c.text), value));
    EXPECT_NEAR(value, c.expected, 1e-12);
  }
}

TEST(CoordText, ParseStopsAtZeroByte) {
  double value = 0;
  EXPECT_TRUE(ParseCoordinate(std::string_view("12\0 30", 6), value));
  EXPECT_EQ(value, 12.0);
}

TEST(CoordText, ParseLongRunsStayFinite) {
  double value = 1;
  // 400 digits overflow a double: no value, result false.
  EXPECT_FALSE(ParseCoordinate(std::string(400, '9'), value));
  EXPECT_EQ(value, 0.0);
  // A long fraction must not turn into inf / inf.
  EXPECT_TRUE(ParseCoordinate("0." + std::string(400, '9'), value));
  EXPECT_NEAR(value, 1.0, 1e-15);
}

// Format then parse gives the value back within half a display step, in all
// three notations, plain, hemisphere and compact forms.
TEST(CoordText, RoundTripWithinDisplayStep) {
  std::mt19937_64 random(20261214);
  struct Notation {
    int32_t mode;
    bool precise;
    double step;
  };
  const Notation notations[] = {
      {0, false, 1e-6},          {0, true, 1e-8},
      {1, false, 1.0 / 60000},   {1, true, 1.0 / 600000},
      {2, false, 1.0 / 36000},   {2, true, 1.0 / 360000},
  };
  int32_t saved = CoordDisplayMode;
  for (int i = 0; i < 20000; ++i) {
    // Uniform in [-180, 180) from the raw bits: the same on every platform.
    double value = static_cast<double>(random() >> 11) * 0x1.0p-53 * 360.0 - 180.0;
    if (i % 4 == 0) value /= 200.0;  // plenty of values between -1 and 1
    for (const auto& n : notations) {
      CoordDisplayMode = n.mode;
      double tolerance = n.step / 2 + 1e-9;
      double back;
      std::string text = FormatDegrees(value, n.precise);
      ASSERT_TRUE(ParseCoordinate(text, back));
      ASSERT_NEAR(back, value, tolerance) << text;
      text = FormatLatitude(value, n.precise);
      ASSERT_TRUE(ParseCoordinate(text, back));
      ASSERT_NEAR(back, value, tolerance) << text;
      text = FormatLongitudeCompact(value, n.precise);
      ASSERT_TRUE(ParseCoordinate(text, back));
      ASSERT_NEAR(back, value, tolerance) << text;
    }
  }
  CoordDisplayMode = saved;
}

}  // namespace
}  // namespace zelkor
