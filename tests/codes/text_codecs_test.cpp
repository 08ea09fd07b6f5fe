// Base64, Ascii85 and Flipp on the published and hand-checked vectors, and
// what each decoder makes of input it did not write.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "codes/ascii85.h"
#include "codes/base64.h"
#include "codes/flipp_code.h"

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
      {"", "YQ"},                // a rest shorter than a group is ignored
      {"abc", "YWJjYQ"},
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
      {"YQ", 0},               // a short rest is left unread, as written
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
      {"<~87cURDZ~>x", TBase85Fault::kForeign, 10}, // no end delimiter at the end: "~" is a character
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
  }
}

}  // namespace
}  // namespace zelkor
