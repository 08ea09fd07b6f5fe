// Chronograms: the letters in text order and in value order and their sum,
// with and without the four old spellings.
#include "codes/chronogram.h"

#include <gtest/gtest.h>

#include <string>

namespace zelkor {
namespace {

TEST(Chronogram, LettersSortedLettersAndSum) {
  const TChronogramFlags none;
  TChronogramFlags all;
  all.jAsI = all.uAsV = all.wAsVV = all.yAsII = true;
  TChronogramFlags onlyW;
  onlyW.wAsVV = true;
  TChronogramFlags onlyY;
  onlyY.yAsII = true;
  const struct {
    const char* text;
    TChronogramFlags flags;
    const char* result;
  } cases[] = {
      {"Anno Domini", none, "DMII\r\nMDII\r\n1502"},
      {"", none, "\r\n\r\n0"},
      {"W", onlyW, "VV\r\nVV\r\n10"},
      {"Y", onlyY, "II\r\nII\r\n2"},
      {"WY", none, "\r\n\r\n0"},
      {"juwy", all, "IVVVII\r\nVVVIII\r\n18"},
      {"juwy", onlyW, "VV\r\nVV\r\n10"},
      {"LVX in tenebris", none, "LVXII\r\nLXVII\r\n67"},
      {"\xC4 mix \xEC", none, "MIX\r\nMXI\r\n1011"},  // umlauts and accented i are no letters
  };
  for (const auto& c : cases) EXPECT_EQ(ChronogramEvaluate(c.text, c.flags), c.result) << c.text;
}

TEST(Chronogram, LongTextsAddUpWithoutOverflow) {
  // Three million "M" are 3e9, beyond 32 bits.
  const std::string result = ChronogramEvaluate(std::string(3000000, 'm'), {});
  EXPECT_EQ(result.substr(result.rfind('\n') + 1), "3000000000");
}

TEST(Chronogram, RomanLetterValue) {
  const std::string letters = "IVXLCDM";
  for (int k = 0; k < 7; ++k) EXPECT_EQ(RomanLetterValue(letters[k]), k);
  for (char c : {'i', 'A', 'J', '\0', '\xCC'}) EXPECT_EQ(RomanLetterValue(c), 7) << int(c);
}

}  // namespace
}  // namespace zelkor
