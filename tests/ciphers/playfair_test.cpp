// The Playfair engine: the widely published example, the splitting and
// padding rules, and random texts and keys against a textbook Playfair
// written here from the cipher's definition.
#include "ciphers/playfair.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace zelkor {
namespace {

TEST(Playfair, PublishedExample) {
  const std::string square = PlayfairBuildSquares("playfair example");
  EXPECT_EQ(square, "PLAYFIREXMBCDGHKNOQSTUVWZ");
  const std::string cipher = PlayfairEncrypt(square, "Hide the gold in the tree stump");
  EXPECT_EQ(cipher, "BM OD ZB XD NA BE KU DM UI XM MO UV IF ");
  EXPECT_EQ(PlayfairDecrypt(square, cipher), "HI DE TH EG OL DI NT HE TR EX ES TU MP ");
}

// An odd last X is padded by Q, as a doubled X is split: the pair is
// enciphered like every other. Square GEOCACHE, worked out by hand:
//   G E O C A / H B D F I / K L M N P / Q R S T U / V W X Y Z
TEST(Playfair, AnOddLastXIsPaddedAndEnciphered) {
  const std::string square = PlayfairBuildSquares("GEOCACHE");
  EXPECT_EQ(square, "GEOCAHBDFIKLMNPQRSTUVWXYZ");
  const std::string cipher = PlayfairEncrypt(square, "MAGNETIC BOX");
  EXPECT_EQ(cipher, "PO CK CR FA DE VS ");
  EXPECT_EQ(PlayfairDecrypt(square, cipher), "MA GN ET IC BO XQ ");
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
      {"xxxx", "XQ XQ XQ XQ "},  // and never makes the text grow without end
      {"ax", "AX "},
      {"x", "XQ "},    // an odd last X gets Q, as a doubled X does
      {"box", "BO XQ "},
      {"xax", "XA XQ "},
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

// A cipher text no encipherment gives: a pair of one letter twice, named as
// typed with its number, or a lone last letter. Others are none.
TEST(Playfair, CipherTextsNoEncipheringGivesAreFound) {
  using K = TPlayfairCipherFault::TKind;
  const struct {
    const char* cipher;
    bool fault;
    K kind;
    const char* typed;
    size_t pair;
  } cases[] = {
      {"BM OD ZB", false, K::DoubledPair, "", 0},
      {"", false, K::DoubledPair, "", 0},
      {"12 ?!", false, K::DoubledPair, "", 0},
      {"XX", true, K::DoubledPair, "XX", 1},
      {"BM OD xX IF", true, K::DoubledPair, "xX", 3},
      {"bm iJ", true, K::DoubledPair, "iJ", 2},       // J is read as I
      {"BMD DZ", true, K::DoubledPair, "DD", 2},      // pairs are counted by letters, not blanks
      {"B-B", true, K::DoubledPair, "BB", 1},
      {"BD DZ", false, K::DoubledPair, "", 0},         // a letter twice across two pairs is sound
      {"BM OD z", true, K::LoneLastLetter, "z", 3},
      {"Q", true, K::LoneLastLetter, "Q", 1},
      {"AA B", true, K::DoubledPair, "AA", 1},         // the first fault is named
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cipher);
    const std::optional<TPlayfairCipherFault> fault = PlayfairCipherFault(c.cipher);
    ASSERT_EQ(fault.has_value(), c.fault);
    if (!fault) continue;
    EXPECT_EQ(fault->kind, c.kind);
    EXPECT_EQ(fault->typed, c.typed);
    EXPECT_EQ(fault->pair, c.pair);
  }
}

// Every encipherment, of any text with any key, is a cipher text with no fault.
TEST(Playfair, NoEnciphermentGivesAFaultyCipherText) {
  std::mt19937 random(4021);
  for (int round = 0; round < 3000; ++round) {
    std::string key, text;
    for (int i = random() % 12; i > 0; --i) key += static_cast<char>("AJXQZbjxq "[random() % 10]);
    for (int i = random() % 40; i > 0; --i) text += static_cast<char>("ABIJXQxjq .1"[random() % 12]);
    const std::string cipher = PlayfairEncrypt(PlayfairBuildSquares(key), text);
    ASSERT_FALSE(PlayfairCipherFault(cipher).has_value()) << "key " << key << ", text " << text << ": " << cipher;
  }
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


// ------------------------------------------------ a textbook Playfair

// The cipher as textbooks define it, kept apart from the engine: a 5 x 5
// grid of the key's letters then the rest of the alphabet, without J (the
// tool's help names this: a J of the key is left out, one of a text is
// read as I); the plain text cut into digraphs, a filler letter after a letter that
// would otherwise share its digraph with itself (a doubled letter, or the
// odd last one): X, and Q after an X; then per digraph: same row, each
// letter's right neighbour; same column, the one below; else each letter
// takes the column of the other.
class TTextbookPlayfair {
 public:
  explicit TTextbookPlayfair(const std::string& key) {
    std::string seen;
    for (const std::string& source : {key, std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ")}) {
      for (char c : source) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z' || c == 'J' || seen.find(c) != std::string::npos) continue;
        grid_[seen.size() / 5][seen.size() % 5] = c;
        seen += c;
      }
    }
  }

  std::string Square() const {
    std::string s;
    for (const auto& row : grid_) s.append(row, 5);
    return s;
  }

  // The digraphs of a plain text, fillers put in, as one string.
  static std::string Digraphs(const std::string& text) {
    std::string letters;
    for (char c : text) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c < 'A' || c > 'Z') continue;
      letters += c == 'J' ? 'I' : c;
    }
    std::string digraphs;
    size_t k = 0;
    while (k < letters.size()) {
      const char first = letters[k];
      digraphs += first;
      if (k + 1 < letters.size() && letters[k + 1] != first) {
        digraphs += letters[k + 1];
        k += 2;
      } else {
        digraphs += first == 'X' ? 'Q' : 'X';
        k += 1;
      }
    }
    return digraphs;
  }

  // Each digraph of `text` (letters only, even length) moved by `shift`
  // (1 enciphers, 4 deciphers) along rows and columns.
  std::string Apply(const std::string& text, int shift) const {
    std::string out;
    for (size_t k = 0; k + 1 < text.size(); k += 2) {
      int r1, c1, r2, c2;
      Find(text[k], r1, c1);
      Find(text[k + 1], r2, c2);
      if (r1 == r2) {
        out += grid_[r1][(c1 + shift) % 5];
        out += grid_[r2][(c2 + shift) % 5];
      } else if (c1 == c2) {
        out += grid_[(r1 + shift) % 5][c1];
        out += grid_[(r2 + shift) % 5][c2];
      } else {
        out += grid_[r1][c2];
        out += grid_[r2][c1];
      }
    }
    return out;
  }

 private:
  void Find(char letter, int& row, int& column) const {
    for (row = 0; row < 5; ++row) {
      for (column = 0; column < 5; ++column) {
        if (grid_[row][column] == letter) return;
      }
    }
    ADD_FAILURE() << "no " << letter << " in the grid";
    row = column = 0;
  }

  char grid_[5][5] = {};
};

// The engine's output without its blanks.
std::string Joined(const std::string& pairs) {
  std::string out;
  for (char c : pairs) {
    if (c != ' ') out += c;
  }
  return out;
}

TEST(Playfair, TheTextbookReferenceGivesThePublishedVector) {
  const TTextbookPlayfair textbook("PLAYFAIR EXAMPLE");
  EXPECT_EQ(textbook.Square(), "PLAYFIREXMBCDGHKNOQSTUVWZ");
  const std::string digraphs = TTextbookPlayfair::Digraphs("HIDE THE GOLD IN THE TREE STUMP");
  EXPECT_EQ(textbook.Apply(digraphs, 1), "BMODZBXDNABEKUDMUIXMMOUVIF");
  EXPECT_EQ(Joined(PlayfairEncrypt(PlayfairBuildSquares("PLAYFAIR EXAMPLE"), "HIDE THE GOLD IN THE TREE STUMP")),
            "BMODZBXDNABEKUDMUIXMMOUVIF");
}

// Texts from the whole domain: letters of both cases, I and J, doubled
// letters, runs of X, odd lengths, blanks, digits, punctuation, line breaks
// and 8-bit characters.
std::string RandomText(std::mt19937& random, size_t maxLength) {
  static const std::string kOthers = " 0123456789.,;:!?-'\"\r\n\t\xE4\xF6\xFC\xDF\xC4\xB0\xFF\x80";
  std::string text;
  for (size_t n = random() % (maxLength + 1); text.size() < n;) {
    switch (random() % 8) {
      case 0: text += static_cast<char>('a' + random() % 26); break;
      case 1: text += std::string(1 + random() % 4, "XxJjIiQq"[random() % 8]); break;  // runs, I and J
      case 2: text += kOthers[random() % kOthers.size()]; break;
      case 3: {  // a doubled letter
        const char c = static_cast<char>('A' + random() % 26);
        text += c;
        text += c;
        break;
      }
      default: text += static_cast<char>('A' + random() % 26); break;
    }
  }
  return text;
}

TEST(Playfair, EnciphersAsTheTextbookOnRandomTextsAndKeys) {
  std::mt19937 random(5119);
  for (int round = 0; round < 3000; ++round) {
    const std::string key = RandomText(random, 20);
    const std::string text = RandomText(random, 40);
    const TTextbookPlayfair textbook(key);
    const std::string square = PlayfairBuildSquares(key);
    ASSERT_EQ(square, textbook.Square()) << key;
    const std::string cipher = PlayfairEncrypt(square, text);
    const std::string digraphs = TTextbookPlayfair::Digraphs(text);
    ASSERT_EQ(Joined(cipher), textbook.Apply(digraphs, 1)) << "key " << key << ", text " << text;
    ASSERT_EQ(Joined(PlayfairDecrypt(square, cipher)), textbook.Apply(textbook.Apply(digraphs, 1), 4))
        << "key " << key << ", text " << text;
  }
}

// decode(encode(x)) is x's letters (J as I) with only fillers put in: a
// filler follows the first letter of a pair and stands where the same
// letter comes next, or at the end. And every pair is enciphered: no
// letter of the cipher text is the plain letter at its place.
TEST(Playfair, DecipheringGivesTheTextBackUpToItsFillers) {
  std::mt19937 random(99);
  for (int round = 0; round < 3000; ++round) {
    const std::string key = RandomText(random, 20);
    const std::string text = RandomText(random, 40);
    SCOPED_TRACE(testing::Message() << "key " << key << ", text " << text);
    const std::string square = PlayfairBuildSquares(key);
    const std::string cipher = Joined(PlayfairEncrypt(square, text));
    const std::string back = Joined(PlayfairDecrypt(square, PlayfairEncrypt(square, text)));
    ASSERT_EQ(back.size() % 2, 0u);
    ASSERT_EQ(cipher.size(), back.size());
    std::string letters;
    for (char c : text) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c >= 'A' && c <= 'Z') letters += c == 'J' ? 'I' : c;
    }
    size_t next = 0;  // the next letter of the text to find
    for (size_t k = 0; k < back.size(); ++k) {
      ASSERT_NE(cipher[k], back[k]) << "a letter left unenciphered at " << k;
      if (next < letters.size() && back[k] == letters[next]) {
        ++next;
        continue;
      }
      const bool second = k % 2 == 1;
      ASSERT_TRUE(second && back[k] == (back[k - 1] == 'X' ? 'Q' : 'X') &&
                  (k + 1 == back.size() || back[k + 1] == back[k - 1]))
          << "not a filler at " << k << ": " << back;
    }
    ASSERT_EQ(next, letters.size()) << back;
  }
}

}  // namespace
}  // namespace zelkor
