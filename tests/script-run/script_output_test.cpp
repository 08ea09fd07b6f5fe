// The number formats of WRITE and the READ conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "script/script_output.h"

namespace zelkor {
namespace {

// One call and the exact text it must append. With width and decimals both 0 the table expects
// seven digits after the point, and 2.5 gets a blank in front, while 1e12 does not.
struct TRealCase {
  double value;
  int32_t width;
  int32_t decimals;
  const char* text;
};

TEST(ScriptWriteReal, Formats) {
  const double inf = std::numeric_limits<double>::infinity();
  // Exact halves go to the even digit: 2.5 gives 2, 3.5 gives 4, 0.125 gives 0.12 and 0.375 gives
  // 0.38. Width is a minimum, so 123.456 at width 3 still takes five characters, and decimals of
  // -3 count as none.
  const TRealCase cases[] = {
      {2.5, 0, 0, " 2.5000000"},
      {2.5, 8, 0, "       2"},
      {3.5, 8, 0, "       4"},
      {2.5, 8, 2, "    2.50"},
      {0.125, 0, 2, "0.12"},
      {0.375, 0, 2, "0.38"},
      {-0.00000005, 0, 0, " 0.0000000"},  // rounds through an integer: no negative zero
      {123.456, 3, 1, "123.5"},
      {1e12, 0, 0, "1000000000000.0000000"},
      {-9.3e11, 0, 0, "-930000000000.0000000"},
      {1e20, 0, 3, "100000000000000000000.000"},
      {2.5, 4, -3, "   2"},
      {std::nan(""), 0, 0, "Nan"},
      {inf, 8, 2, "+Inf"},
      {-inf, 0, 0, "-Inf"},
  };
  for (const TRealCase& c : cases) {
    std::string out;
    ScriptWriteReal(out, c.value, c.width, c.decimals);
    EXPECT_EQ(out, c.text) << c.value << ":" << c.width << ":" << c.decimals;
  }
}

// All four writes share one string, so this also checks that the writers append. "ab" at width 5
// gets three blanks, and "toolong" at width 3 is kept whole, not cut.
TEST(ScriptWriteText, WidthPadsOnTheLeft) {
  std::string out;
  ScriptWriteText(out, "ab", 5);
  ScriptWriteInt(out, -42, 0);
  ScriptWriteBool(out, true, 2);
  ScriptWriteText(out, "toolong", 3);
  EXPECT_EQ(out, "   ab-42 Ttoolong");
}

TEST(ScriptReadValue, NumbersAndCoordinates) {
  struct TCase {
    const char* text;
    bool ok;
    double value;
  };
  // Degrees and minutes become decimal degrees: "E 13 24.3" is 13 + 24.3 / 60 = 13.405, and W
  // makes the result negative. Minutes of 60 and a latitude of 91 are refused.
  const TCase cases[] = {
      {"12.5", true, 12.5},       {"  -3 \t", true, -3},      {"+1e3", true, 1000},
      {"N 52 30.5", true, 52 + 30.5 / 60},
      {"52\xB0 30.5", true, 52 + 30.5 / 60}, {"12,5", false, 0},  {"abc", false, 0},
      {"nan", false, 0},          {"inf", false, 0},          {"0x10", false, 0},
      {"", false, 0},             {"1e999", false, 0},        {"1.5.2", false, 0},
      // A text with a blank or a degree sign is a coordinate, strictly.
      {"E 13 24.3", true, 13.405}, {"W 8 33.815", true, -(8 + 33.815 / 60)}, {"270\xB0 30", true, 270.5},
      {"abc def", false, 0},      {"N 52 abc", false, 0},     {"1 2 3 4", false, 0},
      {"52 60", false, 0},        {"N 91 0", false, 0},       {"N 52 30.5 x", false, 0},
      {"nan \xB0", false, 0},     {"S 1 2 N", false, 0},
  };
  for (const TCase& c : cases) {
    // No case expects -1, so a conversion that reports success without storing a value fails the
    // check.
    double v = -1;
    EXPECT_EQ(ScriptReadValue(c.text, v), c.ok) << c.text;
    if (c.ok) EXPECT_NEAR(v, c.value, 1e-12) << c.text;
  }
}

TEST(ScriptReadInteger, DecimalWithSign) {
  int32_t v = 0;
  EXPECT_TRUE(ScriptReadInteger(" -2147483648 ", v));
  // Written as a difference because 2147483648 does not fit an int.
  EXPECT_EQ(v, -2147483647 - 1);
  EXPECT_TRUE(ScriptReadInteger("+17", v));
  EXPECT_EQ(v, 17);
  // One above the largest int32_t is refused, not wrapped to a negative number.
  EXPECT_FALSE(ScriptReadInteger("2147483648", v));
  EXPECT_FALSE(ScriptReadInteger("$10", v));
  EXPECT_FALSE(ScriptReadInteger("1.0", v));
  EXPECT_FALSE(ScriptReadInteger("", v));
  bool b = false;
  EXPECT_TRUE(ScriptReadBoolean("true", b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(ScriptReadBoolean("0", b));
  EXPECT_FALSE(b);
  EXPECT_FALSE(ScriptReadBoolean("yes", b));
}

}  // namespace
}  // namespace zelkor
