#include "framework/literal_text.h"

#include <gtest/gtest.h>

#include <random>

namespace zelkor {
namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

TEST(LiteralText, Decode) {
  struct Case {
    std::string text;
    std::string bytes;
  };
  const Case cases[] = {
      {"'It''s'#13#10", "It's\r\n"},
      {"'a'#13", "a\r"},
      {"'it''s'", "it's"},
      {"'abc", "abc"},  // unclosed quote
      {"300", Bytes({44})},
      {"$41 42", "A*"},  // the blank returns to base 10
      {"65 66", "AB"},
      {"#65#66", "AB"},
      {"$41$42", "AB"},
      {"%1000001 %1000010", "AB"},
      {"$G1", Bytes({241})},
      {"'#$% '", "#$% "},  // codes are plain text inside quotes
      {"'a''", "a'"},      // a doubled quote at the end
      {"''", ""},
      {"'a'66", "aB"},
      {"$ff", Bytes({(-1 * 16 - 1) & 0xFF})},  // lower case is no digit
      {"4294967297", Bytes({1})},              // 2^32 + 1 wraps around
      {"", ""},
      {std::string("1\x00" "2", 3), Bytes({1, 2})},  // control bytes separate
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeLiteralText(c.text), c.bytes) << c.text;
}

TEST(LiteralText, Encode) {
  struct Case {
    std::string bytes;
    int32_t base;
    std::string text;
  };
  const Case cases[] = {
      {"It's\r\n", 256, "'It''s'#13#10"},
      {Bytes({0, 10, 255}), 16, "$00 $0A $FF "},
      {"A", 2, "%01000001 "},
      {"A", 10, "065 "},
      {"A", 7, "065 "},  // every other base is the decimal style
      {Bytes({1, 2, 3, 65}), 26, "'ABC'#65"},
      {Bytes({27, 36}), 36, "'09'"},
      {Bytes({0, 37, 1}), 36, "#0#37'A'"},
      {Bytes({0, 31, 32, 255}), 256, "#0#31' \xFF'"},
      {"", 256, ""},
      {"", 2, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeLiteralText(c.bytes, c.base), c.text) << c.base;
}

TEST(LiteralText, StylesReadBackUnchanged) {
  std::mt19937 random(1234);
  for (int round = 0; round < 500; ++round) {
    std::string bytes(random() % 24, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
    for (int32_t base : {2, 16, 256, 10}) {
      EXPECT_EQ(DecodeLiteralText(EncodeLiteralText(bytes, base)), bytes) << base;
    }
  }
}

}  // namespace
}  // namespace zelkor
