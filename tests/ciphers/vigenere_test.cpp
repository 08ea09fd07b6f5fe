// The Vigenere engine: the textbook vectors, the three alphabets, the two
// options, the empty key, and the key finder.
#include "ciphers/vigenere.h"

#include <gtest/gtest.h>

#include <random>

#include "ciphers/cipher_text.h"

namespace zelkor {
namespace {

TVigenereOptions Options(int32_t mode, bool advance = false, bool autokey = false) {
  return TVigenereOptions{advance, autokey, mode};
}

TEST(Vigenere, VectorsInBothDirections) {
  struct Case {
    const char* plain;
    const char* key;
    TVigenereOptions options;
    const char* cipher;
  } cases[] = {
      // Published textbook examples.
      {"ATTACKATDAWN", "LEMON", Options(0), "LXFOPVEFRNHR"},
      {"ATTACKATDAWN", "QUEENLY", Options(0, false, true), "QNXEPVYTWTWP"},
      // Others stay and use no key letter; with the option each uses one.
      {"Geo Cache,\r\nfound it", "Key", Options(0), "QIM MEARI,\r\nDYYLN MR"},
      {"Geo Cache,\r\nfound it", "Key", Options(0, true), "QIM GYMLC,\r\nJMERB MR"},
      // Case kept among the 95 printable characters; a digit key shifts by 26 to 35.
      {"Geo Cache 2024!", "Key9", Options(1), "Qi(CMe{,o$JS<89"},
      {"Geo Cache 2024!", "Key9", Options(2), "QIC BKG5D C4Q3!"},
      {"Geo Cache 2024!", "k y!", Options(1, false, true), "Qd(~Ieqgg 4763="},
      // A key character that is no letter or digit shifts by -1, wrapping below the blank.
      {"Tilde ~ and blank", "a!", Options(1), "Thlce~~~amd~bkamk"},
      // Z moves one place back; digits follow Z in A-Z0-9.
      {"ABC", "Z", Options(0), "ZAB"},
      {"Z9", "B", Options(2), "0A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(VigenereEncrypt(c.plain, c.key, c.options), c.cipher);
    const std::string expected = c.options.autokey ? VigenereFilterText(c.options.mode, c.plain)
                                 : c.options.mode == 1 ? std::string(c.plain)
                                                       : AsciiUpperCase(c.plain);
    EXPECT_EQ(VigenereDecrypt(c.cipher, c.key, c.options), expected);
  }
}

TEST(Vigenere, KeysWithoutAlphabetCharactersActAsA) {
  for (const char* key : {"", "1234", "\xE4\xF6"}) {
    EXPECT_EQ(VigenereEncrypt("Plain text", key, Options(0)), "PLAIN TEXT") << key;
    EXPECT_EQ(VigenereEncrypt("Plain text", key, Options(0, false, true)), "PALIVGXBQ") << key;
    EXPECT_EQ(VigenereDecrypt("PALIVGXBQ", key, Options(0, false, true)), "PLAINTEXT") << key;
  }
}

TEST(Vigenere, ModesOutsideTheThreeGiveNothing) {
  EXPECT_EQ(VigenereEncrypt("ABC", "KEY", Options(-1)), "");
  EXPECT_EQ(VigenereDecrypt("ABC", "KEY", Options(3)), "");
}

TEST(Vigenere, RoundTripsOverRandomTextsKeysAndOptions) {
  std::mt19937 random(109);
  for (int round = 0; round < 600; ++round) {
    std::string text, key;
    for (int i = random() % 50; i > 0; --i) text += static_cast<char>(1 + random() % 255);
    for (int i = random() % 8; i > 0; --i) key += static_cast<char>(1 + random() % 255);
    const TVigenereOptions options = Options(random() % 3, random() % 2, random() % 2);
    std::string expected = options.autokey ? VigenereFilterText(options.mode, text) : text;
    if (options.mode != 1) expected = AsciiUpperCase(expected);
    ASSERT_EQ(VigenereDecrypt(VigenereEncrypt(text, key, options), key, options), expected)
        << "mode " << options.mode << " advance " << options.advanceOnOther << " autokey " << options.autokey;
  }
}

TEST(Vigenere, KeyFinder) {
  struct Case {
    const char* first;
    const char* second;
    int32_t result;
    const char* key;
  } cases[] = {
      {"LXFOPVEFRNHR", "attackatdawn", 0, "LEMONLEMONLE"},
      {"QIM, MEARI", "GEO, CACHE", 0, "KEY__KEYKE"},
      {"ABC", "AB", 1, ""},
      {"", "", 1, ""},
      {"AB,C", "AB;C", 2, "AA"},
      {"A1", "AB", 2, "A"},
      {"Za", "aZ", 0, "ZB"},       // the first and last letters, either case
      {"@[`{", "@[`{", 0, "____"},  // their neighbours are no letters
      {"@", "A", 2, ""},
  };
  for (const Case& c : cases) {
    std::string key = "old";
    EXPECT_EQ(VigenereFindKey(c.first, c.second, key), c.result) << c.first;
    EXPECT_EQ(key, c.key) << c.first;
  }
}

}  // namespace
}  // namespace zelkor
