// Letter values: first character code, base-27 word value and letter sums.
#include "codes/letter_values.h"

#include <gtest/gtest.h>

#include <string>

namespace zelkor {
namespace {

TEST(LetterValues, FirstCharCode) {
  EXPECT_EQ(FirstCharCode("A"), 65.0);
  EXPECT_EQ(FirstCharCode(""), 0.0);
  EXPECT_EQ(FirstCharCode("\xc8xyz"), 200.0) << "codes above 127 are not negative";
}

TEST(LetterValues, WordValueAndSum) {
  const struct {
    const char* text;
    double number, sum;
  } cases[] = {
      {"AB", 29, 3},
      {"A B", 731, 3},
      {"ZZ", 728, 52},
      {"ROMAN", 18.0 * 27 * 27 * 27 * 27 + 15 * 27 * 27 * 27 + 13 * 27 * 27 + 1 * 27 + 14, 61},
      {"abc", 1 * 27 * 27 + 2 * 27 + 3, 6},
      {"A-B", 731, 3},
      {"\xc4" "B", 2, 2},  // Ä is not a letter here
      {"", 0, 0},
      {"ZZZZZZZZZZZ", 5559060566555522.0, 286},  // 27^11 - 1, still exact
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LetterNumberValue(c.text), c.number) << c.text;
    EXPECT_EQ(LetterValueSum(c.text), c.sum) << c.text;
  }
}

}  // namespace
}  // namespace zelkor
