// The strict reading of numbers typed into tool fields: the one decimal
// reader, blanks and control characters around the number allowed, and only
// values of the field's domain.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "framework/decimal_comma.h"
#include "framework/number_field.h"
#include "framework/typed_field_text.h"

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

// What is trimmed around a typed number: every byte of code 32 and below,
// and the no-break space (0xA0) that a number copied from a web page brings;
// nothing inside the number, and no other byte beyond ASCII.
TEST(NumberField, TrimsControlsBlanksAndTheNoBreakSpaceAroundOnly) {
  const struct {
    std::string text, want;
  } cases[] = {
      {"\xA0" "12\xA0", "12"},
      {" \t\xA0\r\n3.5\xA0 \x01", "3.5"},
      {"\xA0\xA0", ""},
      {"1\xA0" "000", "1\xA0" "000"},  // inside: kept, so the reader refuses it
      {"\xA1" "5\xAD", "\xA1" "5\xAD"},  // the bytes beside it are no blanks
      {std::string("\0" "7\x20", 3), "7"},
      {"\x7F" "7", "\x7F" "7"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimControlAndBlank(c.text), c.want) << ::testing::PrintToString(c.text);
  EXPECT_EQ(ReadNumberField("\xA0" "45\xA0", {0, 90}), 45);
  EXPECT_EQ(ReadIntegerField("\xA0-7 ", -10, 10), -7);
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

// Why a typed text is refused, for the box that names it: the character that
// cannot be read and its place, a blank inside the number, the decimal comma,
// a fraction where a whole number is needed, else the range. Texts as typed.
TEST(NumberField, EveryRefusalNamesItsCause) {
  using C = TRefusalCause;
  const TNumberDomain angle{0, 90}, distance{0, 1e9}, speed{0, 1000}, height{1, 72}, roman{1, 3999};
  const auto decimal = TNumberForm::Decimal, whole = TNumberForm::Whole;
  const struct {
    std::u16string text;
    TNumberDomain domain;
    TNumberForm form;
    TFieldRefusal want;
  } cases[] = {
      {u"45", angle, decimal, {C::None, 0}},
      {u"45°", angle, decimal, {C::Character, 2}},
      {u"  45°", angle, decimal, {C::Character, 4}},  // places count from the field's start
      {u"1000m", distance, decimal, {C::Character, 4}},
      {u"1 000", distance, decimal, {C::Blank, 1}},
      {u"1 000", distance, decimal, {C::Blank, 1}},
      {u"20 m/s", speed, decimal, {C::Character, 3}},  // the unit, not the blank before it
      // A space Windows-1252 cannot hold is named, also where a blank would
      // be passed over; the no-break space, which it holds, is a blank.
      {u"12\u3000", speed, decimal, {C::Character, 2}},
      {u"\u300012", height, whole, {C::Character, 0}},
      {u"1\u3000000", distance, decimal, {C::Character, 1}},
      {u"1\u202F000", distance, decimal, {C::Character, 1}},
      {u"12\u2009", height, whole, {C::Character, 2}},
      {u"\u00A012\u00A0", height, whole, {C::None, 0}},
      {u"1\u00A0000", distance, decimal, {C::Blank, 1}},
      {u"２０", speed, decimal, {C::None, 0}},  // full-width digits read
      {u"２０x", speed, decimal, {C::Character, 2}},
      {u"Ω20", speed, decimal, {C::Character, 0}},
      {u"−20", {-100, 100}, decimal, {C::None, 0}},  // the minus sign
      {u"1.2.3", speed, decimal, {C::Character, 3}},
      {u"1e", speed, decimal, {C::Character, 1}},
      {u"1e+", speed, decimal, {C::Character, 1}},
      {u"--5", speed, decimal, {C::Character, 1}},
      {u"-", speed, decimal, {C::Character, 0}},
      {u"1,5", speed, decimal, {C::DecimalComma, 1}},
      {u" 12,5", speed, decimal, {C::DecimalComma, 3}},  // the comma's place in the field
      {u"1,000,000", distance, decimal, {C::Character, 1}},
      {u"1.000,5", distance, decimal, {C::Character, 5}},
      {u"2000", speed, decimal, {C::Domain, 0}},
      {u"1e999", speed, decimal, {C::Domain, 0}},
      {u"", speed, decimal, {C::Domain, 0}},
      {u"8,0", height, whole, {C::WholeNumber, 0}},
      {u"1,994", roman, whole, {C::WholeNumber, 0}},
      {u"8.5", height, whole, {C::WholeNumber, 0}},
      {u"1e1", height, whole, {C::WholeNumber, 0}},
      {u"99", height, whole, {C::Domain, 0}},
      {u"99999999999", height, whole, {C::Domain, 0}},
      {u"8pt", height, whole, {C::Character, 1}},
      {u"1 2", height, whole, {C::Blank, 1}},
  };
  for (const auto& c : cases) {
    const std::string bytes = FieldBytesFromTyped(c.text);
    EXPECT_EQ(WhyNumberRefused(bytes, c.domain, c.form), c.want) << bytes;
  }
}

// Seeded random values over the whole range of a field, shown as the
// program shows numbers: each reads back; with one character that is no
// part of any number put in anywhere but at the ends, the refusal names that
// character's place, and with a blank put inside, the blank's. Random texts
// of number characters are refused exactly when a cause is named.
TEST(NumberField, OneBadCharacterIsNamedWhereverItStands) {
  std::mt19937_64 random(1215);
  const std::string unreadable = "m/x#%°?";
  const TNumberDomain domains[] = {{0, 90}, {-1e9, 1e9}, {0, 1e-3, true}, {-273.15, 1e6}};
  for (int round = 0; round < 5000; ++round) {
    const TNumberDomain domain = domains[round % std::size(domains)];
    double value = std::uniform_real_distribution<double>(domain.low, domain.high)(random);
    if (round % 40 == 1) value = domain.high;
    const std::string shown = ShortNumberText(value);
    ASSERT_EQ(ReadNumberField(shown, domain), value) << shown;
    for (char bad : {unreadable[random() % unreadable.size()], ' '}) {
      const size_t place = 1 + random() % (shown.size() - (shown.size() > 1 ? 1 : 0));
      if (place >= shown.size() && bad == ' ') continue;  // a blank at the end is no part of the text
      std::string typed = shown;
      typed.insert(place, 1, bad);
      const TRefusalCause cause = bad == ' ' ? TRefusalCause::Blank : TRefusalCause::Character;
      EXPECT_EQ(WhyNumberRefused(typed, domain, TNumberForm::Decimal), (TFieldRefusal{cause, place})) << typed;
    }
  }
  const std::string alphabet = "0123456789+-.,eE x";
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 8, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    for (TNumberForm form : {TNumberForm::Decimal, TNumberForm::Whole}) {
      const TFieldRefusal why = WhyNumberRefused(text, {-1000, 1000}, form);
      const bool taken = form == TNumberForm::Whole ? ReadIntegerField(text, -1000, 1000).has_value()
                                                    : ReadNumberField(text, {-1000, 1000}).has_value();
      EXPECT_EQ(taken, why.cause == TRefusalCause::None) << text;
      if (why.cause == TRefusalCause::Character || why.cause == TRefusalCause::Blank) {
        ASSERT_LT(why.place, text.size()) << text;
        EXPECT_EQ(why.cause == TRefusalCause::Blank, text[why.place] == ' ') << text;
      }
    }
  }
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
