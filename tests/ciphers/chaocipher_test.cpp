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

// Alphabets that cannot encipher: the tool refuses them instead of giving the
// text back unchanged (an empty alphabet) or a cipher that does not decipher
// (alphabets of different lengths: "DC" against "ABCD" leaves C as it is, and
// deciphering then reads that C as B).
TEST(Chaocipher, AlphabetPairsThatCannotEncipherAreNamed) {
  struct Case {
    const char* plainAlphabet;
    const char* cipherAlphabet;
    TChaoFault fault;
    int alphabet;
  } cases[] = {
      {"KDRMWQZAFXJTOYHBLUVGCNSEIP", "GSYEPVLCZKUAHRIWDMTOBXJNQF", TChaoFault::kNone, 0},
      {"ABC", "xyz", TChaoFault::kNone, 0},
      {"", "GSYEPVLCZKUAHRIWDMTOBXJNQF", TChaoFault::kEmpty, 0},
      {"KDRMWQZAFXJTOYHBLUVGCNSEIP", "", TChaoFault::kEmpty, 1},
      {"", "", TChaoFault::kEmpty, 0},
      {"AAB", "XYZ", TChaoFault::kRepeated, 0},
      {"ABC", "XYY", TChaoFault::kRepeated, 1},
      {"ABCD", "DC", TChaoFault::kLengthsDiffer, 1},
      {"AB", "ZYXWVUTSRQPONMLKJIHGFEDCBA", TChaoFault::kLengthsDiffer, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.plainAlphabet) + " / " + c.cipherAlphabet);
    const TChaoCheck check = ChaoCheckAlphabets(c.plainAlphabet, c.cipherAlphabet);
    EXPECT_EQ(check.fault, c.fault);
    if (c.fault != TChaoFault::kNone) EXPECT_EQ(check.alphabet, c.alphabet);
  }
  // Why lengths must agree: the lone C passes, and comes back as B.
  EXPECT_EQ(ChaoEncrypt("ABCD", "DC", "C"), "C");
  EXPECT_EQ(ChaoDecrypt("ABCD", "DC", "C"), "B");
}

}  // namespace
}  // namespace zelkor
