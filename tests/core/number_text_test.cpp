/*
 * Checks number-to-text and text-to-number conversion against tables of exact results. The cases
 * concentrate on edges: rounding ties, signs, non-finite values, the ends of the integer ranges
 * and texts that only resemble numbers.
 */
#include "framework/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zelkor {
namespace {

TEST(NumberText, FormatFixed) {
  struct Case {
    double value;
    int decimals;
    const char* expected;
  };
  // Ties are exact only where binary holds the value: 0.125 goes down to 0.12 and 0.375 up to
  // 0.38, both ending in an even digit.
  const Case cases[] = {
      {52.5, 6, "52.500000"},       {-0.5, 3, "-0.500"},  {0.125, 2, "0.12"},  // exact tie: even
      {0.375, 2, "0.38"},           {2.5, 0, "2"},        {1e21, 1, "1000000000000000000000.0"},
      {-0.0, 2, "-0.00"},           {NAN, 2, "nan"},      {-INFINITY, 2, "-inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected) << c.value;
}

TEST(NumberText, FormatInteger) {
  EXPECT_EQ(FormatInteger(0), "0");
  EXPECT_EQ(FormatInteger(5, 2), "05");
  // The width counts digits without the sign, so -5 at width 3 gives four characters.
  EXPECT_EQ(FormatInteger(-5, 3), "-005");
  EXPECT_EQ(FormatInteger(123, 2), "123");
  EXPECT_EQ(FormatInteger(INT64_MIN), "-9223372036854775808");
}

TEST(NumberText, ParseInt32) {
  struct Case {
    const char* text;
    std::optional<int32_t> expected;
  };
  // Blanks around the number are accepted, blanks inside are not; 2147483648 is one past the
  // largest int32_t and gives no value.
  const Case cases[] = {
      {"8", 8},          {" -12 ", -12},      {"+7", 7},          {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},             {"2147483648", std::nullopt},
      {"", std::nullopt}, {"  ", std::nullopt}, {"12x", std::nullopt}, {"1 2", std::nullopt},
      {"+-1", std::nullopt}, {"0x10", std::nullopt}, {"1.5", std::nullopt}, {"abc", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInt32(c.text), c.expected) << c.text;
}

TEST(NumberText, IsWholeNumberText) {
  // Only the form counts, not the range: 23 nines pass. Unlike ParseInt32, surrounding blanks are
  // refused.
  for (const char* whole : {"0", "-12", "+7", "99999999999999999999999"}) EXPECT_TRUE(IsWholeNumberText(whole)) << whole;
  for (const char* other : {"", " 3", "3 ", "1.5", "5.", ".5", "1e3", "+", "-", "+-1", "0x10", "nan", "1,5"}) {
    EXPECT_FALSE(IsWholeNumberText(other)) << other;
  }
}

}  // namespace
}  // namespace zelkor
