// The calculator's own number texts: the same on every platform, whatever the
// locale, and in agreement with C's printf where the forms coincide.
#include "science/value_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <cstdio>
#include <random>
#include <string>

namespace zelkor {
namespace {

TEST(ValueText, General) {
  const struct {
    double value;
    int digits;
    const char* expected;
  } cases[] = {
      {0.5, 15, "0.5"},
      {-3, 15, "-3"},
      {1234.5, 15, "1234.5"},
      {1e15, 15, "1E15"},
      {1.5e-7, 15, "1.5E-7"},
      {0.00001, 15, "0.00001"},
      {0.0000099999, 15, "9.9999E-6"},
      {999999999999999.4, 15, "999999999999999"},
      {999999999999999.9, 15, "1E15"},  // rounds up into the next decade
      {1.0 / 3, 15, "0.333333333333333"},
      {2.0 / 3, 15, "0.666666666666667"},
      {-0.0, 15, "0"},
      {0, 15, "0"},
      {1e300, 15, "1E300"},
      {-2.5e-300, 15, "-2.5E-300"},
      {42, 12, "42"},
      {1234567890123.0, 12, "1.23456789012E12"},
      {999999999999.0, 12, "999999999999"},
      {123456.7890123456, 12, "123456.789012"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value, c.digits), c.expected) << c.value;
}

TEST(ValueText, ScientificAndTenDigits) {
  EXPECT_EQ(FormatScientific(1234.5, 9), "1.234500000E+03");
  EXPECT_EQ(FormatScientific(0, 9), "0.000000000E+00");
  EXPECT_EQ(FormatScientific(-0.0, 9), "0.000000000E+00");
  EXPECT_EQ(FormatScientific(0.5, 9), "5.000000000E-01");
  EXPECT_EQ(FormatScientific(-1e-300, 9), "-1.000000000E-300");
  const struct {
    double value;
    const char* expected;
  } ten[] = {
      {1e12, "1E012"},     {2.5e-7, "2.5E-007"}, {0.00001, "0.00001"}, {0.000001, "1E-006"}, {250, "250"},
      {0.25, "0.25"},      {9999999999.0, "9999999999"},               {12345678901.0, "1.23456789E010"},
      {-1e100, "-1E100"},  {1.0 / 3, "0.3333333333"},
  };
  for (const auto& c : ten) EXPECT_EQ(FormatTenDigits(c.value), c.expected) << c.value;
}

// A minus before digits that are all zero is not shown; every other text is
// the fixed form as it stands.
TEST(ValueText, FixedShownDropsOnlyTheMinusOfZero) {
  const struct {
    double value;
    int decimals;
    const char* expected;
  } cases[] = {
      {-0.0, 0, "0"},       {-0.3, 0, "0"},      {-0.001, 2, "0.00"}, {-0.004, 2, "0.00"},
      {-0.006, 2, "-0.01"}, {-3.5, 1, "-3.5"},   {-10, 0, "-10"},     {-0.5, 0, "0"},
      {-0.51, 0, "-1"},     {-100.04, 1, "-100.0"}, {0.004, 2, "0.00"}, {2.5, 1, "2.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixedShown(c.value, c.decimals), c.expected) << c.value;
}

// A value keeps all 17 digits unless it is so small that its last digits lie
// below the smallest subnormal's unit, 1E-323.
TEST(ValueText, DigitsHeldBySubnormalValues) {
  const struct {
    double value;
    int digits;
  } cases[] = {
      {INFINITY, 17}, {-INFINITY, 17}, {NAN, 17},     {0.0, 17},    {-0.0, 17},      {1.0, 17},
      {DBL_MIN, 17},  {-DBL_MIN, 17},  {DBL_MIN / 2, 16}, {1e-320, 4}, {-1e-320, 4}, {1e-323, 1},
      {std::numeric_limits<double>::denorm_min(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(DigitsHeld(c.value), c.digits) << c.value;
}

#ifndef _WIN32
// glibc's printf rounds exactly: an independent reference for the digits.
TEST(ValueText, AgreesWithPrintfOnRandomValues) {
  std::mt19937_64 random(20261214);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-320, 300);
  char buffer[64];
  for (int i = 0; i < 20000; ++i) {
    const double v = mantissa(random) * std::pow(10.0, exponent(random));
    std::snprintf(buffer, sizeof buffer, "%.9E", v);
    ASSERT_EQ(FormatScientific(v, 9), buffer) << v;
    // %.15G has the same digits as the general form; only the layout differs.
    std::snprintf(buffer, sizeof buffer, "%.14E", v);
    const std::string expected = buffer;
    const std::string general = FormatGeneral(v, 15);
    std::string digits;
    for (char c : general.substr(0, general.find('E'))) {
      if (c >= '0' && c <= '9') digits += c;
    }
    digits.erase(0, digits.find_first_not_of('0'));
    std::string reference;
    for (char c : expected.substr(0, expected.find('E'))) {
      if (c >= '0' && c <= '9') reference += c;
    }
    reference.erase(reference.find_last_not_of('0') + 1);
    digits.erase(digits.find_last_not_of('0') + 1);
    ASSERT_EQ(digits, reference) << v << " " << general;
  }
}
#endif

}  // namespace
}  // namespace zelkor
