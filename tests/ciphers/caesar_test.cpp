// The Caesar family engine: published examples, the shift convention, the
// keyword fillings and the frequency guess.
#include "ciphers/caesar.h"

#include <gtest/gtest.h>

#include <random>

#include "ciphers/cipher_text.h"
#include "tests/ciphers/test_alphabets.h"

namespace zelkor {
namespace {

using test::kAZ;
const std::string kPrintable = CharacterRange(33, 126);

TEST(Caesar, PublishedExamplesAndTheShiftConvention) {
  struct Case {
    std::string alphabet;
    int32_t shift;
    std::string plain, cipher;
  } cases[] = {
      // A positive shift moves letters back; the text is upper-cased first.
      {kAZ, 3, "Hallo Welt!", "EXIIL TBIQ!"},
      {kAZ, -3, "ABC xyz", "DEF ABC"},
      {kAZ, 13, "Hello", "URYYB"},
      // ROT47 over "!" to "~": case is kept, as the alphabet holds small letters.
      {kPrintable, 47, "Hello, World!", "w6==@[ (@C=5P"},
      {std::string(kAlphabetAZ09), -3, "XYZ 789", "012 ABC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    const TCaesarKey key = CaesarSetup(c.alphabet, c.shift, "", 0);
    EXPECT_EQ(CaesarEncrypt(key, c.plain), c.cipher);
  }
  // Deciphering turns characters outside the alphabet into blanks.
  EXPECT_EQ(CaesarDecrypt(CaesarSetup(kAZ, 3, "", 0), "EXIIL TBIQ!"), "HALLO WELT ");
}

TEST(Caesar, ShiftsAreTakenModuloTheAlphabet) {
  const std::string three = CaesarSetup(kAZ, 3, "", 0).cipherAlphabet;
  EXPECT_EQ(three, "XYZABCDEFGHIJKLMNOPQRSTUVW");
  for (int32_t shift : {29, -23, 3 + 26 * 82595524, 3 - 26 * 82595524}) {
    EXPECT_EQ(CaesarSetup(kAZ, shift, "", 0).cipherAlphabet, three) << shift;
  }
  for (int32_t shift : {26, 0, INT32_MIN + 24 /* a multiple of 26 */}) {
    EXPECT_EQ(CaesarSetup(kAZ, shift, "", 0).cipherAlphabet, kAZ) << shift;
  }
  EXPECT_EQ(CaesarSetup(kAZ, INT32_MAX, "", 0).cipherAlphabet, CaesarPlainShift(kAZ, INT32_MAX % 26));
}

TEST(Caesar, KeywordFillings) {
  struct Case {
    int32_t mode;
    int32_t shift;
    const char* key;
    const char* cipher;
  } cases[] = {
      {1, 0, "Geocache", "GEOCAHBDFIJKLMNPQRSTUVWXYZ"},  // repeats once, upper-cased
      {2, 0, "GEOCACHE", "GEOCAHZYXWVUTSRQPNMLKJIFDB"},
      {3, 0, "GEOCACHE", "GEOCAHIJKLMNPQRSTUVWXYZBDF"},
      {1, 0, "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {1, 0, "12 !", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},  // nothing of the alphabet in the key
      {2, 0, "", "ZYXWVUTSRQPONMLKJIHGFEDCBA"},
      {3, 0, "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {4, 2, "GEOCACHE", "YZGEOCAHBDFIJKLMNPQRSTUVWX"},
      {6, 1, "GEOCACHE", "FGEOCAHIJKLMNPQRSTUVWXYZBD"},
      // A rotation outside 0 .. 25 is none.
      {5, 26, "GEOCACHE", "GEOCAHZYXWVUTSRQPNMLKJIFDB"},
      {5, -1, "GEOCACHE", "GEOCAHZYXWVUTSRQPNMLKJIFDB"},
      // The largest rotation, and mode 3, the last one without a rotation.
      {5, 25, "GEOCACHE", "EOCAHZYXWVUTSRQPNMLKJIFDBG"},
      {4, 25, "", "BCDEFGHIJKLMNOPQRSTUVWXYZA"},
      {3, 2, "GEOCACHE", "GEOCAHIJKLMNPQRSTUVWXYZBDF"},
      // A key letter near the end: only mode 3 goes on after it, round to A.
      {1, 0, "Y", "YABCDEFGHIJKLMNOPQRSTUVWXZ"},
      {2, 0, "Y", "YZXWVUTSRQPONMLKJIHGFEDCBA"},
      {3, 0, "Y", "YZABCDEFGHIJKLMNOPQRSTUVWX"},
      {3, 0, "XZ", "XZABCDEFGHIJKLMNOPQRSTUVWY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const TCaesarKey key = CaesarSetup(kAZ, c.shift, c.key, c.mode);
    EXPECT_EQ(key.cipherAlphabet, c.cipher) << c.key;
  }
}

TEST(Caesar, WholeCipherAlphabetAsKey) {
  // Mode 7: a short key leaves "-" for unknown places, in both directions.
  const TCaesarKey partial = CaesarSetup(kAZ, 0, "QWE", 7);
  EXPECT_EQ(partial.cipherAlphabet, "QWE-----------------------");
  EXPECT_EQ(CaesarEncrypt(partial, "abcd"), "QWE-");
  EXPECT_EQ(CaesarDecrypt(partial, "QWEA"), "ABC-");
  // The key is not upper-cased: small cipher letters decipher to "-".
  EXPECT_EQ(CaesarEncrypt(CaesarSetup(kAZ, 0, "qwe", 7), "ab"), "qw");
  EXPECT_EQ(CaesarDecrypt(CaesarSetup(kAZ, 0, "qwe", 7), "qw"), "--");
  // A key longer than the alphabet: a letter found only past its end is unknown.
  EXPECT_EQ(CaesarDecrypt(CaesarSetup("ABC", 0, "BCDA", 7), "ABCD"), "-AB ");
  // Mode 8 with the reversed alphabet is its own inverse.
  const TCaesarKey reversed = CaesarSetup(kAZ, 0, "ZYXWVUTSRQPONMLKJIHGFEDCBA", 8);
  EXPECT_EQ(CaesarEncrypt(reversed, "GEOCACHE"), "TVLXZXSV");
  EXPECT_EQ(CaesarEncrypt(reversed, "TVLXZXSV"), "GEOCACHE");
}

TEST(Caesar, EveryPermutingModeDeciphersWhatItEnciphers) {
  std::mt19937 random(105);
  const std::string alphabets[] = {kAZ, std::string(kAlphabetAZ09), kPrintable, "QRST0#"};
  for (const std::string& alphabet : alphabets) {
    for (int round = 0; round < 60; ++round) {
      std::string key, text;
      for (int i = random() % 12; i > 0; --i) key += static_cast<char>(33 + random() % 94);
      for (int i = random() % 40; i > 0; --i) text += alphabet[random() % alphabet.size()];
      const int32_t mode = static_cast<int32_t>(random() % 7);
      const int32_t shift = static_cast<int32_t>(random()) % 1000;
      const TCaesarKey k = CaesarSetup(alphabet, shift, key, mode);
      const std::string plain = k.upperCaseOnly ? AsciiUpperCase(text) : text;
      ASSERT_EQ(CaesarDecrypt(k, CaesarEncrypt(k, text)), plain) << alphabet << " mode " << mode << " key " << key;
    }
  }
}

TEST(Caesar, FrequencyGuess) {
  // Four E, three N, two I, two U, one R: U beats I on the tie (later letter),
  // Z, Y, X fill the picks that no letter of the text makes.
  EXPECT_EQ(CaesarGuessKey(kAZ, "eeee nnn ii uu r"), "---XE---U----N---RZYI-----");
  EXPECT_EQ(CaesarGuessKey(kAZ, ""), "---SZ---X----Y---VUTW-----");
  // Alphabets too short for the eight places or picks: no write past the end.
  EXPECT_EQ(CaesarGuessKey("ABCDEFGHIJ", "AAAB"), "---EA---J-");
  EXPECT_EQ(CaesarGuessKey("ABCDE", "E"), "----E");
  EXPECT_EQ(CaesarGuessKey("", "text"), "");
}

}  // namespace
}  // namespace zelkor
