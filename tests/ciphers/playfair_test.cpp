// The Playfair engine: the widely published example and the splitting rules.
#include "ciphers/playfair.h"

#include <gtest/gtest.h>

#include <random>

namespace zelkor {
namespace {

TEST(Playfair, PublishedExample) {
  const std::string square = PlayfairBuildSquares("playfair example");
  EXPECT_EQ(square, "PLAYFIREXMBCDGHKNOQSTUVWZ");
  const std::string cipher = PlayfairEncrypt(square, "Hide the gold in the tree stump");
  EXPECT_EQ(cipher, "BM OD ZB XD NA BE KU DM UI XM MO UV IF ");
  EXPECT_EQ(PlayfairDecrypt(square, cipher), "HI DE TH EG OL DI NT HE TR EX ES TU MP ");
}

TEST(Playfair, SquaresFromKeywords) {
  EXPECT_EQ(PlayfairBuildSquares(""), "ABCDEFGHIKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(PlayfairBuildSquares("J\xE4ger 12"), "GERABCDFHIKLMNOPQSTUVWXYZ");
}

TEST(Playfair, PairsAreSplitAndPadded) {
  const std::string plain = PlayfairBuildSquares("");
  struct Case {
    const char* text;
    const char* pairs;  // what deciphering gives back
  } cases[] = {
      {"balloon", "BA LX LO ON "},
      {"odd", "OD DX "},         // an odd last letter gets X
      {"Jeep", "IE EP "},        // J is taken as I
      {"taxxi", "TA XQ XI "},    // a doubled X is split by Q
      {"xxxx", "XQ XQ XQ XX "},  // and never makes the text grow without end
      {"ax", "AX "},
      {"x", "XX "},  // a lone X pairs with X and stays
      {"123 !", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string cipher = PlayfairEncrypt(plain, c.text);
    EXPECT_EQ(PlayfairDecrypt(plain, cipher), c.pairs);
  }
  // Lower case enciphers like upper case; an odd cipher text drops its last letter.
  EXPECT_EQ(PlayfairEncrypt(plain, "Geocache"), PlayfairEncrypt(plain, "GEOCACHE"));
  EXPECT_EQ(PlayfairDecrypt(plain, PlayfairEncrypt(plain, "GEOCACHE") + "Q"), "GE OC AC HE ");
}

// The alphabetical square, its pairs at the edges: a row goes on from its
// last letter to its first, a column from its last to its first, and a
// rectangle swaps the columns.
//   A B C D E / F G H I K / L M N O P / Q R S T U / V W X Y Z
TEST(Playfair, PairsWrapAroundTheSquaresEdges) {
  const std::string square = PlayfairBuildSquares("");
  const struct {
    const char* plain;
    const char* cipher;
  } cases[] = {
      {"DE", "EA "}, {"VZ", "WV "},  // rows, the first and the last
      {"KZ", "PE "}, {"EZ", "KE "},  // the last column
      {"AV", "FA "},                 // the first column
      {"AZ", "EV "}, {"ZA", "VE "},  // the corners: a rectangle
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlayfairEncrypt(square, c.plain), c.cipher) << c.plain;
    EXPECT_EQ(PlayfairDecrypt(square, c.cipher), std::string(c.plain) + " ") << c.cipher;
  }
}

TEST(Playfair, LongRunsOfDoublesFinish) {
  const std::string square = PlayfairBuildSquares("KEY");
  const std::string cipher = PlayfairEncrypt(square, std::string(100000, 'x'));
  EXPECT_EQ(cipher.size(), 100000u * 3);
}

TEST(Playfair, DecipheringGivesThePairsBackForRandomTexts) {
  std::mt19937 random(119);
  for (int round = 0; round < 200; ++round) {
    std::string keyword, text;
    for (int i = random() % 10; i > 0; --i) keyword += static_cast<char>('A' + random() % 26);
    for (int i = random() % 30; i > 0; --i) text += static_cast<char>('A' + random() % 26);
    const std::string square = PlayfairBuildSquares(keyword);
    ASSERT_EQ(square.size(), 25u);
    // The pairs that come back depend on the text alone, not on the square.
    const std::string alphabetical = PlayfairBuildSquares("");
    const std::string pairs = PlayfairDecrypt(alphabetical, PlayfairEncrypt(alphabetical, text));
    ASSERT_EQ(PlayfairDecrypt(square, PlayfairEncrypt(square, text)), pairs) << keyword << " " << text;
  }
}

}  // namespace
}  // namespace zelkor
