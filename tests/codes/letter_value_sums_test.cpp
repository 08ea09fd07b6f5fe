// The letter value report: the value line, the text's totals, the word table,
// the letters back from a value list, and the alphabet file's lines.
#include "codes/letter_value_sums.h"

#include <gtest/gtest.h>

#include <string>

#include "codes/alphabet_list.h"

namespace zelkor {
namespace {

const std::string kAZ = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

TEST(LetterValueSums, HalloWelt) {
  // Sums 48 and 60, products 17280 and 27600 (checked with Python).
  EXPECT_EQ(LetterValuesCompute("Hallo Welt", kAZ, 1, 60),
            "8 1 12 12 15 , 23 5 12 20 , \r\n"
            "(\r\n"
            "Quer   : 36\r\n"
            "iQuer  : 9\r\n"
            "Summe  : 108\r\n"
            "Quer   : 9\r\n"
            "iQuer  : 9\r\n"
            "Produkt: 476928000\r\n"
            "Quer   : 36\r\n"
            "iQuer  : 9\r\n"
            "Wort Quer iQuer Summe Quer iQuer Produkt Quer iQuer\r\n"
            "01 21 3 48 12 3 17280 18 9\r\n"
            "02 15 6 60 6 6 27600 15 6\r\n"
            ")");
}

// The lines between "(" and ")": index 1 is the first total line.
std::string SummaryLine(const std::string& result, int index) {
  std::size_t start = result.find("(\r\n");
  for (int i = 0; i < index; ++i) start = result.find("\r\n", start) + 2;
  return result.substr(start, result.find("\r\n", start) - start);
}

TEST(LetterValueSums, FirstValueAndWrapAround) {
  // With A worth 0 every product holding an A is 0.
  EXPECT_EQ(SummaryLine(LetterValuesCompute("Hallo Welt", kAZ, 0, 60), 6), "Produkt: 0");
  // First value 250: G is 256 mod 256 = 0, Z is 275 mod 256 = 19.
  EXPECT_EQ(LetterValuesCompute("fgz", kAZ, 250, 60).substr(0, 10), "255 0 19 ,");
  // A negative first value counts modulo 256 too, and no sum overflows.
  EXPECT_EQ(LetterValuesCompute("A", kAZ, -5, 60).substr(0, 6), "251 , ");
  EXPECT_EQ(LetterValuesCompute("B", kAZ, 2147483647, 60).substr(0, 7), "0 , \r\n(");
}

TEST(LetterValueSums, WordsAndOtherCharacters) {
  // "-" is skipped inside a word; blanks, runs of blanks and line breaks end
  // words; umlauts are upper-cased, so an alphabet with them counts them.
  const std::string hallo = LetterValuesCompute("HAL-LO", kAZ, 1, 60);
  EXPECT_EQ(hallo.substr(0, hallo.find('\r')), "8 1 12 12 15 , ");
  const std::string words = LetterValuesCompute("a  b\r\n\r\nc", kAZ, 1, 60);
  EXPECT_EQ(words.substr(0, words.find('\r')), "1 , 2 , 3 , ");
  const std::string umlaut = LetterValuesCompute("\xE4\xDF", "A\xC4\xDF", 1, 60);
  EXPECT_EQ(umlaut.substr(0, umlaut.find('\r')), "2 3 , ");
}

TEST(LetterValueSums, NoLettersGiveEmptyTotals) {
  EXPECT_EQ(LetterValuesCompute("123 !?", kAZ, 1, 60),
            "\r\n(\r\nQuer   : 0\r\niQuer  : 0\r\nSumme  : 0\r\nQuer   : 0\r\niQuer  : 0\r\n"
            "Produkt: 1\r\nQuer   : 1\r\niQuer  : 1\r\n)");
}

TEST(LetterValueSums, LongLinesAreWrapped) {
  // The value line wraps at blanks, the total lines are cut hard (26^40 is
  // 397131118389635994560666234198316439032157304558637285376).
  const std::string result = LetterValuesCompute(std::string(40, 'Z'), kAZ, 1, 20);
  EXPECT_EQ(result.substr(0, 24), "26 26 26 26 26 26\r\n26 26");
  EXPECT_NE(result.find("Produkt: 39713111838\r\n96359945606662341983\r\n"), std::string::npos) << result;
}

TEST(LetterValueSums, DecodeReadsTheValueLineBack) {
  const std::string computed = LetterValuesCompute("Hallo Welt", kAZ, 1, 60);
  // Each word ends in a blank, the last one too.
  EXPECT_EQ(LetterValuesDecode(computed, kAZ, 1, 60), "HALLO WELT ");
  EXPECT_EQ(LetterValuesDecode(LetterValuesCompute("Hallo Welt", kAZ, 5, 60), kAZ, 5, 60), "HALLO WELT ");
  const struct {
    const char* values;
    int32_t first;
    const char* letters;
  } cases[] = {
      {"12,3", 1, " \xC4"},          // the comma does not end 123; no 123rd letter
      {"1 2 3", 1, "ABC"},
      {"0 1 27 26", 1, "AZ"},        // below the first value or past Z: dropped
      {"0 25", 0, "AZ"},
      {"1 (2 3) 4", 1, "AD"},
      {"1 (2 3", 1, "A"},            // "(" without ")" skips the rest
      {"99999999999 1", 1, "A"},     // too large for 32 bits: dropped
      {"8\r\n1", 1, "HA"},
  };
  for (const auto& c : cases) {
    const std::string alphabet = std::string(c.letters) == " \xC4" ? kAZ + std::string(96, '-') + "\xC4" : kAZ;
    EXPECT_EQ(LetterValuesDecode(c.values, alphabet, c.first, 60), c.letters) << c.values;
  }
}

TEST(AlphabetList, LinesWithANameAreOffered) {
  const auto offered = OfferedAlphabets(
      "ABC,A-C\r\n"
      "\r\n"
      "XYZ,\r\n"
      "just a name\r\n"
      "A,B,C,commas\n"
      "QWERTZ,keys");
  ASSERT_EQ(offered.size(), 4u);
  EXPECT_EQ(offered[0].letters, "ABC");
  EXPECT_EQ(offered[0].name, "A-C");
  EXPECT_EQ(offered[1].letters, "");
  EXPECT_EQ(offered[1].name, "just a name");
  EXPECT_EQ(offered[2].letters, "A");
  EXPECT_EQ(offered[2].name, "B,C,commas");
  EXPECT_EQ(offered[3].name, "keys");
  EXPECT_TRUE(OfferedAlphabets("").empty());
}

}  // namespace
}  // namespace zelkor
