// The Chaocipher engine: the published example, the tool's defaults, and the
// characters and alphabets it must leave alone.
#include "ciphers/chaocipher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "framework/random_service.h"

namespace zelkor {
namespace {

TEST(Chaocipher, PublishedExampleAndToolDefaults) {
  struct Case {
    const char* plainAlphabet;
    const char* cipherAlphabet;
    const char* plain;
    const char* cipher;
  } cases[] = {
      // The published description: right (plain) and left (cipher) alphabets.
      {"PTLNBQDEOYSFAVZKGJRIHWXUMC", "HXUCZVAMDSLKPEFJRIGTWOBNYQ", "WELLDONEISBETTERTHANWELLSAID",
       "OAHQHCNYNXTSZJRRHJBYHQKSOUJY"},
      // The tool's first-use fields.
      {"KDRMWQZAFXJTOYHBLUVGCNSEIP", "GSYEPVLCZKUAHRIWDMTOBXJNQF", "WISSENSCHAFT", "PNBOOMMIBAOJ"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChaoEncrypt(c.plainAlphabet, c.cipherAlphabet, c.plain), c.cipher);
    EXPECT_EQ(ChaoDecrypt(c.plainAlphabet, c.cipherAlphabet, c.cipher), c.plain);
  }
}

TEST(Chaocipher, OtherCharactersPassWithoutMovingTheAlphabets) {
  const char* p = "PTLNBQDEOYSFAVZKGJRIHWXUMC";
  const char* c = "HXUCZVAMDSLKPEFJRIGTWOBNYQ";
  const std::string cipher = ChaoEncrypt(p, c, "well done, is\r\nBETTER 2");
  EXPECT_EQ(cipher, "well done, is\r\nZVQYJE 2");
  EXPECT_EQ(ChaoDecrypt(p, c, cipher), "well done, is\r\nBETTER 2");
  EXPECT_EQ(ChaoEncrypt(p, c, ""), "");
  EXPECT_EQ(ChaoEncrypt("", c, "ABC"), "ABC");
}

TEST(Chaocipher, AlphabetsOfDifferentLengthsNeverReadPastTheirEnds) {
  struct Case {
    const char* plainAlphabet;
    const char* cipherAlphabet;
  } cases[] = {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "QWE"}, {"AB", "ZYXWVUTSRQPONMLKJIHGFEDCBA"}, {"A", "B"}, {"ABC", ""}};
  for (const Case& c : cases) {
    const std::string text = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG";
    const std::string cipher = ChaoEncrypt(c.plainAlphabet, c.cipherAlphabet, text);
    EXPECT_EQ(cipher.size(), text.size());
    EXPECT_EQ(ChaoDecrypt(c.plainAlphabet, c.cipherAlphabet, text).size(), text.size());
  }
}

TEST(Chaocipher, RandomAlphabetsArePermutationsAndRoundTrip) {
  TSeededRandom random(114);
  std::mt19937 texts(114);
  for (int round = 0; round < 100; ++round) {
    const std::string p = ChaoRandomAlphabet(random);
    const std::string c = ChaoRandomAlphabet(random);
    std::string sorted = p;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    std::string text;
    for (int i = texts() % 40; i > 0; --i) text += static_cast<char>(32 + texts() % 95);
    ASSERT_EQ(ChaoDecrypt(p, c, ChaoEncrypt(p, c, text)), text) << p << " " << c << " " << text;
  }
}

// A letter twice in an alphabet has two places: encipherment finds the first,
// and decipherment no longer gives the text back ("AAB" garbles).
TEST(Chaocipher, AnAlphabetWithARepeatedCharacterIsInvalid) {
  EXPECT_TRUE(ChaoAlphabetIsValid("KDRMWQZAFXJTOYHBLUVGCNSEIP"));
  EXPECT_TRUE(ChaoAlphabetIsValid(""));
  EXPECT_TRUE(ChaoAlphabetIsValid("aA\xe4\xc4"));  // case and accents make other characters
  EXPECT_FALSE(ChaoAlphabetIsValid("AAB"));
  EXPECT_FALSE(ChaoAlphabetIsValid("ABCDEFGHIJKLMNOPQRSTUVWXYZA"));
  EXPECT_FALSE(ChaoAlphabetIsValid("\xe4\xe4"));
}

}  // namespace
}  // namespace zelkor
