// Digit specifications and conversions on hand-checked cases, including the
// refusals that keep a conversion from looping or dividing by zero.
#include "codes/number_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace zelkor {
namespace {

// Two dots make a range when a character stands before them, and the character right after them is
// its end, even if that is a dot: "*..." runs from * (42) to . (46) and gives five digits. A
// single dot, as in "a.b", is an ordinary digit. In "0..9.." the second pair of dots has a start
// but no end above it, hence nsRangeEndNotAbove and not nsRangeWithoutStart.
TEST(NumberSystem, ExpandsDigitSpecifications) {
  const struct {
    // A std::string, since one case holds a zero byte in the middle; a plain C string would end
    // there before SetDigits could see the rest.
    std::string spec;
    int code;
    const char* digits;
  } cases[] = {
      {"0..9", nsOk, "0123456789"},
      {"0..9A..F", nsOk, "0123456789ABCDEF"},
      {"01", nsOk, "01"},
      {"a.b", nsOk, "a.b"},
      {"ab.", nsOk, "ab."},
      {"*...", nsOk, "*+,-."},
      {".a..c", nsOk, ".abc"},
      {std::string("01\0" "23", 5), nsOk, "01"},  // code 0 ends the digit specification
      {"", nsOk, ""},
      {"..9", nsRangeWithoutStart, ""},
      {"9..0", nsRangeEndNotAbove, ""},
      {"a..a", nsRangeEndNotAbove, ""},
      {"0..9..", nsRangeEndNotAbove, ""},
      {"0..90", nsDuplicateDigit, ""},
      {"abca", nsDuplicateDigit, ""},
      {"..", nsRangeWithoutStart, ""},
  };
  for (const auto& c : cases) {
    TNumberSystem system;
    EXPECT_EQ(system.SetDigits(c.spec), c.code) << c.spec;
    if (c.code == nsOk) {
      EXPECT_EQ(system.Digits, c.digits) << c.spec;
      EXPECT_EQ(system.Base, static_cast<int32_t>(system.Digits.size()));
    } else {
      // A refused specification must leave Base at 0; the digits column of the table is not
      // compared for it.
      EXPECT_EQ(system.Base, 0) << c.spec;
    }
  }
  // One object takes two specifications in turn. The second must replace the first, not add to it:
  // 10 + 26 digits give 36, then 10 + 6 + 6 give 22.
  TNumberSystem system;
  EXPECT_EQ(system.SetDigits("0..9A..Z"), nsOk);
  EXPECT_EQ(system.Base, 36);
  EXPECT_EQ(system.SetDigits("0..9A..Fa..f"), nsOk);
  EXPECT_EQ(system.Base, 22);
}

TEST(NumberSystem, HighCharacterCodesAreUnsigned) {
  TNumberSystem system;
  // Where char is signed, \x81 is -127 and would seem to lie below \x7e (126), so the range would
  // be refused.
  EXPECT_EQ(system.SetDigits("\x7e..\x81"), nsOk);
  EXPECT_EQ(system.Digits, "\x7e\x7f\x80\x81");
  // The range ends at 255, the highest code a byte can have; a byte counter stepping past it would
  // wrap to 0 and not stop.
  EXPECT_EQ(system.SetDigits("\xfe..\xff"), nsOk);
  EXPECT_EQ(system.Base, 2);
  std::string text;
  // Here \xfe is the digit 0 and \xff the digit 1, so 5, binary 101, is written \xff \xfe \xff.
  EXPECT_EQ(DezimalToBasis("\xfe..\xff", 5, text), nsOk);
  EXPECT_EQ(text, "\xff\xfe\xff");
}

// The sign and the fraction are dropped before converting, so -255.9 gives "FF", and 0 as well as
// 0.99 give an empty text. As only the magnitude counts, -2^63 is refused like 2^63. A
// specification of fewer than two digits is refused even for the value 0.
TEST(NumberSystem, DezimalToBasis) {
  const struct {
    const char* spec;
    double value;
    int code;
    const char* text;
  } cases[] = {
      {"0..9A..F", 255, nsOk, "FF"},
      {"0..9A..F", 0, nsOk, ""},
      {"0..9A..F", -255.9, nsOk, "FF"},
      {"0..9A..F", 0.99, nsOk, ""},
      {"01", 10, nsOk, "1010"},
      {"0..9", 4503599627370495.0, nsOk, "4503599627370495"},
      {"0..9A..F", 9223372036854774784.0, nsOk, "7FFFFFFFFFFFFC00"},  // largest double below 2^63
      // Every digit, also in bases that are no power of two (Python's int).
      {"0..9", 4611686018427387904.0, nsOk, "4611686018427387904"},  // 2^62
      {"012", 9007199254740991.0, nsOk, "1121202011211211122211100012101111"},  // 2^53 - 1
      {"0..9A..Za..z", 9007199254740991.0, nsOk, "fFgnDxSe7"},
      {"0..9", 9223372036854775808.0, nsOutOfRange, ""},
      {"0..9", -9223372036854775808.0, nsOutOfRange, ""},
      {"abca", 5, nsDuplicateDigit, ""},
      {"..9", 5, nsRangeWithoutStart, ""},
      {"9..0", 5, nsRangeEndNotAbove, ""},
      // One digit would never reduce the value, none would divide by zero.
      {"7", 5, nsTooFewDigits, ""},
      {"7", 0, nsTooFewDigits, ""},
      {"", 5, nsTooFewDigits, ""},
  };
  for (const auto& c : cases) {
    // The old content shows that the text is overwritten in each case, with an empty one on a
    // refusal.
    std::string text = "old";
    EXPECT_EQ(DezimalToBasis(c.spec, c.value, text), c.code) << c.spec << " " << c.value;
    EXPECT_EQ(text, c.text) << c.spec << " " << c.value;
  }
}

TEST(NumberSystem, NonFiniteValuesAreRefused) {
  // NaN compares false with every number, so a check that only asks whether a value is too large
  // would let it through. The last value is finite but far above 2^63 and gets the same code.
  const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), 1e300};
  for (double v : values) {
    std::string text = "old";
    EXPECT_EQ(DezimalToBasis("01", v, text), nsOutOfRange) << v;
    EXPECT_EQ(text, "");
  }
}

// A foreign character is reported but still takes a place with the value 0: "1G" gives 1 * 16 + 0
// = 16. In "a.b" the digits a, . and b stand for 0, 1 and 2. A refused specification sets the
// value to 0.
TEST(NumberSystem, BasisToDezimal) {
  const struct {
    const char* spec;
    const char* text;
    int code;
    double value;
  } cases[] = {
      {"01", "1010", nsOk, 10},
      {"0..9A..F", "FF", nsOk, 255},
      {"0..9A..F", "ff", nsForeignCharacter, 0},
      {"0..9A..F", "1G", nsForeignCharacter, 16},
      {"0..9A..F", "", nsOk, 0},
      {"a.b", "b.a", nsOk, 2 * 9 + 1 * 3 + 0},
      {"0..9", "4503599627370495", nsOk, 4503599627370495.0},
      {"0..90", "12", nsDuplicateDigit, 0},
      {"..9", "12", nsRangeWithoutStart, 0},
      {"a..a", "12", nsRangeEndNotAbove, 0},
      {"1", "111", nsTooFewDigits, 0},
      {"", "", nsTooFewDigits, 0},
  };
  for (const auto& c : cases) {
    // No case expects -1, so a value left unwritten shows up.
    double value = -1;
    EXPECT_EQ(BasisToDezimal(c.spec, c.text, value), c.code) << c.spec << " " << c.text;
    EXPECT_EQ(value, c.value) << c.spec << " " << c.text;
  }
}

// Blanks, tabs, no-break spaces and line breaks around the number are what
// was typed or copied around it: no digits, unless the system has them as
// digits. Inside the number they are still characters that are no digits.
TEST(NumberSystem, WhiteSpaceAroundTheNumberIsPassedOver) {
  // White space that is a digit must keep its place. With " 01" the blank is 0 and the 1 is 2, so
  // " 1 " is 0 * 9 + 2 * 3 + 0 = 6; trimmed, it would be 2. With "01\t" the tab is 2, so "1\t" is
  // 1 * 3 + 2 = 5.
  const struct {
    const char* spec;
    const char* text;
    int code;
    const char* decimal;
  } cases[] = {
      {"0..9A..F", "FF\t", nsOk, "255"},
      {"0..9A..F", "FF ", nsOk, "255"},
      {"0..9A..F", "\xA0" "FF", nsOk, "255"},
      {"0..9A..F", " \t\xA0" "FF\r\n\xA0 ", nsOk, "255"},
      {"0..9A..F", " \t ", nsOk, "0"},
      {"0..9A..F", "F F", nsForeignCharacter, "3855"},
      {"0..9A..F", "F\xA0" "F", nsForeignCharacter, "3855"},
      {" 01", " 1 ", nsOk, "6"},  // the blank is the system's digit 0
      {"01\t", "1\t", nsOk, "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.spec) + " [" + c.text + "]");
    std::string decimal;
    EXPECT_EQ(BasisToDecimalDigits(c.spec, c.text, decimal), c.code);
    EXPECT_EQ(decimal, c.decimal);
    double value = -1;
    EXPECT_EQ(BasisToDezimal(c.spec, c.text, value), c.code);
    // Both readings must pass over the same characters, so one decimal column serves as the
    // reference for the two.
    EXPECT_EQ(value, std::stod(c.decimal));
  }
}

// This direction is limited by the range of a double, about 1.8e308, and not by 2^63: 300 nines
// still fit, 400 do not and give 0 with the code.
TEST(NumberSystem, OverlongTextIsOutOfRangeNotInfinity) {
  double value = -1;
  EXPECT_EQ(BasisToDezimal("0..9", std::string(400, '9'), value), nsOutOfRange);
  EXPECT_EQ(value, 0.0);
  EXPECT_EQ(BasisToDezimal("0..9", std::string(300, '9'), value), nsOk);
  EXPECT_TRUE(std::isfinite(value));
}

TEST(NumberSystem, EveryCodeHasAMessage) {
  EXPECT_STREQ(NumberSystemMessage(nsOk), "");
  // The loop counts through the code numbers, so a code placed after nsOutOfRange would not be
  // tested here.
  for (int code = nsRangeWithoutStart; code <= nsOutOfRange; ++code) {
    EXPECT_STRNE(NumberSystemMessage(code), "") << code;
  }
}

// Goes to decimal text and back without a double in between: hexadecimal 20000000000001 is 2^53 +
// 1, which a double cannot hold, and sixteen F are 2^64 - 1, above the limit of DezimalToBasis.
TEST(NumberSystem, ExactConversionsKeepTheCodesOfTheDigitSpecification) {
  const struct {
    const char* spec;
    const char* number;  // the text in the system
    int toDecimalCode;
    const char* decimal;
  } cases[] = {
      {"0..9A..F", "FF", nsOk, "255"},
      {"0..9A..F", "", nsOk, "0"},
      {"0..9A..F", "ff", nsForeignCharacter, "0"},
      {"0..9A..F", "1G", nsForeignCharacter, "16"},
      {"0..9A..F", "20000000000001", nsOk, "9007199254740993"},
      {"0..9A..F", "FFFFFFFFFFFFFFFF", nsOk, "18446744073709551615"},
      {"..9", "1", nsRangeWithoutStart, ""},
      {"9..0", "1", nsRangeEndNotAbove, ""},
      {"0..90", "1", nsDuplicateDigit, ""},
      {"1", "111", nsTooFewDigits, ""},
      {"", "", nsTooFewDigits, ""},
  };
  for (const auto& c : cases) {
    std::string decimal = "old";
    EXPECT_EQ(BasisToDecimalDigits(c.spec, c.number, decimal), c.toDecimalCode) << c.spec << " " << c.number;
    EXPECT_EQ(decimal, c.decimal) << c.spec << " " << c.number;
    // A foreign character was read as 0, so the way back cannot restore it: "1G" gives 16, which
    // would be written "10".
    if (c.toDecimalCode == nsForeignCharacter) continue;
    std::string text = "old";
    // For the refused specifications the decimal text passed is empty, and the code expected is
    // still that of the specification.
    EXPECT_EQ(DecimalDigitsToBasis(c.spec, c.decimal, text), c.toDecimalCode) << c.spec << " " << c.decimal;
    EXPECT_EQ(text, c.toDecimalCode == nsOk ? c.number : "") << c.spec;
  }
}

// The exponent is applied before the fraction is cut off: "1.25e1" is 12.5, so 12 with
// fractionDropped set. Only a fraction other than zero counts as dropped, so "12.000" does not.
// "-0" is zero and accepted, but "-0.5" is Negative although its whole part is 0.
TEST(NumberSystem, WholePartOfDecimalReadsTheTextExactly) {
  using T = TDecimalWholePart;
  const struct {
    std::string text;
    T::TStatus status;
    std::string digits;
    bool fractionDropped;
  } cases[] = {
      {"9007199254740993", T::Ok, "9007199254740993", false},
      {"+0042", T::Ok, "42", false},
      {"10.9", T::Ok, "10", true},
      {"12.000", T::Ok, "12", false},
      {"1.5e1", T::Ok, "15", false},
      {"1.25e1", T::Ok, "12", true},
      {"1e3", T::Ok, "1000", false},
      {".5", T::Ok, "0", true},
      {"1e-5", T::Ok, "0", true},
      {"0.000e999999", T::Ok, "0", false},
      {"-0", T::Ok, "0", false},
      {"1e400", T::Ok, "1" + std::string(400, '0'), false},
      {"-5", T::Negative, "", false},
      {"-0.5", T::Negative, "", false},
      {"1e5000", T::TooLong, "", false},
      {"1e99999999999999999999", T::TooLong, "", false},
      {std::string(4097, '9'), T::TooLong, "", false},
      {std::string(4096, '9'), T::Ok, std::string(4096, '9'), false},  // the longest whole part allowed
      {"1e4095", T::Ok, "1" + std::string(4095, '0'), false},
      {"1e4096", T::TooLong, "", false},
      {"1E3", T::Ok, "1000", false},
      {"25E-1", T::Ok, "2", true},
      {"", T::NotANumber, "", false},
      {"abc", T::NotANumber, "", false},
      {"nan", T::NotANumber, "", false},
      {"inf", T::NotANumber, "", false},
      {"0x1p3", T::NotANumber, "", false},
      {"12abc", T::NotANumber, "", false},
      {"1,5", T::NotANumber, "", false},
      {"1e", T::NotANumber, "", false},
  };
  for (const auto& c : cases) {
    // The limit counts the digits of the whole part: 1e4095 has 4096 and passes, 1e4096 has one
    // more and is TooLong.
    const T part = WholePartOfDecimal(c.text, 4096);
    EXPECT_EQ(part.status, c.status) << c.text;
    // The length needed is reported even when no digits are delivered: a 1 and 5000 zeros.
    if (c.text == "1e5000") EXPECT_EQ(part.wholeDigits, 5001u);
    if (c.status != T::Ok) continue;
    EXPECT_EQ(part.digits, c.digits) << c.text;
    EXPECT_EQ(part.fractionDropped, c.fractionDropped) << c.text;
  }
}

}  // namespace
}  // namespace zelkor
