// The ADFGX and ADFGVX engines: the published ADFGVX example, keyword and
// random squares, round trips, the candidate keys and the crib search.
#include "ciphers/adfgx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "framework/random_service.h"
#include "framework/text_utils.h"

namespace zelkor {
namespace {

constexpr char kPublishedSquare[] = "NA1C3H8TB2OME5WRPD4F6G7I9J0KLQSUVXYZ";

TEST(Adfgx, PublishedAdfgvxExample) {
  std::string square = kPublishedSquare;
  const TAdfgxSetting s = AdfgxSetup(1, "", true, square, "privacy");
  EXPECT_EQ(square, kPublishedSquare);
  EXPECT_EQ(AdfgxEncrypt(s, "ATTACK AT 1200AM"), "DGDDD AGDDG AFADD FDADV DVFAA DVX");
  EXPECT_EQ(AdfgxDecrypt(s, "dgddd agddg afadd fdadv\r\ndvfaa dvx"), "ATTACKAT1200AM");
  // The rank pattern of the key enciphers the same.
  std::string again = kPublishedSquare;
  EXPECT_EQ(AdfgxEncrypt(AdfgxSetup(1, "", true, again, "DECFABG"), "ATTACK AT 1200AM"),
            "DGDDD AGDDG AFADD FDADV DVFAA DVX");
}

TEST(Adfgx, SquaresFromKeywords) {
  std::string square;
  AdfgxSetup(0, "", false, square, "");
  EXPECT_EQ(square, "ZYXWV\r\nUTSRQ\r\nPONML\r\nKIHGF\r\nEDCBA");
  AdfgxSetup(1, "", false, square, "");
  EXPECT_EQ(square, "987654\r\n3210ZY\r\nXWVUTS\r\nRQPONM\r\nLKJIHG\r\nFEDCBA");
  // Letters once each, blanks and line breaks ignored, lower case as upper;
  // J and digits have no cell in the 5 x 5 square.
  AdfgxSetup(0, "geo cache\r\nj1", false, square, "");
  EXPECT_EQ(square, "GEOCA\r\nHZYXW\r\nVUTSR\r\nQPNML\r\nKIFDB");
  AdfgxSetup(1, "Geheim 2024", false, square, "");
  EXPECT_EQ(square.substr(0, 14), "GEHIM2\r\n049876");
  // Example squares hold every character of their alphabet once.
  for (int mode : {0, 1}) {
    std::string cells = RemoveLineBreaks(AdfgxSampleSquare(mode));
    std::sort(cells.begin(), cells.end());
    std::string alphabet(AdfgxAlphabet(mode));
    std::sort(alphabet.begin(), alphabet.end());
    EXPECT_EQ(cells, alphabet);
  }
}

TEST(Adfgx, FiveByFiveFoldsJAndDropsWhatHasNoCell) {
  std::string square;
  const TAdfgxSetting s = AdfgxSetup(0, "KEYWORD", false, square, "ZEBRA");
  EXPECT_EQ(AdfgxDecrypt(s, AdfgxEncrypt(s, "Jäger 1, Juni!")), "IGERIUNI");
  const TAdfgxSetting s6 = AdfgxSetup(1, "KEYWORD", false, square, "ZEBRA");
  EXPECT_EQ(AdfgxDecrypt(s6, AdfgxEncrypt(s6, "Jäger 1, Juni!")), "JGER1JUNI");
  EXPECT_EQ(AdfgxEncrypt(s6, "ÄÖÜ!?"), "");
  EXPECT_EQ(AdfgxDecrypt(s6, ""), "");
  // A cipher text with characters that are no labels ("V" in 5 x 5) shows ".".
  const TAdfgxSetting plain5 = AdfgxSetup(0, "", false, square, "");
  EXPECT_EQ(AdfgxDecrypt(plain5, "AAVAAD"), "Z.Y");
}

TEST(Adfgx, ColumnOrderAndShortColumns) {
  std::string square;
  // Letters already in order: the columns from left to right.
  const TAdfgxSetting straight = AdfgxSetup(1, "", false, square, "ABCD");
  const TAdfgxSetting none = AdfgxSetup(1, "", false, square, "");
  const std::string pairs = RemoveSpaces(AdfgxEncrypt(none, "GEOCACHE"));
  std::string columns;
  for (size_t c = 0; c < 4; ++c)
    for (size_t j = c; j < pairs.size(); j += 4) columns += pairs[j];
  EXPECT_EQ(AdfgxEncrypt(straight, "GEOCACHE"), GroupByFive(columns));
  // Equal letters rank from left to right: "BAA" reads columns 2, 3, 1.
  const TAdfgxSetting repeated = AdfgxSetup(1, "", false, square, "BAA");
  const TAdfgxSetting pattern = AdfgxSetup(1, "", false, square, "CAB");
  EXPECT_EQ(AdfgxEncrypt(repeated, "GEOCACHE"), AdfgxEncrypt(pattern, "GEOCACHE"));
  // Round trips for every length of text against a key of seven.
  std::mt19937 random(5101);
  for (int mode : {0, 1}) {
    for (int length = 0; length < 40; ++length) {
      std::string text;
      for (int i = 0; i < length; ++i) text += AdfgxAlphabet(mode)[random() % AdfgxAlphabet(mode).size()];
      std::string sq = AdfgxSampleSquare(mode);
      const TAdfgxSetting s = AdfgxSetup(mode, "", true, sq, "GEHEIMX");
      EXPECT_EQ(AdfgxDecrypt(s, AdfgxEncrypt(s, text)), text) << mode << " " << text;
    }
  }
}

TEST(Adfgx, RoundTripsWithKeywordsAndRandomSquares) {
  auto previous = SetRandomService(std::make_unique<TSeededRandom>(5102));
  std::mt19937 random(5102);
  for (int round = 0; round < 100; ++round) {
    const int mode = round % 2;
    std::string key, keyword, text;
    for (int i = 1 + random() % 12; i > 0; --i) key += static_cast<char>('A' + random() % 26);
    for (int i = random() % 12; i > 0; --i) keyword += static_cast<char>('A' + random() % 26);
    for (int i = random() % 80; i > 0; --i) text += AdfgxAlphabet(mode)[random() % AdfgxAlphabet(mode).size()];
    std::string square = round % 4 < 2 ? AdfgxRandomSquare(mode) : "";
    const TAdfgxSetting s = AdfgxSetup(mode, keyword, !square.empty(), square, key);
    std::string cells = RemoveLineBreaks(square);
    EXPECT_EQ(std::set<char>(cells.begin(), cells.end()).size(), AdfgxAlphabet(mode).size());
    EXPECT_EQ(AdfgxDecrypt(s, AdfgxEncrypt(s, text)), text) << key << " " << keyword;
  }
  SetRandomService(std::move(previous));
}

TEST(Adfgx, GivenSquaresShorterThanTheirSize) {
  std::string square = "ABC";
  const TAdfgxSetting s = AdfgxSetup(0, "", true, square, "");
  EXPECT_EQ(square, "ABC");
  EXPECT_EQ(AdfgxEncrypt(s, "CAT"), "AFAA. .");  // T has no cell
  EXPECT_EQ(AdfgxDecrypt(s, "AFAAADGG"), "CAB.");  // cell (3, 3) is empty
}

TEST(Adfgx, CandidateKeys) {
  std::vector<std::string> keys;
  std::string key;
  for (int cont = 0;; ++cont) {
    key = AdfgxNextKey(3, cont, key);
    if (key.empty()) break;
    keys.push_back(key);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"ABC", "ACB", "BAC", "BCA", "CAB", "CBA"}));
  // Repeated characters come to an end too.
  std::string twice = "AA";
  PermutationNext(twice);
  EXPECT_EQ(twice, "");
}

TEST(Adfgx, TrialFitsTheCribIntoAnEmptySquare) {
  std::string square = kPublishedSquare;
  const TAdfgxSetting s = AdfgxSetup(1, "", true, square, "PRIVACY");
  const std::string pairs = AdfgxUntranspose(s, "DGDDDAGDDGAFADDFDADVDVFAADVX");
  bool ok = false;
  AdfgxTrialDecrypt(s, pairs, "ATTACK", ok);
  EXPECT_TRUE(ok);
  // The cells the crib fixed hold its letters where the square has them.
  const std::string trial = RemoveLineBreaks(AdfgxTrialDecrypt(s, pairs, "ATTACK", ok));
  for (int k = 0; k < 36; ++k) {
    if (trial[k] != '.') {
      EXPECT_EQ(trial[k], kPublishedSquare[k]) << k;
    }
  }
  EXPECT_EQ(std::count(trial.begin(), trial.end(), '.'), 32);
  // Two letters on one cell, or one letter on two cells, fail.
  AdfgxTrialDecrypt(s, pairs, "ATTBCK", ok);
  EXPECT_FALSE(ok);
  AdfgxTrialDecrypt(s, pairs, "ABCDEA", ok);
  EXPECT_FALSE(ok);
  // An empty crib fits; a long one is compared as far as the pairs go.
  EXPECT_EQ(AdfgxTrialDecrypt(s, pairs, "", ok), "......\r\n......\r\n......\r\n......\r\n......\r\n......\r\n\r\n");
  EXPECT_TRUE(ok);
  AdfgxTrialDecrypt(s, pairs, "ATTACKAT1200AMANDMORE", ok);
  EXPECT_TRUE(ok);
}

// Enciphers with PRIVACY and searches with a crib: every key found fits the
// crib, and the search reaches the rank pattern DECFABG.
TEST(Adfgx, KeySearchFindsTheKeyFromACrib) {
  std::string square = kPublishedSquare;
  const std::string plain = "ATTACK AT 1200AM THE BRIDGE NEAR THE MILL IS THE TARGET";
  const std::string cipher = RemoveSpaces(AdfgxEncrypt(AdfgxSetup(1, "", true, square, "PRIVACY"), plain));
  TAdfgxKeySearch search;
  search.Reset();
  search.SetTexts(1, cipher, AdfgxPlainFilter(1, "Attack at 1200 am, the bridge"));
  std::vector<std::string> found;
  TAdfgxKeySearch::TResult result;
  while ((result = search.Run(1000000)) != TAdfgxKeySearch::TResult::Exhausted) {
    if (result == TAdfgxKeySearch::TResult::Found) found.push_back(search.Key());
    if (search.KeyLength() > 7) break;
  }
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found[0], "DECFABG");
  EXPECT_LE(found.size(), 3u);
  // An empty crib accepts the very first candidate.
  TAdfgxKeySearch first;
  first.Reset();
  first.SetTexts(1, cipher, "");
  EXPECT_EQ(first.Run(10), TAdfgxKeySearch::TResult::Found);
  EXPECT_EQ(first.Key(), "ABC");
  EXPECT_EQ(first.Run(10), TAdfgxKeySearch::TResult::Found);
  EXPECT_EQ(first.Key(), "ACB");
}

// The search agrees with the one-candidate-at-a-time route (set-up,
// untransposition, trial) on every key of up to six letters.
TEST(Adfgx, KeySearchAgreesWithTheTrialOnEveryShortKey) {
  std::string square = AdfgxSampleSquare(0);
  const std::string cipher = RemoveSpaces(AdfgxEncrypt(AdfgxSetup(0, "", true, square, "CFAEB"), "GEOCACHEFINDER"));
  const std::string crib = AdfgxPlainFilter(0, "geoc");
  TAdfgxKeySearch search;
  search.Reset();
  search.SetTexts(0, cipher, crib);
  std::vector<std::string> expected, found;
  for (int length = 3; length <= 6; ++length) {
    std::string key;
    for (int cont = 0; !(key = AdfgxNextKey(length, cont, key)).empty(); ++cont) {
      std::string sq;
      const TAdfgxSetting s = AdfgxSetup(0, "", true, sq, key);
      bool ok = false;
      AdfgxTrialDecrypt(s, AdfgxUntranspose(s, cipher), crib, ok);
      if (ok) expected.push_back(key);
    }
  }
  while (search.Run(1 << 20) == TAdfgxKeySearch::TResult::Found && search.KeyLength() <= 6)
    found.push_back(search.Key());
  EXPECT_EQ(found, expected);
  // The key's rank pattern: CFAEB ranks as CEADB.
  EXPECT_NE(std::find(found.begin(), found.end(), "CEADB"), found.end());
}

}  // namespace
}  // namespace zelkor
