// RC4 and XOR on bytes, and the literal notation around them: published RC4
// vectors (RFC 6229 and the widely quoted examples), the empty keys, and the
// line wrap that must never change what a literal text reads back as.
#include "ciphers/rc4.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "framework/literal_text.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

using test_support::LowerHex;

TEST(Rc4, PublishedVectors) {
  struct Case {
    std::string key, data;
    const char* hex;
  } cases[] = {
      // RFC 6229, keystream at offset 0 for a 40-bit and a 128-bit key.
      {std::string("\x01\x02\x03\x04\x05"), std::string(16, '\0'), "b2396305f03dc027ccc3524a0a1118a8"},
      {std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10"), std::string(16, '\0'),
       "9ac7cc9a609d1ef7b2932899cde41b97"},
      {"Key", "Plaintext", "bbf316e8d940af0ad3"},
      {"Wiki", "pedia", "1021bf0420"},
      {"Secret", "Attack at dawn", "45a01f645fc35b383552544b9bf5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LowerHex(Rc4Crypt(c.data, c.key)), c.hex) << c.key;
    EXPECT_EQ(Rc4Crypt(Rc4Crypt(c.data, c.key), c.key), c.data) << c.key;
  }
  // An empty key acts as one zero byte.
  EXPECT_EQ(Rc4Crypt("Geocache", ""), Rc4Crypt("Geocache", std::string(1, '\0')));
  EXPECT_EQ(Rc4Crypt("", "Key"), "");
}

TEST(ByteCipher, MethodsAndForms) {
  EXPECT_EQ(ByteCipherApply(0, "Plaintext", "Key"), Rc4Crypt("Plaintext", "Key"));
  EXPECT_EQ(ByteCipherApply(1, "ABCD", std::string("\x01\x02", 2)), "@@BF");  // the key repeats
  EXPECT_EQ(ByteCipherApply(1, "ABCD", ""), "ABCD");                         // empty XOR key: unchanged
  EXPECT_EQ(ByteCipherApply(-1, "ABCD", "Key"), "ABCD");                     // no method: passed through
  const int32_t bases[] = {2, 10, 16, 256, 26, 36, 10, 10};
  const int32_t forms[] = {0, 1, 2, 3, 4, 5, -1, 6};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ByteCipherBase(forms[i]), bases[i]) << forms[i];
  // The tool's own example: the quoted plain text with the key 'Key' in form "16".
  EXPECT_EQ(EncodeLiteralText(ByteCipherApply(0, DecodeLiteralText("'Plaintext'"), DecodeLiteralText("'Key'")),
                              ByteCipherBase(2)),
            "$BB $F3 $16 $E8 $D9 $40 $AF $0A $D3 ");
}

// Every form that reads back reads back the same after wrapping, at any
// width; quoted runs keep their blanks and quotes.
TEST(ByteCipher, WrappedLiteralTextReadsBackUnchanged) {
  std::mt19937 draw(6229);
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    const bool printable = round % 2 == 0;
    for (int i = draw() % 90; i > 0; --i) {
      // Runs of blanks and quotes are what a wrap is most likely to break.
      const int kind = draw() % 8;
      bytes += kind == 0 ? ' ' : kind == 1 ? '\'' : printable ? static_cast<char>(32 + draw() % 224)
                                                             : static_cast<char>(draw() % 256);
    }
    for (int32_t base : {2, 10, 16, 256}) {
      const std::string literal = EncodeLiteralText(bytes, base);
      for (int32_t width : {1, 3, 4, 7, 20, 33}) {
        const std::string wrapped = WrapLiteralText(literal, width);
        ASSERT_EQ(DecodeLiteralText(wrapped), bytes) << base << " " << width << " [" << wrapped << "]";
      }
    }
  }
}

TEST(ByteCipher, WrapBreaksLinesOutsideAndAcrossQuotes) {
  struct Case {
    const char* text;
    int32_t width;
    const char* wrapped;
  } cases[] = {
      {"$BB $F3 $16 $E8 ", 8, "$BB $F3\r\n$16 $E8 "},
      {"'A  B'", 20, "'A  B'"},                           // nothing collapses
      {"'ABCDEFGH'", 5, "'ABC'\r\n'DEF'\r\n'GH'"},         // a long run continues on the next line
      {"'AB''CD'", 4, "'AB'\r\n''''\r\n'CD'"},             // a doubled quote stays together
      {"#1 'open", 4, "#1\r\n'op'\r\n'en"},              // an unclosed run stays unclosed
      {"065 066\r\n067", 4, "065\r\n066\r\n067"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapLiteralText(c.text, c.width), c.wrapped) << c.text;
    EXPECT_EQ(DecodeLiteralText(WrapLiteralText(c.text, c.width)), DecodeLiteralText(c.text)) << c.text;
  }
}

}  // namespace
}  // namespace zelkor
