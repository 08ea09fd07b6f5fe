/*
 * Checks that the grid value parser takes only a complete plain number and refuses surrounding
 * blanks, which the separate trimming function removes, so pasted text has to be trimmed before it
 * is parsed.
 */
#include "geo/grid_value_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace zelkor {
namespace {

struct GridCase {
  const char* text;
  // Empty means the text must be refused; an empty optional never equals 0.0, so a refusal cannot
  // pass as zero.
  std::optional<double> value;
};

TEST(GridValueText, ReadsPlainNumbersOnly) {
  const GridCase cases[] = {
      {"512.5", 512.5},       {"-12", -12.0},     {"+7.25", 7.25},      {".5", 0.5},
      {"5.", 5.0},            {"1e3", 1000.0},    {"2.5E-1", 0.25},     {"5539109.82", 5539109.82},
      {"512,5", std::nullopt}, {"", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt},
      {"nan", std::nullopt},  {"inf", std::nullopt}, {"0x10", std::nullopt}, {"1e", std::nullopt},
      {"-", std::nullopt},    {".", std::nullopt}, {"1e999", std::nullopt}, {"12a", std::nullopt},
  };
  for (const GridCase& c : cases) {
    EXPECT_EQ(ParseGridValue(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(GridValueText, TrimsControlCharactersAndBlanks) {
  EXPECT_EQ(TrimControlAndBlank(" \t\r\n600000.5\r\n "), "600000.5");
  EXPECT_EQ(TrimControlAndBlank("\x01\x1f"), "");
  EXPECT_EQ(TrimControlAndBlank("a b"), "a b");
  // The literal is split because a hex escape takes in every hex digit after it: "\xA012" would be
  // one out-of-range character.
  EXPECT_EQ(TrimControlAndBlank("\xA0" "12\xA0 "), "12");  // no-break spaces copied along
}

}  // namespace
}  // namespace zelkor
