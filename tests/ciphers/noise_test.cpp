// A text hidden in random noise: hiding and extracting round trips, block
// sizes and step distances, inputs that once looped for ever, the equidistant
// word listing and its cap.
#include "ciphers/noise.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "framework/text_utils.h"
#include "tests/ciphers/test_alphabets.h"

namespace zelkor {
namespace {

using test::kAZ;
using test::kAZ09;
const std::string kDigits = "0123456789";

bool ListsLine(const std::string& listing, const std::string& line) {
  return ("\r\n" + listing).find("\r\n" + line + "\r\n") != std::string::npos;
}

TEST(Noise, HiddenTextIsFoundAgainInOneBlock) {
  TSeededRandom random(1);
  const TNoiseResult noise = NoiseHide("GEOCACHINGISFUN", "QX", "3 5 7", kAZ, random);
  ASSERT_EQ(noise.status, TNoiseStatus::Done);
  ASSERT_EQ(noise.text.size(), 676u);
  EXPECT_EQ(KeepChars(noise.text, kAZ), noise.text);
  const TNoiseResult found = NoiseExtract(noise.text, "QX", "3 5 7", kAZ);
  ASSERT_EQ(found.status, TNoiseStatus::Done);
  EXPECT_TRUE(ListsLine(found.text, "GEOCACHINGISFUN")) << found.text;
  // The characters stand at the key's distances, centred in the block:
  // 19 steps of 3, 5, 7 add up to 94, so the first marker letter is at 292.
  const size_t first = (676 - 94) / 2;
  EXPECT_EQ(noise.text.substr(first - 1, 1), "Q");
  EXPECT_EQ(noise.text.substr(first - 1 + 3, 1), "X");
  EXPECT_EQ(noise.text.substr(first - 1 + 8, 1), "G");
  EXPECT_EQ(noise.text.substr(first - 1 + 15, 1), "E");
}

// Random markers, keys, texts and alphabets; a step above the digit
// alphabet's block of 100 skips whole blocks.
TEST(Noise, HideThenExtractRoundTrips) {
  std::mt19937 draw(5150);
  TSeededRandom random(99);
  const std::string alphabets[] = {kDigits, kAZ, kAZ09, "XYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC4\xD6\xDC"};
  for (int round = 0; round < 150; ++round) {
    const std::string& alphabet = alphabets[round % 5];
    const auto pick = [&](size_t n) {
      std::string s;
      for (size_t i = 0; i < n; ++i) s += alphabet[draw() % alphabet.size()];
      return s;
    };
    std::string marker, text;
    do {
      marker = pick(2 + draw() % 3);
      text = pick(1 + draw() % 30);
    } while ((text + marker).find(marker) != text.size());
    std::string key;
    for (int i = 1 + draw() % 4; i > 0; --i) key += std::to_string(1 + draw() % (round % 7 == 0 ? 255 : 9)) + " ";
    const TNoiseResult noise = NoiseHide(text, marker, key, alphabet, random);
    ASSERT_EQ(noise.status, TNoiseStatus::Done);
    const size_t block = alphabet.size() * alphabet.size();
    EXPECT_EQ(noise.text.size() % block, 0u) << key;
    const TNoiseResult found = NoiseExtract(noise.text, marker, key, alphabet);
    EXPECT_TRUE(ListsLine(found.text, text)) << alphabet << " " << marker << " " << key << " " << text;
  }
}

// Inputs without a sound outcome end with a status, never in a loop.
TEST(Noise, EmptyAndZeroInputsEndAtOnce) {
  TSeededRandom random(3);
  struct Case {
    const char* what;
    TNoiseResult result;
    TNoiseStatus status;
  } cases[] = {
      {"hide, no alphabet", NoiseHide("ABC", "X", "3", "", random), TNoiseStatus::NoAlphabet},
      {"hide, empty key", NoiseHide("ABC", "X", "", kAZ, random), TNoiseStatus::NoStep},
      {"hide, steps of 0", NoiseHide("ABC", "X", "0 0 #0", kAZ, random), TNoiseStatus::NoStep},
      {"extract, no marker", NoiseExtract("ABCABC", "", "1", kAZ), TNoiseStatus::NoMarker},
      {"extract, step 0", NoiseExtract("AAAAAA", "A", "0", kAZ), TNoiseStatus::NoStep},
      {"extract, empty key", NoiseExtract("AAAAAA", "A", "''", kAZ), TNoiseStatus::NoStep},
      {"list, no word", NoiseCorrelation("ABCABC", "", kAZ, 100), TNoiseStatus::NoMarker},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result.status, c.status) << c.what;
    EXPECT_TRUE(c.result.text.empty()) << c.what;
  }
  // A zero step among others overwrites when hiding and repeats when
  // extracting, and still ends; a text outside the alphabet gives no noise.
  EXPECT_EQ(NoiseHide("ABC", "X", "0 2", kAZ, random).text.size(), 676u);
  EXPECT_EQ(NoiseExtract("XAXBXC", "X", "0 1", kAZ).status, TNoiseStatus::Done);
  EXPECT_TRUE(NoiseHide("123", "!", "2", kAZ, random).text.empty());
}

TEST(Noise, ExtractionIgnoresWhatIsNotInTheAlphabet) {
  // Towards the start first, then towards the end; a line ends before the
  // marker comes again or at a character outside the alphabet.
  const TNoiseResult r = NoiseExtract("YZXXABCXX1Q", "XX", "1", kAZ);
  EXPECT_EQ(r.text, "ZY\r\nCBA\r\nABC\r\n\r\n");
}

TEST(Noise, CorrelationListsEquidistantWords) {
  struct Case {
    const char* noise;
    const char* word;
    const char* listing;
  } cases[] = {
      {"GXEXOXP", "GEO", "GEOP 2 1\r\n"},
      {"PXOXEXG", "GEO", "GEOP -2 7\r\n"},
      // Negative distances first; per start the nearest distance first.
      {"GEOEG", "GE", "GEOEG -1 5\r\nGEOEG 1 1\r\n"},
      {"GEEG", "GE", "GEEG -1 4\r\nGEEG 1 1\r\n"},  // two letters alone are no find
      {"GXEXO", "geo", ""},  // case-sensitive
      {"GGGG", "G", ""},     // one character finds nothing
      {"GE1O", "GE", ""},    // the continuation stops at a character outside the alphabet
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NoiseCorrelation(c.noise, c.word, kAZ, 100).text, c.listing) << c.noise << " " << c.word;
  }
  EXPECT_EQ(NoiseCorrelation("GEABCDEFGH", "GE", kAZ, 5).text, "GECAG -2 9\r\nGEABC 1 1\r\n");
}

TEST(Noise, LongListingsAreCut) {
  std::string noise;
  for (int i = 0; i < 4000; ++i) noise += i % 3 ? "AB" : "BA";
  const TNoiseResult r = NoiseCorrelation(noise, "AB", "AB", 100);
  size_t lines = 0;
  for (size_t at = 0; (at = r.text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, kNoiseListingLines + 1);
  EXPECT_EQ(r.text.substr(r.text.size() - 5), "...\r\n");
}

}  // namespace
}  // namespace zelkor
