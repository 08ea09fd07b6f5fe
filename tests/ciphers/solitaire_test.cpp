// The card-deck cipher: the inventor's published vectors, passphrases with
// blanks, deck lists and what makes one invalid.
#include "ciphers/solitaire.h"

#include <gtest/gtest.h>

#include <numeric>

namespace zelkor {
namespace {

// Published with the cipher (plain text fifteen A unless given).
TEST(Solitaire, PublishedVectors) {
  struct Case {
    const char *key, *plain, *cipher;
  } cases[] = {
      {"", "AAAAAAAAAAAAAAA", "EXKYI ZSGEH UNTIQ "},
      {"F", "AAAAAAAAAAAAAAA", "XYIUQ BMHKK JBEGY "},
      {"FO", "AAAAAAAAAAAAAAA", "TUJYM BERLG XNDIW "},
      {"FOO", "AAAAAAAAAAAAAAA", "ITHZU JIWGR FARMW "},
      {"A", "AAAAAAAAAAAAAAA", "XODAL GSCUL IQNSC "},
      {"AA", "AAAAAAAAAAAAAAA", "OHGWM XXCAI MCIQP "},
      {"AAA", "AAAAAAAAAAAAAAA", "DCSQY HBQZN GDRUT "},
      {"B", "AAAAAAAAAAAAAAA", "XQEEM OITLZ VDSQS "},
      {"BC", "AAAAAAAAAAAAAAA", "QNGRK QIHCL GWSCE "},
      {"BCD", "AAAAAAAAAAAAAAA", "FMUBY BMAXH NQXCJ "},
      {"CRYPTONOMICON", "AAAAAAAAAAAAAAAAAAAAAAAAA", "SUGSR SXSWQ RMXOH IPBFP XARYQ "},
      {"CRYPTONOMICON", "SOLITAIRE", "KIRAK SFJAN "},
  };
  // Each row is checked against its fixed cipher text first, then deciphered again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(SolitaireEncryptText(c.key, c.plain), c.cipher);
    const std::string back = *SolitaireDecryptText(c.key, c.cipher);
    std::string padded = c.plain;
    while (padded.size() % 5) padded += 'X';
    // Deciphered text comes back in groups of five, so the expected value gets the same grouping
    // from a round trip under the null key. SOLITAIRE is padded to SOLITAIREX and compared as
    // "SOLIT AIREX ".
    EXPECT_EQ(back, *SolitaireDecryptText("", *SolitaireEncryptText("", padded)));
  }
  // Literal results, because the loop above compares one deciphering only with another.
  EXPECT_EQ(SolitaireDecryptText("", "EXKYI ZSGEH"), "AAAAA AAAAA ");
  EXPECT_EQ(SolitaireDecryptText("CRYPTONOMICON", "KIRAK SFJAN"), "SOLIT AIREX ");
}

TEST(Solitaire, KeystreamOfTheNullKey) {
  TSolitaireDeck deck;
  std::vector<int> values;
  for (int i = 0; i < 15; ++i) values.push_back(deck.NextValue());
  // These values explain the first vector above: A counts as 1, so 1 + 4 = 5 gives E, and 1 + 49 =
  // 50, less 26, is 24 and gives X.
  EXPECT_EQ(values, (std::vector<int>{4, 49, 10, 24, 8, 51, 44, 6, 4, 33, 20, 39, 19, 34, 42}));
}

TEST(Solitaire, TextsArePaddedFilteredAndNotCut) {
  EXPECT_EQ(SolitaireEncryptText("KEY", "abcdefg"), SolitaireEncryptText("KEY", "ABCDEFGXXX"));
  // The umlaut is dropped, not replaced by a plain letter, just like digits, blanks and
  // punctuation.
  EXPECT_EQ(SolitaireEncryptText("KEY", "Geo-Cache 12, \xC4pfel!"), SolitaireEncryptText("KEY", "GEOCACHEPFEL"));
  // A text without letters is valid and gives an empty string; std::nullopt is kept for a refused
  // key.
  EXPECT_EQ(SolitaireEncryptText("KEY", "123 !"), "");
  // Deciphering leaves a short last group as it is.
  EXPECT_EQ(SolitaireDecryptText("KEY", "ABCDEFG")->size(), 8u);
  // Long texts are enciphered whole, and their start as a short text would be.
  std::string text(1000, 'Q');
  const std::string cipher = *SolitaireEncryptText("LONG KEY", text);
  // 1000 letters make 200 groups, each of five letters and a blank.
  EXPECT_EQ(cipher.size(), 1200u);
  // 255 is a multiple of five, so the short text gets no padding. The comparison covers the first
  // 255 output characters, which are 42 whole groups and three letters more.
  EXPECT_EQ(cipher.substr(0, 255), SolitaireEncryptText("LONG KEY", text.substr(0, 255))->substr(0, 255));
  EXPECT_EQ(*SolitaireDecryptText("LONG KEY", cipher), *SolitaireDecryptText("", *SolitaireEncryptText("", text)));
}

TEST(Solitaire, PassphrasesCountBlanksAndSkipTheRest) {
  EXPECT_NE(SolitaireEncryptText("FOO BAR", "AAAAA"), SolitaireEncryptText("FOOBAR", "AAAAA"));
  // The blank before 12 still counts, so the passphrase equals "FOOBAR " with its trailing blank,
  // not "FOOBAR".
  EXPECT_EQ(SolitaireEncryptText("foo.b-ar 12", "AAAAA"), SolitaireEncryptText("FOOBAR ", "AAAAA"));
  // Long passphrases: every character takes part.
  const std::string a(300, 'A'), b = std::string(299, 'A') + "B";
  // The two passphrases differ only in their 300th character, so a length limit would make the
  // results equal.
  EXPECT_NE(SolitaireEncryptText(a, "AAAAA"), SolitaireEncryptText(b, "AAAAA"));
}

TEST(Solitaire, DeckLists) {
  TSolitaireDeck deck;
  // A comma makes the key a deck list, first card on top. Two names suffice here: they change
  // places and card 3 stays third.
  ASSERT_TRUE(deck.Key("K3,K2"));
  EXPECT_EQ(deck.Cards()[0], 2);
  EXPECT_EQ(deck.Cards()[1], 1);
  EXPECT_EQ(deck.Cards()[2], 3);
  // Case, blanks and line breaks around the names do not matter, and keying again starts from a
  // fresh order.
  EXPECT_TRUE(deck.Key(" k3 ,\r\n k2"));
  EXPECT_EQ(deck.Cards()[0], 2);
  // The whole deck bottom-up.
  std::string list;
  for (int v = 54; v >= 1; --v) list += SolitaireCardName(v) + (v > 1 ? "," : "");
  ASSERT_TRUE(deck.Key(list));
  EXPECT_EQ(deck.Cards()[0], 54);
  EXPECT_EQ(deck.Cards()[53], 1);
  EXPECT_EQ(SolitaireCardName(1), "K2");
  EXPECT_EQ(SolitaireCardName(13), "KA");
  EXPECT_EQ(SolitaireCardName(14), "C2");
  // Each suit takes 13 values from its 2 up to its ace, so H starts at 27 and H10 is 27 + 8 = 35.
  EXPECT_EQ(SolitaireCardName(35), "H10");
  EXPECT_EQ(SolitaireCardName(37), "HD");
  EXPECT_EQ(SolitaireCardName(52), "PA");
  EXPECT_EQ(SolitaireCardName(53), "J1");
  EXPECT_EQ(SolitaireCardName(54), "J2");
  for (int v : {0, -1, 55, 255}) EXPECT_EQ(SolitaireCardName(v), "") << v;
  // The initial order written out is the null key.
  std::string initial;
  for (int v = 1; v <= 54; ++v) initial += SolitaireCardName(v) + (v < 54 ? "," : "");
  EXPECT_EQ(SolitaireEncryptText(initial, "AAAAA"), SolitaireEncryptText("", "AAAAA"));
}

TEST(Solitaire, MalformedDeckListsAreRefused) {
  std::string withoutJoker;
  // The list ends up with 54 entries, the right number, so a check of the length alone would
  // accept it.
  for (int v = 1; v <= 53; ++v) withoutJoker += SolitaireCardName(v) + ",";
  withoutJoker += "J1";  // J2 missing, J1 twice
  // In order: an unknown name, an empty entry at the end and at the front, a duplicate, a gap (K5
  // without K3 and K4), a joker that does not exist and a rank that does not exist.
  for (const char* key : {"K3,XX", "K3,", ",K3", "K3,K3", "K5,K2", "K3,K2,J3", "P11,K2"}) {
    SCOPED_TRACE(key);
    TSolitaireDeck deck;
    EXPECT_FALSE(deck.Key(key));
    // Both text functions must report the refusal and not fall back to reading the list as a
    // passphrase.
    EXPECT_EQ(SolitaireEncryptText(key, "AAAAA"), std::nullopt);
    EXPECT_EQ(SolitaireDecryptText(key, "AAAAA"), std::nullopt);
  }
  EXPECT_EQ(SolitaireEncryptText(withoutJoker, "AAAAA"), std::nullopt);
}

}  // namespace
}  // namespace zelkor
