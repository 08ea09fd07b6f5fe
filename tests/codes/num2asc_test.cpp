// Numbers to letters: the letter heaps of the three digit ranges, the two
// errors, and round trips over random numbers with seeded shuffles.
#include "codes/num2asc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

namespace zelkor {
namespace {

// Takes its argument by value, so the caller's text keeps its shuffled order while the copy is
// sorted. Two heaps with the same letter counts then compare equal whatever the shuffle did.
std::string Sorted(std::string text) {
  std::sort(text.begin(), text.end());
  return text;
}

// A digit's position picks the letter and its value the number of copies: d + 1 copies in the two
// ranges that start at zero, d copies in n2aOneToNine. So "102" gives two A, one B and three C in
// the first case, but one A, no B and two C in the second.
TEST(Num2Asc, EncodeGivesTheLetterHeapOfEachRange) {
  const struct {
    const char* number;
    int range;
    const char* heap;  // sorted
  } cases[] = {
      {"102", n2aZeroToNine, "AABCCC"},
      {"102", n2aOneToNine, "ACC"},
      {"1 2", n2aSpacedZeroToNine, "AACCC"},   // the blank takes place B
      {"1 2", n2aZeroToNine, "AABBB"},
      {"12\r\n3", n2aSpacedZeroToNine, "AABBBCCCC"},  // a line break takes no place
      {"x9", n2aSpacedZeroToNine, "BBBBBBBBBB"},
      {"", n2aSpacedZeroToNine, ""},
      {"", n2aOneToNine, ""},
      {"000", n2aOneToNine, ""},
      {"12", -1, ""},  // no range chosen
      {"12", 3, ""},
  };
  TSeededRandom random(1);
  for (const auto& c : cases) {
    // An unknown range such as -1 or 3 is no error here: the status stays n2aOk and the text is
    // empty.
    const TNum2AscResult r = Num2AscEncode(c.number, c.range, random);
    EXPECT_EQ(r.status, n2aOk) << c.number;
    EXPECT_EQ(Sorted(r.text), c.heap) << c.number << " range " << c.range;
  }
}

TEST(Num2Asc, TwentySixPlacesAtMost) {
  TSeededRandom random(2);
  // Each 9 yields ten copies, so 26 places give 260 letters.
  const TNum2AscResult full = Num2AscEncode(std::string(26, '9'), n2aZeroToNine, random);
  EXPECT_EQ(full.status, n2aOk);
  EXPECT_EQ(full.text.size(), 260u);
  const TNum2AscResult over = Num2AscEncode(std::string(27, '1'), n2aZeroToNine, random);
  EXPECT_EQ(over.status, n2aTooManyPlaces);
  EXPECT_EQ(over.text, "");
  // In range 0 every other character takes a place too.
  EXPECT_EQ(Num2AscEncode(std::string(13, '1') + std::string(14, '-'), n2aSpacedZeroToNine, random).status,
            n2aTooManyPlaces);
  // The dashes are skipped in this range, which leaves 13 places; with n2aSpacedZeroToNine the
  // same input needs 13 + 14 = 27.
  EXPECT_EQ(Num2AscEncode(std::string(13, '1') + std::string(14, '-'), n2aZeroToNine, random).status, n2aOk);
}

TEST(Num2Asc, Decode) {
  const struct {
    const char* letters;
    int range;
    TNum2AscStatus status;
    std::string text;
    // The letter that occurs too often, or 0 when decoding succeeds.
    char letter;
  } cases[] = {
      {"CABCAC", n2aZeroToNine, n2aOk, "102", 0},
      {"CAC", n2aOneToNine, n2aOk, "102", 0},
      {"ACACC", n2aSpacedZeroToNine, n2aOk, "1 2" + std::string(23, ' '), 0},
      {"AAAAAAAAAAA", n2aZeroToNine, n2aLetterTooOften, "", 'A'},
      {"AAAAAAAAAA", n2aOneToNine, n2aLetterTooOften, "", 'A'},
      {"AAAAAAAAA", n2aOneToNine, n2aOk, "9", 0},
      {"B BBBBBBBBBBB A", n2aSpacedZeroToNine, n2aLetterTooOften, "", 'B'},
      {"aab", n2aZeroToNine, n2aOk, "", 0},       // lower case does not count
      {"AB\r\nBA", n2aZeroToNine, n2aOk, "11", 0},  // wrapped lines decode alike
      {"ZZ", n2aOneToNine, n2aOk, "0000000000000000000000000" "2", 0},
      {"AB", -1, n2aOk, "", 0},
  };
  for (const auto& c : cases) {
    // Decoding counts letters, so their order is irrelevant. "ACACC" has two A, no B and three C:
    // in the spaced range that is 1, a blank and 2, then blanks up to place 26. A letter may occur
    // ten times in the ranges from zero, nine times in n2aOneToNine.
    const TNum2AscResult r = Num2AscDecode(c.letters, c.range);
    EXPECT_EQ(r.status, c.status) << c.letters;
    EXPECT_EQ(r.text, c.text) << c.letters;
    EXPECT_EQ(r.letter, c.letter) << c.letters;
  }
}

TEST(Num2Asc, RoundTripsOverRandomNumbers) {
  std::mt19937 rng(26);
  TSeededRandom random(26);
  for (int i = 0; i < 3000; ++i) {
    // Lengths run from 0 to 26, so the empty number and the full alphabet both occur and the place
    // limit is never exceeded.
    std::string number(rng() % 27, '0');
    for (char& c : number) c = static_cast<char>('0' + rng() % 10);
    for (int range : {n2aSpacedZeroToNine, n2aZeroToNine, n2aOneToNine}) {
      const TNum2AscResult letters = Num2AscEncode(number, range, random);
      ASSERT_EQ(letters.status, n2aOk);
      std::string expected = number;
      // A place without letters decodes as a blank, so the result is always 26 characters long in
      // this range.
      if (range == n2aSpacedZeroToNine) expected.resize(26, ' ');
      // In range 2 trailing zeros leave no letter behind, and no letter at all
      // reads as a lone 0.
      if (range == n2aOneToNine) {
        while (expected.size() > 1 && expected.back() == '0') expected.pop_back();
        // The loop above keeps the last character, turning "000" into "0", so only a number drawn
        // empty gets here.
        if (expected.empty()) expected = "0";
      }
      ASSERT_EQ(Num2AscDecode(letters.text, range).text, expected) << number << " range " << range;
    }
  }
}

TEST(Num2Asc, TheShuffleDependsOnTheSeedOnly) {
  TSeededRandom a(7), b(7), c(8);
  // All 26 places are used and the digits add up to 121, giving 147 letters, too many for a
  // shuffle to come out sorted or match another seed's by chance.
  const std::string number = "31415926535897932384626433";
  const std::string first = Num2AscEncode(number, n2aZeroToNine, a).text;
  EXPECT_EQ(Num2AscEncode(number, n2aZeroToNine, b).text, first);
  EXPECT_NE(Num2AscEncode(number, n2aZeroToNine, c).text, first);
  EXPECT_NE(first, Sorted(first));
}

TEST(RandomService, DrawsEveryValueEvenly) {
  TSeededRandom random(99);
  EXPECT_EQ(random.Below(0), 0u);
  EXPECT_EQ(random.Below(1), 0u);
  std::map<uint32_t, int> seen;
  for (int i = 0; i < 60000; ++i) {
    const auto v = static_cast<uint32_t>(random.Below(6));
    ASSERT_LT(v, 6u);
    ++seen[v];
  }
  // 10000 expected per value; 5 standard deviations is about 450.
  for (const auto& [value, count] : seen) EXPECT_NEAR(count, 10000, 450) << value;
  // The loop above visits only values that were drawn; this catches one that never came up.
  EXPECT_EQ(seen.size(), 6u);
}

TEST(RandomService, AnInstalledServiceGivesRepeatableDraws) {
  // The service is shared by the whole process, so the previous one is kept and put back at the
  // end. The checks between are EXPECT, which do not leave the test early and skip that.
  std::unique_ptr<TRandomService> previous = SetRandomService(std::make_unique<TSeededRandom>(5));
  const uint64_t first = RandomService().Below(1000000);
  // A new instance with the same seed restarts the sequence; a further draw from the first one
  // would be its second value.
  SetRandomService(std::make_unique<TSeededRandom>(5));
  EXPECT_EQ(RandomService().Below(1000000), first);
  SetRandomService(std::move(previous));
}

}  // namespace
}  // namespace zelkor
