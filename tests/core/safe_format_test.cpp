/*
 * Checks FormatText in both directions: well-formed directives must give the exact text, and a
 * format that does not fit its arguments must throw FormatException. Wide and narrow texts are
 * both covered.
 */
#include "framework/safe_format.h"

#include <gtest/gtest.h>

namespace zelkor {
namespace {

TEST(SafeFormat, Directives) {
  struct Case {
    std::u16string format;
    std::vector<TFormatArg> args;
    std::u16string expected;
  };
  // An explicit index also moves the position for the directives after it: in "%1:s %0:s %s" the
  // last one follows index 0 and so takes argument 1, giving "b a b". Precision means zero padding
  // for integers but truncation for strings.
  const Case cases[] = {
      {u"%d * %d^%d", {int64_t{600851475143}, 3, 2}, u"600851475143 * 3^2"},
      {u"%s %.1f%s", {u"Size", 1.55, u"M"}, u"Size 1.6M"},  // 1.55 is 1.5500000000000000444
      {u"+-%.6f", {0.25}, u"+-0.250000"},
      {u"%f", {2.5}, u"2.50"},  // two decimals by default
      {u"[%5d|%-5d|%.3d]", {7, 7, 7}, u"[    7|7    |007]"},
      {u"%d", {-12}, u"-12"},
      {u"%x %.4X", {255, 10}, u"FF 000A"},
      {u"%1:s %0:s %s", {u"a", u"b"}, u"b a b"},
      {u"%.2s|100%%", {u"abc"}, u"ab|100%"},
      {u"%e", {1234.5}, u"1.234500e+03"},
      {u"%g", {0.1}, u"0.1"},
      {u"%.3f", {-0.0005}, u"-0.001"},  // -0.0005 is -0.000500000000000000010
      {u"no directives", {}, u"no directives"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatText(c.format, std::span<const TFormatArg>(c.args)), c.expected);
  }
  // The narrow overload must pass the byte 0xB0 through unchanged, from the format as well as from
  // the argument.
  EXPECT_EQ(FormatText(std::string_view("%s \xB0"), {std::string("N\xB0")}), "N\xB0 \xB0");
}

TEST(SafeFormat, MismatchesAreErrorsNotUndefinedBehaviour) {
  const std::u16string bad[] = {
      u"%s",        // missing argument
      u"%d %d",     // one too few
      u"%n",        // unknown directive
      u"%",         // no type
      u"%5",        // no type
      u"%99999d",   // absurd width
      u"%9:d",      // index past the arguments
  };
  // Each format gets the single integer 1, so "%d %d" runs out at its second directive.
  for (const auto& f : bad) EXPECT_THROW(FormatText(f, {1}), FormatException) << std::string(f.begin(), f.end());
  // Argument kinds are not converted into each other: even the integer 3 is refused by "%f".
  EXPECT_THROW(FormatText(u"%d", {u"text"}), FormatException);
  EXPECT_THROW(FormatText(u"%s", {3}), FormatException);
  EXPECT_THROW(FormatText(u"%f", {3}), FormatException);
  EXPECT_THROW(FormatText(u"%d", {3.5}), FormatException);
}

}  // namespace
}  // namespace zelkor
