// Base64, Ascii85 and Flipp on the published and hand-checked vectors, and
// what each decoder makes of input it did not write.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>

#include "codes/ascii85.h"
#include "codes/base64.h"
#include "codes/flipp_code.h"
#include "codes/shown_bytes.h"
#include "codes/typed_codec_check.h"

namespace zelkor {
namespace {

struct CodecCase {
  std::string plain, coded;
};

TEST(Base64, Rfc4648VectorsBothWays) {
  // RFC 4648, section 10.
  const CodecCase cases[] = {
      {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"a", "YQ=="},
      {"ab", "YWI="},     {"abc", "YWJj"},       {std::string("\xFF\xFE\x00", 3), "//4A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Base64Encode(c.plain), c.coded) << c.plain;
    EXPECT_EQ(Base64Decode(c.coded), c.plain) << c.coded;
  }
}

TEST(Base64, DecodingInputItDidNotWrite) {
  const CodecCase cases[] = {
      // A text whose "=" were lost: a rest of two or three characters is
      // its last group (coreutils' base64 -d: GC12345, Hello).
      {"GC12345", "R0MxMjM0NQ"},
      {"Hello", "SGVsbG8"},
      {"a", "YQ"},
      {"abca", "YWJjYQ"},
      {"Hell", "SGVs\r\nbA"},
      {"GC12345", "R0MxMjM0NQ="},  // one "=" of two
      {"Hel", "SGVsb"},          // a single character left over holds no byte
      {"foobar", "Zm9v\r\nYmFy\r\n"},  // line breaks and blanks are skipped
      {"foobar", " Zm9v\tYmFy "},
      {std::string("\x00\x00\x00", 3), "!!!!"},  // foreign characters stand for 0
      {std::string("\x00", 1), "AA=A"},          // "=" third ends the group after one byte
  };
  for (const auto& c : cases) EXPECT_EQ(Base64Decode(c.coded), c.plain) << c.coded;
}

// The first character the decoder could only guess at, counted from 1 over
// the whole text: one outside the alphabet, or "=" opening a group.
TEST(Base64, TheFirstFaultIsNamedByItsPlace) {
  const struct {
    std::string coded;
    std::size_t place;
  } cases[] = {
      {"QUJDRA==", 0},
      {"Zm9v\r\nYmFy\r\n", 0},  // line breaks, blanks and tabs are no fault
      {" Zm9v\tYm E= ", 0},
      {"YQ", 0},               // a short rest is a group whose "=" were left out
      {"R0MxMjM0NQ", 0},
      {"SGVsbG8", 0},
      {"SGVsb", 5},            // one character left over: six bits, no byte
      {"SGVs\r\nb\r\n", 7},
      {"Q", 1},
      {"AA=A", 0},             // "=" third: the group ends after one byte
      {"", 0},
      {"QUJD*RA==", 5},        // a stray "*" in a group: once decoded to "ABC", 0x01, 0x10
      {"QUJD-RA_", 5},         // the URL-safe alphabet is another code
      {"\r\n QUJD*", 8},       // white space counts for the place
      {"=UJD", 1},
      {"Q=JD", 2},
      {"QUJD\r\nR=A=", 8},     // "=" second in the group after the line break
      {"QUJDRA==\xC4", 9},
      {std::string("QU\0D", 4), 3},
  };
  for (const auto& c : cases) EXPECT_EQ(Base64FirstFault(c.coded), c.place) << c.coded;
}

TEST(Base64, TheFaultSaysWhatIsWrong) {
  const struct {
    std::string coded;
    TBase64Fault fault;
    std::size_t place;
  } cases[] = {
      {"QUJDRA==", TBase64Fault::kNone, 0},     {"QUJDRA", TBase64Fault::kNone, 0},
      {"QUJD*RA==", TBase64Fault::kForeign, 5}, {"Q=JD", TBase64Fault::kForeign, 2},
      {"QUJDR", TBase64Fault::kLoneRest, 5},    {"QUJD R \r\n", TBase64Fault::kLoneRest, 6},
      {"QUJDR*", TBase64Fault::kForeign, 6},
  };
  for (const auto& c : cases) {
    const TBase64Check check = Base64Check(c.coded);
    EXPECT_EQ(check.fault, c.fault) << c.coded;
    EXPECT_EQ(check.position, c.place) << c.coded;
    EXPECT_EQ(Base64FirstFault(c.coded), c.place) << c.coded;
  }
}

TEST(Base64, BufferRoutinesReportTheirCounts) {
  const unsigned char in[5] = {'h', 'e', 'l', 'l', 'o'};
  char out[8];
  ASSERT_EQ(Base64EncodeBuf(in, out, 5), 8u);
  EXPECT_EQ(std::string(out, 8), "aGVsbG8=");
  unsigned char back[6];
  ASSERT_EQ(Base64DecodeBuf(out, back, 8), 5u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(back), 5), "hello");
}

TEST(Ascii85, VectorsBothWays) {
  const CodecCase cases[] = {
      {"", ""},
      {"xyz", "<~G^4T~>"},
      {"Hello", "<~87cURDZ~>"},
      {"8r", "<~3-#~>"},
      {"\xE4" "bcd", "<~jC2V0~>"},
      {"Test\r\nOK", "<~<+U,m%15m(~>"},
      {std::string(4, '\0'), "<~!!!!!~>"},  // zero groups are written out, no "z"
      {std::string(4, '\xFF'), "<~s8W-!~>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Base85Encode(c.plain), c.coded) << c.plain;
    EXPECT_EQ(Base85Decode(c.coded), c.plain) << c.coded;
  }
}

TEST(Ascii85, DecodingInputItDidNotWrite) {
  const CodecCase cases[] = {
      {"Hello", "87cURDZ"},           // no delimiters
      {"Hello", "<~87cURDZ"},
      {"Hello", "87cURDZ~>"},
      {"", "<~~>"},
      {"Hello", "<~87cU\r\nRDZ~>"},   // a wrapped line
      {"Hell", "<~87cUR#~>"},          // a single digit left over gives nothing
      {"Hello", "<~87cURDZ~>\r\n"},     // white space around the delimiters
      {"Hello", " \t<~87cURDZ~> \n"},
      {"Hello", "87cURDZ\n"},
      {"", "z"},                       // "z" is an ordinary (single) character here
      {std::string("\x08\x78\x0E\xC4", 4), "uuuuu"},  // 85^5 - 1 taken modulo 2^32
  };
  for (const auto& c : cases) EXPECT_EQ(Base85Decode(c.coded), c.plain) << c.coded;
}

TEST(Ascii85, FaultsAreNamedWithTheirPlace) {
  const struct {
    std::string coded;
    TBase85Fault fault;
    std::size_t place;
  } cases[] = {
      {"<~87cURDZ~>", TBase85Fault::kNone, 0},
      {"87cU\r\nRDZ", TBase85Fault::kNone, 0},
      {"<~s8W-!~>", TBase85Fault::kNone, 0},      // 2^32 - 1, the largest group
      {"<~s8W*~>", TBase85Fault::kNone, 0},       // three bytes FF: filled up with "u", it still fits
      {"<~87cU{RDZ~>", TBase85Fault::kForeign, 7},
      {"<~87c~URDZ~>", TBase85Fault::kForeign, 6},  // a "~" inside
      {"87cURDZz", TBase85Fault::kForeign, 8},      // "z" is no abbreviation here
      // Anything after the end mark but white space is named, not the mark.
      {"<~87cURDZ~>x", TBase85Fault::kAfterEnd, 12},
      {"<~87cURDZ~>  x", TBase85Fault::kAfterEnd, 14},
      {"<~87cURDZ~> A", TBase85Fault::kAfterEnd, 13},  // a digit, but after the end
      {"87cURDZ~>~>", TBase85Fault::kAfterEnd, 10},      // a second end mark
      {"<~87cURDZ~>\r\n", TBase85Fault::kNone, 0},    // a copied line's break after the end mark
      {"<~87cURDZ~> \t\r\n ", TBase85Fault::kNone, 0},
      {"\r\n <~87cU{RDZ~> ", TBase85Fault::kForeign, 10},
      {"<~87cURDZ~>\n~>", TBase85Fault::kAfterEnd, 13},
      {"<~uuuuu~>", TBase85Fault::kOverflow, 3},
      {"87cUR s8W-\"", TBase85Fault::kOverflow, 7},  // 2^32
      {"<~87cURuu~>", TBase85Fault::kOverflow, 8},    // a last short group filled up with "u"
  };
  for (const auto& c : cases) {
    const TBase85Check check = Base85Check(c.coded);
    EXPECT_EQ(check.fault, c.fault) << c.coded;
    EXPECT_EQ(check.position, c.place) << c.coded;
  }
}

// On random bytes: what the encoder writes passes the check, and one fault
// planted in it is named at its own place (counted from 1): a character past
// "u", a group of five "u" (85^5 - 1, above 32 bits), a character after "~>".
TEST(Ascii85, APlantedFaultIsNamedAtItsPlace) {
  std::mt19937 rng(8585);
  for (int i = 0; i < 500; ++i) {
    std::string text(1 + rng() % 40, '\0');
    for (char& c : text) c = static_cast<char>(rng());
    const std::string coded = Base85Encode(text);
    ASSERT_EQ(Base85Check(coded).fault, TBase85Fault::kNone) << coded;
    const std::size_t body = coded.size() - 4;  // without "<~" and "~>"

    std::string foreign = coded;
    const std::size_t at = 2 + rng() % body;
    foreign.insert(at, 1, 'v');
    TBase85Check check = Base85Check(foreign);
    EXPECT_EQ(check.fault, TBase85Fault::kForeign) << foreign;
    EXPECT_EQ(check.position, at + 1) << foreign;

    if (text.size() >= 4) {
      std::string over = coded;
      const std::size_t group = rng() % (text.size() / 4);
      over.replace(2 + 5 * group, 5, "uuuuu");
      check = Base85Check(over);
      EXPECT_EQ(check.fault, TBase85Fault::kOverflow) << over;
      EXPECT_EQ(check.position, 3 + 5 * group) << over;
    }

    check = Base85Check(coded + "!");
    EXPECT_EQ(check.fault, TBase85Fault::kAfterEnd) << coded;
    EXPECT_EQ(check.position, coded.size() + 1) << coded;
  }
}

TEST(Flipp, ReversesAndKeepsLineBreaks) {
  EXPECT_EQ(FlippCode("abc"), "cba");
  EXPECT_EQ(FlippCode(""), "");
  EXPECT_EQ(FlippCode("ab\r\ncd"), "dc\n\rba");
  EXPECT_EQ(FlippLines("ab\r\ncd"), "dc\r\nba");
  EXPECT_EQ(FlippLines("dc\r\nba"), "ab\r\ncd");
  EXPECT_EQ(FlippLines("\r\n\r\nx"), "x\r\n\r\n");
  EXPECT_EQ(FlippLines("\r\r\n"), "\r\n\r");  // reversed: LF CR CR, the pair repaired
}

TEST(TextCodecs, RoundTripsOverRandomBytes) {
  std::mt19937 rng(85);
  for (int i = 0; i < 2000; ++i) {
    std::string text(rng() % 40, '\0');
    for (char& c : text) c = static_cast<char>(rng());
    ASSERT_EQ(Base64Decode(Base64Encode(text)), text);
    ASSERT_EQ(Base85Decode(Base85Encode(text)), text);
    ASSERT_EQ(FlippCode(FlippCode(text)), text);
    // Without its "=" the Base64 text still decodes to every byte.
    std::string bare = Base64Encode(text);
    std::erase(bare, '=');
    ASSERT_EQ(Base64Decode(bare), text) << bare;
    ASSERT_EQ(Base64FirstFault(bare), 0u) << bare;
  }
}

// What the BaseXX window shows of decoded bytes: printable text as it is,
// anything else in the literal byte notation; a text that looks like the
// notation of bytes that need it is quoted once more, so no two byte strings
// show alike.
TEST(ShownBytes, EveryByteVisibleAndReadBack) {
  const CodecCase cases[] = {
      {"Hello", "Hello"},
      {"", ""},
      {"a\tb\r\nc \xE4\x80\xFF", "a\tb\r\nc \xE4\x80\xFF"},
      {std::string("Hi\0there", 8), "'Hi'#0'there'"},
      {std::string("\0GC1234", 7), "#0'GC1234'"},
      {"a\nb", "'a'#10'b'"},  // a lone line feed
      {"a\rb", "'a'#13'b'"},
      {"x\r\n\x01", "'x'#13#10#1"},
      {"\x7F\x81\x8D\x8F\x90\x9D\xAD", "#127#129#141#143#144#157#173"},
      {std::string("it's\0", 5), "'it''s'#0"},
      {"'Hi'#0'there'", "'''Hi''#0''there'''"},  // printable, but the notation of other bytes
      {"'''Hi''#0''there'''", "'''''''Hi''''#0''''there'''''''"},
      {"#0", "'#0'"},
      {"#65", "#65"},  // the notation of "A", which needs none
      {"12", "12"},
      {"'a'", "'a'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(ShowBytes(c.plain), c.coded);
    TShownBytes field;
    field.Keep(c.plain, ShowBytes(c.plain));
    EXPECT_EQ(field.Read(c.coded), c.plain);
  }
}

// Only what was shown reads back as the bytes it stands for: a notation-like
// text the user typed, or a shown one changed by a single character, is the
// text itself, and so is every text before anything was shown or after the
// field was forgotten.
TEST(ShownBytes, TypedTextIsReadAsTyped) {
  TShownBytes field;
  for (const char* typed : {"#1", "#0", "#7", "#27", "'a'#10", "$41", "%1", "'Hi'#0'there'"}) {
    EXPECT_EQ(field.Read(typed), typed);
  }
  const std::string bytes("Hi\0there", 8);
  field.Keep(bytes, ShowBytes(bytes));
  EXPECT_EQ(field.Read("'Hi'#0'there'"), bytes);
  EXPECT_EQ(field.Read("'Hi'#0'there' "), "'Hi'#0'there' ");
  EXPECT_EQ(field.Read("'Hi'#1'there'"), "'Hi'#1'there'");
  EXPECT_EQ(field.Read("#1"), "#1");
  field.Forget();
  EXPECT_EQ(field.Read("'Hi'#0'there'"), "'Hi'#0'there'");
}

// decode(encode(x)) = x through the shown text, for bytes of every value
// and for texts built from the notation's own signs; what is shown holds no
// control byte but tabs and line breaks, and no two byte strings show alike.
TEST(ShownBytes, RoundTripOverRandomBytes) {
  std::mt19937 rng(1890);
  std::map<std::string, std::string> shownBy;
  const std::string signs = std::string("'#0123456789$%AB \r\n\x01", 21) + std::string(1, '\0');
  for (int i = 0; i < 4000; ++i) {
    std::string text(rng() % 64, '\0');
    const bool fromSigns = i % 2 == 1;
    for (char& c : text) c = fromSigns ? signs[rng() % signs.size()] : static_cast<char>(rng());
    const std::string shown = ShowBytes(Base64Decode(Base64Encode(text)));
    TShownBytes field;
    field.Keep(Base64Decode(Base64Encode(text)), shown);
    ASSERT_EQ(Base64Encode(field.Read(shown)), Base64Encode(text)) << shown;
    for (char c : shown) {
      const auto b = static_cast<unsigned char>(c);
      ASSERT_TRUE((b >= 32 && b != 127) || b == '\t' || b == '\r' || b == '\n') << shown;
    }
    const auto [other, fresh] = shownBy.emplace(shown, text);
    ASSERT_EQ(other->second, text) << "shown alike: " << shown;
    static_cast<void>(fresh);
    field.Keep(Base85Decode(Base85Encode(text)), ShowBytes(Base85Decode(Base85Encode(text))));
    ASSERT_EQ(Base85Encode(field.Read(ShowBytes(text))), Base85Encode(text));
  }
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    const auto [other, fresh] = shownBy.emplace(ShowBytes(one), one);
    EXPECT_EQ(other->second, one) << b;
    static_cast<void>(fresh);
  }
}

// Each byte alone: a sign of its own shows as itself, the others (control
// bytes but the tab, DEL, the five codes Windows-1252 leaves undefined, the
// soft hyphen) as "#" and their code; both edges of every range.
TEST(ShownBytes, EachByteAloneShowsAsItselfOrAsItsCode) {
  const std::set<int> codedAbove31 = {127, 0x81, 0x8D, 0x8F, 0x90, 0x9D, 0xAD};
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    const bool asCode = (b < 32 && b != '\t') || codedAbove31.count(b) != 0;
    EXPECT_EQ(ShowBytes(one), asCode ? "#" + std::to_string(b) : one) << b;
  }
}

// The decoders on coded text as typed: a character Windows-1252 cannot hold
// is a character the code has no place for, at its place as the user counts
// (a surrogate pair one), not a "?" (a Base85 digit); a fault before it comes
// first.
TEST(TypedCodecCheck, NamesACharacterOutsideWindows1252AtItsPlace) {
  struct Case {
    std::u16string typed;
    bool base85;
    int fault;  // the enum's value
    std::size_t position;
  };
  const int kNone = 0, kForeign = 1, kOverflow = 2, kAfterEnd = 3;
  const Case cases[] = {
      {u"<~87c\u03A9URDZ~>", true, kForeign, 6},     // read as "Hee!\x99\xC3" before
      {u"<~87c\u2192URDZ~>", true, kForeign, 6},
      {u"<~87c\U0001F600URDZ~>", true, kForeign, 6},
      {u"<~87c\u0301URDZ~>", true, kForeign, 6},
      {u"<~87c\u200BURDZ~>", true, kForeign, 6},
      {u"<~87c\u2003URDZ~>", true, kForeign, 6},
      {u"<~87c\u3000URDZ~>", true, kForeign, 6},
      {u"<~\U0001F600\u03A9~>", true, kForeign, 3},
      {u"<~87{\u03A9URDZ~>", true, kForeign, 5},     // "{" comes first
      {u"<~uuuuu\u03A9~>", true, kOverflow, 3},      // so does a group too large
      {u"<~87cURDZ~>\u03A9", true, kAfterEnd, 12},  // named as typed after "~>"
      {u"<~87cURDZ~>", true, kNone, 0},
      {u"SGVs\u03A9bG8=", false, kForeign, 5},
      {u"SGVs\u03A9", false, kForeign, 5},             // not a lone rest
      {u"S!Vs\u03A9", false, kForeign, 2},
      {u"\U0001F600SGVsbG8=", false, kForeign, 1},
      {u"SGVsbG8=", false, kNone, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
    if (c.base85) {
      const TBase85Check check = Base85CheckTyped(c.typed);
      EXPECT_EQ(static_cast<int>(check.fault), c.fault);
      EXPECT_EQ(check.position, c.position);
    } else {
      const TBase64Check check = Base64CheckTyped(c.typed);
      EXPECT_EQ(static_cast<int>(check.fault), c.fault);
      EXPECT_EQ(check.position, c.position);
    }
  }
}

// Flipp reverses the text as typed, character by character: nothing turns
// into "?", a surrogate pair stays whole, line breaks stay CR LF.
TEST(Flipp, ReversesTypedTextKeepingEveryCharacter) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"a\u03A9\U0001F600b", u"b\U0001F600\u03A9a"},
      {u"x\u2192\r\n\u3000y", u"y\u3000\r\n\u2192x"},
      {u"", u""},
  };
  for (const auto& [typed, flipped] : cases) {
    EXPECT_EQ(FlippLines(typed), flipped);
    EXPECT_EQ(FlippLines(flipped), typed);
  }
}

}  // namespace
}  // namespace zelkor
