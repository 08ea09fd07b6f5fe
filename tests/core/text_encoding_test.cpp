#include "framework/text_encoding.h"
#include "framework/typed_8bit.h"

#include <gtest/gtest.h>

#include <optional>

namespace zelkor {
namespace {

// Vectors from the published Windows-1252 table (the 0x80..0x9F block and a
// few Latin-1 neighbours).
struct ByteCase {
  unsigned char byte;
  char16_t unicode;
};
constexpr ByteCase kByteCases[] = {
    {0x41, u'A'},    {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D},
    {0x8F, 0x008F},  {0x90, 0x0090}, {0x96, 0x2013}, {0x99, 0x2122}, {0x9D, 0x009D},
    {0x9F, 0x0178},  {0xA0, 0x00A0}, {0xB0, 0x00B0}, {0xC4, 0x00C4}, {0xDF, 0x00DF},
    {0xFF, 0x00FF},  {0x00, 0x0000}, {0x7F, 0x007F},
};

TEST(TextEncoding, ByteTable) {
  for (const auto& c : kByteCases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(Cp1252ByteToUnicode(c.byte), c.unicode);
    unsigned char back = 0;
    ASSERT_TRUE(UnicodeToCp1252Byte(c.unicode, back));
    EXPECT_EQ(back, c.byte);
  }
}

TEST(TextEncoding, EveryByteRoundTripsThroughUtf16AndUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf16ToCp1252(Cp1252ToUtf16(all)), all);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(TextEncoding, Utf16Unmappable) {
  struct Case {
    std::u16string in;
    std::string out;
  };
  const Case cases[] = {
      {u"N 52\u00B0 31.000", "N 52\xB0 31.000"},
      {u"\u20AC\u2026", "\x80\x85"},
      {u"\u0100x", "?x"},                       // Latin Extended-A, not in the table
      {u"a\U0001F600b", "a?b"},                 // surrogate pair -> one "?"
      {std::u16string(1, char16_t(0xD800)) + u"z", "?z"},  // lone high surrogate
      {std::u16string(1, char16_t(0xDC00)), "?"},          // lone low surrogate
      {u"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf16ToCp1252(c.in), c.out);
    // For a code table the same characters are left out, with nothing in
    // their place (no case types a "?" of its own).
    std::string kept = c.out;
    std::erase(kept, '?');
    EXPECT_EQ(Utf16ToCp1252LeavingOut(c.in), kept);
  }
  EXPECT_EQ(Utf16ToCp1252LeavingOut(u"?\u03A9A?"), "?A?");  // a typed "?" stays
}

// What a box names before text goes to an 8-bit engine: each character once,
// in the order it first appears; what Windows-1252 holds is never named.
TEST(TextEncoding, CharsOutsideCp1252) {
  struct Case {
    std::u16string in;
    std::u16string out;
  };
  const Case cases[] = {
      {u"Ωmega čšž 😀 €", u"Ωč😀"},  // š ž € are in the table
      {u"Grüße „quoted“ …", u""},
      {u"баба б", u"ба"},                          // Cyrillic, once each
      {u"😀😁😀", u"😀😁"},                  // pairs told apart
      {std::u16string(1, char16_t(0xD83D)) + u"x", std::u16string(1, char16_t(0xD83D))},  // a lone surrogate
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(CharsOutsideCp1252(c.in), c.out);
}

// The first character a reader must refuse, with its place as the user
// counts: a surrogate pair is one character, a lone half one too.
TEST(TextEncoding, FirstCharOutsideCp1252) {
  struct Case {
    std::u16string in;
    std::optional<TCharOutsideCp1252> first;
  };
  const Case cases[] = {
      {u"ab\u03A9c\u2192", TCharOutsideCp1252{0x3A9, 3}},
      {u"\U0001F600x\u03A9", TCharOutsideCp1252{0x1F600, 1}},
      {u"\U0001F600\u00E4\u0301", TCharOutsideCp1252{0x1F600, 1}},
      {u"\u20AC\u00E4\u0301", TCharOutsideCp1252{0x301, 3}},
      {u"a" + std::u16string(1, char16_t(0xDC00)) + u"b", TCharOutsideCp1252{0xDC00, 2}},
      {u"\u20AC\u0081\u00FF ?", std::nullopt},  // the table's own, and a typed "?"
      {u"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstCharOutsideCp1252(c.in), c.first);
}

TEST(TextEncoding, Utf8ToCp1252) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"Gr\xC3\xBC\xC3\x9F" "e", "Gr\xFC\xDF" "e"},
      {"\xE2\x82\xAC", "\x80"},          // euro sign
      {"\xF0\x9F\x98\x80!", "?!"},       // emoji
      {"\xC3", "?"},                     // truncated at end
      {"\xC3" "A", "?A"},                // truncated before ASCII
      // A malformed form gives one "?" for each piece Python's codecs mark
      // with one U+FFFD: the bytes up to the first that no character of its
      // lead can have there.
      {"\xC0\xAF", "??"},                // overlong lead byte, stray continuation
      {"\xE0\x80\xAF", "???"},           // overlong three-byte form
      {"\xED\xA0\x80", "???"},           // encoded surrogate
      {"\xF4\x90\x80\x80", "????"},      // above U+10FFFF
      {"\xE2\x82" "A", "?A"},              // cut short: one piece
      {"\xFF\xFE", "??"},
      {"\x80", "?"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1252(c.in), c.out) << c.in;
}

TEST(TextEncoding, Cp1252ToUtf8Bytes) {
  EXPECT_EQ(Cp1252ToUtf8("\xB0\x80" "a"), "\xC2\xB0\xE2\x82\xAC" "a");
}

}  // namespace
}  // namespace zelkor
