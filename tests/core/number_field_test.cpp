// The strict reading of numbers typed into tool fields: the one decimal
// reader, blanks and control characters around the number allowed, and only
// values of the field's domain.
#include <gtest/gtest.h>

#include <string>

#include "framework/decimal_comma.h"
#include "framework/number_field.h"

namespace zelkor {
namespace {

TEST(NumberField, ReadsOnlyNumbersOfTheDomain) {
  const TNumberDomain angle{0, 90};
  const TNumberDomain mass{0, 1e9, true};
  const struct {
    std::string text;
    TNumberDomain domain;
    std::optional<double> want;
  } cases[] = {
      {"45", angle, 45},
      {" 45\t", angle, 45},
      {"\r\n90\n", angle, 90},
      {"0", angle, 0},
      {"+1.5e1", angle, 15},
      {"90.0000001", angle, std::nullopt},
      {"-0.0001", angle, std::nullopt},
      {"-30", angle, std::nullopt},
      {"", angle, std::nullopt},
      {"  ", angle, std::nullopt},
      {"abc", angle, std::nullopt},
      {"45abc", angle, std::nullopt},
      {"4 5", angle, std::nullopt},
      {"45,5", angle, std::nullopt},
      {"nan", angle, std::nullopt},
      {"inf", angle, std::nullopt},
      {"0x10", angle, std::nullopt},
      {".5", angle, 0.5},
      {" -3.5 ", {-10, 10}, -3.5},
      {"1.2.3", angle, std::nullopt},
      {"++1", angle, std::nullopt},
      {"1e400", mass, std::nullopt},
      {std::string(100000, '9'), mass, std::nullopt},
      {"0", mass, std::nullopt},  // above 0 only
      {"1e-300", mass, 1e-300},
      {"1e9", mass, 1e9},
      {"1000000000.5", mass, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadNumberField(c.text, c.domain), c.want) << c.text.substr(0, 20);
  }
}

TEST(NumberField, ReadsWholeNumbersOfTheRange) {
  const struct {
    std::string text;
    std::optional<int32_t> want;
  } cases[] = {
      {"1", 1},           {" 9999 ", 9999},    {"+5", 5},           {"0", std::nullopt},
      {"10000", std::nullopt}, {"1.0", std::nullopt}, {"1e3", std::nullopt}, {"99999999999", std::nullopt},
      {"-1", std::nullopt}, {"", std::nullopt},   {"abc", std::nullopt}, {"2147483648", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadIntegerField(c.text, 1, 9999), c.want) << c.text;
}

// A number typed with a decimal comma where the point belongs, told apart
// from other texts that are no number (its refusal says so).
TEST(NumberField, TellsADecimalCommaFromOtherSlips) {
  const struct {
    const char* text;
    bool comma;
  } cases[] = {
      {"1,5", true},       {"476173,02", true}, {" -3,5 ", true},  {",5", true},      {"1,5e3", true},
      {"1.5", false},      {"15", false},       {"1,5,5", false},  {"1.000,5", false}, {"1,5x", false},
      {"a,b", false},      {",", false},        {"", false},       {"1 ,5", false},    {"1,", true},
  };
  for (const auto& c : cases) EXPECT_EQ(HasDecimalComma(c.text), c.comma) << c.text;
}

TEST(NumberField, ShortTextsReadBackAsTheirValue) {
  EXPECT_EQ(ShortNumberText(9.81), "9.81");
  EXPECT_EQ(ShortNumberText(1.293), "1.293");
  EXPECT_EQ(ShortNumberText(0), "0");
  EXPECT_EQ(ShortNumberText(-90), "-90");
  EXPECT_EQ(ShortNumberText(1e9), "1000000000");
  EXPECT_EQ(ShortNumberText(-273.15), "-273.15");
}

}  // namespace
}  // namespace zelkor
