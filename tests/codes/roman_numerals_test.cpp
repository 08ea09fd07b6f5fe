// Roman numerals: writing, lenient reading and the four-rule check on
// hand-checked cases; the lenient reading also against a literal
// remove-the-first-occurrence reference on random texts.
#include "codes/roman_numerals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zelkor {
namespace {

TEST(RomanNumerals, DecToRoman) {
  const struct {
    int32_t n;
    const char* text;
  } cases[] = {
      {0, ""},       {-5, ""},     {1, "I"},          {4, "IV"},         {49, "XLIX"},
      {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}, {4000, "MMMM"}, {-2147483647 - 1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DecToRoman(c.n), c.text) << c.n;
  const std::string largest = DecToRoman(2147483647);
  EXPECT_EQ(largest.size(), 2147483u + 7);  // 2147483 "M" + "DCXLVII"
  EXPECT_EQ(largest.substr(largest.size() - 7), "DCXLVII");
}

TEST(RomanNumerals, RomanToDecIsLenient) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"mcmxciv", 1994}, {"MCMXCIV", 1994}, {"IIII", 4}, {"VX", 15},   {"A1B", 0},
      {"", 0},           {"CCMM", 1800},    {"IXC", 91}, {"xIvx", 24}, {"M-M", 2000},
  };
  for (const auto& c : cases) EXPECT_EQ(RomanToDec(c.text), c.value) << c.text;
}

TEST(RomanNumerals, RomanToDecSaturatesInsteadOfOverflowing) {
  // 2147484 "M" are 2147484000, one step past the 32-bit maximum.
  EXPECT_EQ(RomanToDec(std::string(2147483, 'M') + "DCXLVII"), 2147483647);
  EXPECT_EQ(RomanToDec(std::string(2147484, 'M')), 2147483647);
  EXPECT_EQ(RomanToDec(std::string(3000000, 'm')), 2147483647);
}

// RomanToDec step by step as its rule reads: find the first occurrence,
// remove it, count it, search again from the start.
int64_t LiteralRomanToDec(std::string text) {
  static const struct {
    const char* token;
    int value;
  } kOrder[] = {{"CM", 900}, {"M", 1000}, {"CD", 400}, {"D", 500}, {"XC", 90}, {"C", 100}, {"XL", 40},
                {"L", 50},   {"IX", 9},   {"X", 10},   {"IV", 4},  {"V", 5},   {"I", 1}};
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  int64_t total = 0;
  for (const auto& t : kOrder) {
    for (std::size_t at; (at = text.find(t.token)) != std::string::npos;) {
      text.erase(at, std::char_traits<char>::length(t.token));
      total += t.value;
    }
  }
  return total;
}

TEST(RomanNumerals, RomanToDecMatchesTheLiteralRule) {
  std::mt19937 rng(1994);
  const char alphabet[] = "IVXLCDMivxlcdm-A";
  for (int i = 0; i < 3000; ++i) {
    std::string text(rng() % 40, ' ');
    for (char& c : text) c = alphabet[rng() % 16];
    ASSERT_EQ(RomanToDec(text), LiteralRomanToDec(text)) << text;
  }
}

TEST(RomanNumerals, CountRomanTokenRemovesTokensThatRemovalsForm) {
  std::string text = "ccmmX";
  int64_t total = 7;
  CountRomanToken(text, total, "CM", 900);
  EXPECT_EQ(text, "X");
  EXPECT_EQ(total, 7 + 1800);
}

// The first rule broken, the letters that break it and where they start
// (from 1).
TEST(RomanNumerals, CheckRoman) {
  const struct {
    const char* text;
    int code;
    const char* part;
    std::size_t place;
  } cases[] = {
      {"MCMXCIV", rcOk, "", 0},     {"mcmxc", rcOk, "", 0},       {"", rcOk, "", 0},
      {"IXI", rcOk, "", 0},         {"IXX", rcOk, "", 0},         {"VV", rcOk, "", 0},
      {"XCX", rcOk, "", 0},         {"MCMXCIVA", rcNotRoman, "A", 8},
      {"MCM XCIV", rcNotRoman, " ", 4},  // a blank inside the numeral
      {"MCMXCIV ", rcNotRoman, " ", 8},  // the engine trims nothing; the tool does
      {"IIX", rcRepeatBeforePair, "IIX", 1},
      {"XXC", rcRepeatBeforePair, "XXC", 1}, {"mxxc", rcRepeatBeforePair, "XXC", 2},
      {"VX", rcBadPair, "VX", 1},   {"IL", rcBadPair, "IL", 1},   {"MMIC", rcBadPair, "IC", 3},
      {"XM", rcBadPair, "XM", 1},   {"XIIII", rcFourInARow, "IIII", 2}, {"IIIIA", rcFourInARow, "IIII", 1},
      {"AIIII", rcNotRoman, "A", 1}, {"III", rcOk, "", 0},
      // M has no larger numeral: any run of it is the way to write thousands.
      {"MMMM", rcOk, "", 0},        {"mmmmm", rcOk, "", 0},       {"MMMMCMXCIX", rcOk, "", 0},
      {"MMMMCCCC", rcFourInARow, "CCCC", 5}, {"XXXX", rcFourInARow, "XXXX", 1}, {"CMMMM", rcOk, "", 0},
  };
  for (const auto& c : cases) {
    std::string part = "old";
    std::size_t place = 99;
    EXPECT_EQ(CheckRoman(c.text, part, &place), c.code) << c.text;
    EXPECT_EQ(part, c.part) << c.text;
    EXPECT_EQ(place, c.place) << c.text;
    EXPECT_EQ(CheckRoman(c.text, part), c.code) << c.text;
  }
  std::string part;
  EXPECT_EQ(CheckRoman(std::string("X\0I", 3), part), rcNotRoman);
  EXPECT_EQ(part, std::string(1, '\0'));
}

// The tool reads back every numeral it writes, over the whole range of
// whole numbers: the check passes it and the reading gives the number.
TEST(RomanNumerals, EveryWrittenNumeralReadsBack) {
  std::vector<int32_t> numbers = {1, 3999, 4000, 4001, 4999, 5000, 9999, 12345, 3999999, 4000000, 2147483647};
  for (int32_t n = 1; n < 2000000000; n = n / 3 * 7 + 11) numbers.push_back(n);
  for (int32_t n : numbers) {
    const std::string numeral = DecToRoman(n);
    std::string part;
    ASSERT_EQ(CheckRoman(numeral, part), rcOk) << n << " " << part;
    ASSERT_EQ(RomanToDec(numeral), n) << n;
  }
}

TEST(RomanNumerals, IsSubtractivePair) {
  for (const char* pair : {"IV", "IX", "XL", "XC", "CD", "CM"}) EXPECT_TRUE(IsSubtractivePair(pair)) << pair;
  for (const char* other : {"iv", "IL", "VX", "I", "IVX", ""}) EXPECT_FALSE(IsSubtractivePair(other)) << other;
}

}  // namespace
}  // namespace zelkor
