/*
 * Checks how a text line becomes a code snippet and how a file of such lines fills a list. The
 * parameterised cases pass single lines to ParseSnippetLine and compare the name, code and caret
 * it returns through its references. The file tests load through TCodeSchnipselList, which appends
 * to what it already holds.
 */
#include "script/code_snippets.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zelkor {
namespace {

struct TSnippetCase {
  std::u16string line;
  std::u16string name;
  std::u16string code;
  int32_t caret;
};

class SnippetLineTest : public ::testing::TestWithParam<TSnippetCase> {};

TEST_P(SnippetLineTest, SplitsNameCodeAndCaret) {
  const TSnippetCase& c = GetParam();
  // Stale values go in, so a line without a bar passes only if both texts are emptied and the
  // caret becomes -1.
  std::u16string name = u"old", code = u"old";
  int32_t caret = 99;
  ParseSnippetLine(c.line, name, code, caret);
  EXPECT_TRUE(name == c.name);
  EXPECT_TRUE(code == c.code);
  EXPECT_EQ(caret, c.caret);
}

// The first bar ends the name and later ones become CR LF. Marks are removed from the code only;
// the first sets a caret counted from 1, and 0 means no mark. In the Loop case 19 + 2 + 5 + 2 + 2
// = 30 characters precede the mark, giving 31.
INSTANTIATE_TEST_SUITE_P(Lines, SnippetLineTest, ::testing::Values(
  TSnippetCase{u"Loop|FOR I := 1 TO 10 DO|BEGIN|  \u00a7|END;", u"Loop",
               u"FOR I := 1 TO 10 DO\r\nBEGIN\r\n  \r\nEND;", 31},
  TSnippetCase{u"No bar", u"", u"", -1},
  TSnippetCase{u"", u"", u"", -1},
  TSnippetCase{u"A|", u"A", u"", 0},
  TSnippetCase{u"|B", u"", u"B", 0},
  TSnippetCase{u"N\u00a7|X", u"N\u00a7", u"X", 0},
  TSnippetCase{u"N|\u00a7A\u00a7B", u"N", u"AB", 1},
  TSnippetCase{u"N|A||B", u"N", u"A\r\n\r\nB", 0}
));

// The fixture mixes CR LF, LF and CR line ends, Windows-1252 bytes (0x80 is
// the euro sign, 0xA7 the caret mark), skipped lines and a last line without
// a line end.
TEST(SnippetFile, LoadsEveryCompleteSnippet) {
  TCodeSchnipselList list;
  list.LoadFromFile(std::string(ZELKOR_TEST_DATA_DIR) + "/script/CodeSnipsel.txt");
  ASSERT_EQ(list.Count(), 4u);
  EXPECT_TRUE(list.Items(0).name == u"Loop");
  EXPECT_EQ(list.Items(0).caret, 31);
  EXPECT_TRUE(list.Items(1).name == u"Euro \u20ac\u00a7");
  EXPECT_TRUE(list.Items(1).code == u"WRITELN('\u20ac');");
  EXPECT_EQ(list.Items(1).caret, 9);
  EXPECT_TRUE(list.Items(2).code == u"IF  THEN\r\nELSE");
  EXPECT_EQ(list.Items(2).caret, 4);
  EXPECT_TRUE(list.Items(3).name == u"Last");
  EXPECT_TRUE(list.Items(3).code == u"HALT;");
  EXPECT_EQ(list.Items(3).caret, 0);

  // The list only grows.
  list.LoadFromFile(std::string(ZELKOR_TEST_DATA_DIR) + "/script/CodeSnipsel.txt");
  EXPECT_EQ(list.Count(), 8u);
}

TEST(SnippetFile, MissingFileRaises) {
  TCodeSchnipselList list;
  EXPECT_THROW(list.LoadFromFile(std::string(ZELKOR_TEST_DATA_DIR) + "/script/no-such-file.txt"), std::runtime_error);
  EXPECT_EQ(list.Count(), 0u);
}

}  // namespace
}  // namespace zelkor
