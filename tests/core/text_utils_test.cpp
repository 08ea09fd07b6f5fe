#include "framework/text_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "framework/file_error.h"
#include "tests/core/temp_folder.h"

namespace zelkor {
namespace {

struct WrapCase {
  std::string text;
  int32_t width;
  std::string expected;
};

TEST(TextUtils, WordWrap) {
  const WrapCase cases[] = {
      {"hello world foo", 8, "hello\r\nworld\r\nfoo"},
      {"abcdefghij", 5, "abcdefghij\r\n"},             // a long word, nothing after it
      {"abcdefghij klm", 5, "abcdefghij\r\nklm"},      // cut at the first blank after it
      {"short", 10, "short"},
      {"a\r\nb  c   d    e", 80, "a b c  d  e"},       // pairs of blanks halved in one pass
      {"one two", 4, "one\r\ntwo"},
      {" leading", 3, "\r\nleading\r\n"},              // a blank at position 1: an empty line
      {"ab cd", 0, "ab\r\ncd\r\n"},                     // width below 1 counts as 1
      {"", 5, ""},
      {"aaaa bbbb cccc", 9, "aaaa\r\nbbbb cccc"},
  };
  for (const auto& c : cases) EXPECT_EQ(WordWrap(c.text, c.width), c.expected) << c.text << " / " << c.width;
}

TEST(TextUtils, HardWrapAndGroups) {
  const WrapCase cases[] = {
      {"abcdefghij", 5, "abcde\r\nfghij"},
      {"abcdefghijk", 5, "abcde\r\nfghij\r\nk"},
      {"ab\r\ncd", 3, "ab \r\ncd"},
      {"abc", 1, "a\r\nb\r\nc"},
      {"", 4, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HardWrap(c.text, c.width), c.expected) << c.text;
  EXPECT_EQ(GroupByFive("ABCDEFGHIJK"), "ABCDE FGHIJ K");
  EXPECT_EQ(GroupByFive("ABCDEFGHIJ"), "ABCDE FGHIJ");
  EXPECT_EQ(GroupByFive("ABCDE"), "ABCDE");
  EXPECT_EQ(GroupByFive("AB"), "AB");
  EXPECT_EQ(GroupByFour("ABCDEFGHI"), "ABCD EFGH I");
  EXPECT_EQ(GroupByFour(""), "");
}

TEST(TextUtils, SpacesAndLineBreaks) {
  EXPECT_EQ(CollapseSpaces("a   b", 1), "a b");
  EXPECT_EQ(CollapseSpaces("a   b  c", 2), "a  b  c");
  EXPECT_EQ(CollapseSpaces(" a  b ", 0), "ab");
  EXPECT_EQ(CollapseSpaces("a  b", -4), "ab");
  EXPECT_EQ(SeparateAndWrap("AB XC", 'X', 80), "AB X C");
  EXPECT_EQ(SeparateAndWrap("A\r\nXXB", 'X', 80), "A X X B");
  EXPECT_EQ(RemoveLineBreaks("a\r\nb\rc\nd"), "ab\rc\nd");
  EXPECT_EQ(LineBreaksToSpaces("a\r\nb\r\n\r\n"), "a b  ");
  EXPECT_EQ(RemoveSpaces(" a b  c "), "abc");
  EXPECT_EQ(KeepChars("Hello, World!", "lo W"), "llo Wol");
}

TEST(TextUtils, GermanTexts) {
  struct Case {
    std::string (*routine)(std::string_view);
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {UpperCaseGerman, "abz\xE4\xF6\xFC\xDF AZ\xC4 1", "ABZ\xC4\xD6\xDC\xDF AZ\xC4 1"},
      {UpperCaseGerman, "\xE9\xFF", "\xE9\xFF"},  // other accented letters stay
      {ReplaceUmlauts, "\xC4\xE4\xD6\xF6\xDC\xFC\xDF", "AEaeOEoeUEuess"},
      {ReplaceUmlauts, "Stra\xDF" "e", "Strasse"},
      {SpellOutSymbols, "5\x80", "5 euro "},
      {SpellOutSymbols, "$\xB0'().,", " dollar  grad  minute  klammer auf  klammer zu  punkt  komma "},
      {SpellOutDigits, "N52", "N f\xFCnf  zwei "},
      {SpellOutDigits, "0123456789",
       " null  eins  zwei  drei  vier  f\xFCnf  sechs  sieben  acht  neun "},
  };
  for (const auto& c : cases) EXPECT_EQ(c.routine(c.text), c.expected) << c.text;
}

TEST(TextUtils, XorText) {
  EXPECT_EQ(XorText(std::string("\x01\x02\x03", 3), std::string("\x01\x01", 2)), std::string("\x00\x03\x02", 3));
  EXPECT_EQ(XorText("ab", "\x01\x02\x04\x08"), "``");  // a longer key: only its first bytes
  EXPECT_EQ(XorText("text", ""), "text");
  std::string text = "Geocaching \xE4\xF6\xFC", key = "Schl\xFCssel";
  EXPECT_EQ(XorText(XorText(text, key), key), text);
}

TEST(TextUtils, ShuffleIsAPermutation) {
  std::mt19937_64 random(99);
  std::string text = "The quick brown fox jumps over the lazy dog \xE4\xF6\xFC";
  std::string sorted = text;
  std::sort(sorted.begin(), sorted.end());
  bool changed = false;
  for (int i = 0; i < 20; ++i) {
    std::string shuffled = ShuffleText(text, random);
    changed |= shuffled != text;
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, sorted);
  }
  EXPECT_TRUE(changed);
  EXPECT_EQ(ShuffleText("", random), "");
  EXPECT_EQ(ShuffleText("x"), "x");
}

TEST(TextUtils, ShuffleIsUniform) {
  // All 6 orders of 3 bytes, each about 1/6 of the time.
  std::mt19937_64 random(5);
  std::map<std::string, int> counts;
  for (int i = 0; i < 60000; ++i) ++counts[ShuffleText("abc", random)];
  ASSERT_EQ(counts.size(), 6u);
  for (const auto& [order, count] : counts) EXPECT_NEAR(count, 10000, 500) << order;
}

TEST(TextUtils, TextFiles) {
  test::TempFolder folder;
  struct Case {
    std::string file;
    std::string loaded;
  };
  const Case cases[] = {
      {"", ""},
      {"a", "a\r\n"},
      {"a\nb\rc\r\nd", "a\r\nb\r\nc\r\nd\r\n"},
      {"a\r\n", "a\r\n"},
      {"\n\n", "\r\n\r\n"},
      {"\xE4\xF6\xFC\r\n", "\xE4\xF6\xFC\r\n"},
  };
  for (const auto& c : cases) {
    folder.Write("in.txt", c.file);
    EXPECT_EQ(LoadTextFile(folder / "in.txt"), c.loaded);
    SaveTextFile(folder / "out.txt", c.file);
    EXPECT_EQ(folder.Read("out.txt"), c.loaded);
  }
  EXPECT_THROW(LoadTextFile(folder / "missing.txt"), FileException);
  EXPECT_THROW(SaveTextFile(folder / "no" / "dir.txt", "x"), FileException);
}

// Engine output for an edit field: every control byte but the tab becomes
// "#" and its code (a 0 byte would end the field's text), the rest stays.
TEST(TextUtils, VisibleControls) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"Hello", "Hello"},
      {std::string("a\0b", 3), "a#0b"},
      {"\x01\x01", "#1#1"},
      {"x\r\ny\tz\x1F\x7F\x80\xFF", "x#13#10y\tz#31#127\x80\xFF"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(VisibleControls(c.in), c.out);
}

}  // namespace
}  // namespace zelkor
