// The strict reader of latitude, longitude and bearing fields: what it takes,
// why it refuses, and that every coordinate the program shows reads back as
// what it shows, also as typed with small hemisphere letters, typographic
// marks or full-width digits.
#include "framework/angle_field.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <string>

#include "framework/coord_text.h"
#include "framework/typed_field_text.h"

namespace zelkor {
namespace {

using C = TRefusalCause;

// The texts as typed, in UTF-16; the field's bytes are what the reader gets.
std::string Bytes(std::u16string_view typed) { return FieldBytesFromTyped(typed); }

TEST(AngleField, ReadsEveryNotationAsTyped) {
  const struct {
    std::u16string text;
    TAngleField kind;
    std::optional<double> want;
  } cases[] = {
      {u"N 52\u00B0 30.000", TAngleField::Latitude, 52.5},
      {u"n 52 30.000", TAngleField::Latitude, 52.5},
      {u"s 33 30", TAngleField::Latitude, -33.5},
      {u"e13.4", TAngleField::Longitude, 13.4},
      {u"w 13", TAngleField::Longitude, -13},
      {u"o 12", TAngleField::Longitude, 12},
      {u"52\u00B030\u203215\u2033", TAngleField::Latitude, 52 + 30 / 60.0 + 15 / 3600.0},
      {u"52\u00B030\u2019", TAngleField::Latitude, 52.5},
      {u"52\u00B030\u2019 15\u201D", TAngleField::Latitude, 52 + 30 / 60.0 + 15 / 3600.0},
      {u"52\u00B030\u00B4", TAngleField::Latitude, 52.5},
      {u"52\u00BA 30'", TAngleField::Latitude, 52.5},
      {u"\uFF15\uFF12", TAngleField::Latitude, 52},
      {u"\uFF2E\uFF15\uFF12 \uFF13\uFF10\uFF0E\uFF15", TAngleField::Latitude, 52 + 30.5 / 60},
      // A space Windows-1252 cannot hold is no blank (and the refusal names
      // it); the no-break space, which it holds, is one.
      {u"\uFF2E\uFF15\uFF12\u3000\uFF13\uFF10\uFF0E\uFF15", TAngleField::Latitude, std::nullopt},
      {u"52\u300030", TAngleField::Latitude, std::nullopt},
      {u"52\u202F30", TAngleField::Latitude, std::nullopt},
      {u"52\u200930", TAngleField::Latitude, std::nullopt},
      {u"52\u200730", TAngleField::Latitude, std::nullopt},
      {u"\u221213.4", TAngleField::Longitude, -13.4},
      {u"52\u00A030", TAngleField::Latitude, 52.5},
      {u"270\u00B0", TAngleField::Bearing, 270},
      // The edge of the minutes and seconds: 59.999 is taken, 60 refused.
      {u"52 59.999", TAngleField::Latitude, 52 + 59.999 / 60},
      {u"52 59 59.999", TAngleField::Latitude, 52 + 59 / 60.0 + 59.999 / 3600},
      {u"52 60", TAngleField::Latitude, std::nullopt},
      {u"52 60.000", TAngleField::Latitude, std::nullopt},
      {u"52 30 60", TAngleField::Latitude, std::nullopt},
      {u"52 59 60.0", TAngleField::Latitude, std::nullopt},
      {u"s 12", TAngleField::Longitude, std::nullopt},  // "s" is no east or west
      {u"e 12", TAngleField::Latitude, std::nullopt},
      {u"n 91", TAngleField::Latitude, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<double> got = ReadAngleField(Bytes(c.text), c.kind);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << Bytes(c.text);
    if (c.want) EXPECT_NEAR(*got, *c.want, 1e-12) << Bytes(c.text);
  }
}

TEST(AngleField, EveryRefusalNamesItsCause) {
  const struct {
    std::u16string text;
    TAngleField kind;
    TFieldRefusal want;
  } cases[] = {
      {u"N 52 30.000", TAngleField::Latitude, {C::None, 0}},
      {u"N 52 30.0x0", TAngleField::Latitude, {C::Character, 9}},
      {u"52\u00B030\u2034", TAngleField::Latitude, {C::Character, 5}},  // a triple prime: no mark
      {u"\u03A952", TAngleField::Latitude, {C::Character, 0}},
      {u"52 \U0001F600 30", TAngleField::Latitude, {C::Character, 3}},  // one place for the pair
      {u"52\u300030", TAngleField::Latitude, {C::Character, 2}},
      {u"N 52\u202F30", TAngleField::Latitude, {C::Character, 4}},
      {u"52 30\u3000", TAngleField::Latitude, {C::Character, 5}},  // at the end too
      {u"\u2009" u"52", TAngleField::Bearing, {C::Character, 0}},
      {u"52\u00A030", TAngleField::Latitude, {C::None, 0}},
      {u"52 60", TAngleField::Latitude, {C::SixtyOrMore, 3}},
      {u"52 30 60.5", TAngleField::Latitude, {C::SixtyOrMore, 6}},
      {u"52.5 30", TAngleField::Latitude, {C::NoPlace, 5}},
      {u"1 2 3 4", TAngleField::Bearing, {C::NoPlace, 6}},
      {u"N 52 S", TAngleField::Latitude, {C::NoPlace, 5}},
      {u"-s 52", TAngleField::Latitude, {C::NoPlace, 1}},
      {u"N 91", TAngleField::Latitude, {C::Domain, 0}},
      {u"\u00B0", TAngleField::Latitude, {C::Domain, 0}},
      {u"", TAngleField::Latitude, {C::Domain, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(WhyAngleRefused(Bytes(c.text), c.kind), c.want) << Bytes(c.text);
}

// Seeded random positions over the whole globe and its edges, in every
// notation and resolution: the text shown reads back to a value that shows
// as the same text, also typed with small hemisphere letters, typographic
// marks and full-width digits; with one character no notation knows put in
// anywhere, the refusal names that character and its place.
TEST(AngleField, ShownCoordinatesReadBackAndOneBadCharacterIsNamed) {
  std::mt19937_64 random(20261215);
  const char16_t unreadable[] = {u'x', u'#', u'?', u'/', u'*', u'=', u'\u20AC', u'\u03A9', u'\u00E9', u'm', u'k'};
  auto variants = [](const std::string& shown) {
    std::u16string small, typographic, wide;
    for (char c : shown) {
      const char16_t u = static_cast<unsigned char>(c);
      small += (c >= 'A' && c <= 'Z') ? static_cast<char16_t>(u + 32) : u;
      typographic += c == '\'' ? u'\u2032' : c == '"' ? u'\u2033' : u;
      wide += (c >= '0' && c <= '9') ? static_cast<char16_t>(u'\uFF10' + (c - '0')) : u;
    }
    return std::array<std::u16string, 3>{small, typographic, wide};
  };
  for (int round = 0; round < 3000; ++round) {
    const bool latitude = round % 2 == 0;
    const double limit = latitude ? 90 : 180;
    double value = std::uniform_real_distribution<double>(-limit, limit)(random);
    if (round % 50 == 1) value = limit;
    if (round % 50 == 3) value = -limit;
    if (round % 50 == 5) value = std::ldexp(1.0, -30);
    const bool precise = round % 3 == 0;
    const int32_t mode = static_cast<int32_t>(round / 2 % 3);
    const TAngleField kind = latitude ? TAngleField::Latitude : TAngleField::Longitude;
    const int32_t old_mode = CoordDisplayMode;
    CoordDisplayMode = mode;
    auto show = [&](double v) { return latitude ? FormatLatitude(v, precise) : FormatLongitude(v, precise); };
    const std::string shown = show(value);
    const std::optional<double> read = ReadAngleField(shown, kind);
    ASSERT_TRUE(read.has_value()) << shown;
    EXPECT_EQ(show(*read), shown);
    for (const std::u16string& typed : variants(shown)) {
      const std::optional<double> again = ReadAngleField(Bytes(typed), kind);
      ASSERT_TRUE(again.has_value()) << shown;
      EXPECT_EQ(*again, *read) << shown;
    }
    std::u16string typed(shown.begin(), shown.end());
    for (char16_t& c : typed) c = static_cast<unsigned char>(c);
    const size_t place = random() % (typed.size() + 1);
    const char16_t bad = unreadable[random() % std::size(unreadable)];
    typed.insert(place, 1, bad);
    EXPECT_EQ(ReadAngleField(Bytes(typed), kind), std::nullopt) << shown << " " << place;
    EXPECT_EQ(WhyAngleRefused(Bytes(typed), kind), (TFieldRefusal{C::Character, place})) << shown << " " << place;
    EXPECT_EQ(TypedCharacterAt(typed, place), std::u16string(1, bad));
    CoordDisplayMode = old_mode;
  }
}

// Seeded random texts of the characters coordinates are typed with: the
// reader takes a text exactly when no cause is named, and every text it
// takes lies in the field's domain.
TEST(AngleField, RefusedExactlyWhenACauseIsNamed) {
  std::mt19937 random(4711);
  const std::string alphabet = "0123456789 .,-+NSEWOnsewo\xB0\xBA'\"\x92\x94\xB4x";
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 14, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    for (TAngleField kind : {TAngleField::Latitude, TAngleField::Longitude, TAngleField::Bearing}) {
      const std::optional<double> value = ReadAngleField(text, kind);
      const TFieldRefusal why = WhyAngleRefused(text, kind);
      EXPECT_EQ(value.has_value(), why.cause == C::None) << text;
      if (value) EXPECT_TRUE(AngleFieldDomain(kind).Contains(*value)) << text;
      if (why.cause != C::None && why.cause != C::Domain) EXPECT_LT(why.place, text.size()) << text;
    }
  }
}

}  // namespace
}  // namespace zelkor
