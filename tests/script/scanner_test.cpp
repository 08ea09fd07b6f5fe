/*
 * Drives the script scanner over small sources and compares the symbols it returns, with their
 * line and column, against expected lists. The snippet table and the single-character test go
 * through Scan, which collects symbols until the end of text; the remaining tests hold a scanner
 * themselves and look at its current and previous symbol. A scanner is made from the whole text,
 * Reset once, and then asked for one symbol per Insymbol call. The last tests check the reserved
 * words in both directions, from number to spelling and from spelling to number.
 */
#include "script/script_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelkor {
namespace {

struct TToken {
  int symbol;
  int line;
  int column;
  bool operator==(const TToken&) const = default;
};

// GoogleTest prints a token through this operator, so a failed comparison shows symbol, line and
// column instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const TToken& t) {
  return os << "{" << t.symbol << ", " << t.line << ", " << t.column << "}";
}

// Every symbol up to and including the first end of text; the source gets
// the CR LF that the host appends.
std::vector<TToken> Scan(const std::string& text) {
  TScriptScanner s(text + "\r\n");
  s.Reset();
  std::vector<TToken> out;
  // The bound ends the loop even if the scanner never reports the end of text. The list then holds
  // 1000 symbols without a final SymEOF, which the check on the last symbol in ScannerTest reports
  // as a failure.
  for (int guard = 0; guard < 1000; ++guard) {
    const int sym = s.Insymbol();
    // Current() describes the symbol just returned, so it must be read before the next Insymbol
    // call moves on.
    out.push_back({sym, s.Current().line, s.Current().column});
    if (sym == SymEOF) break;
  }
  return out;
}

struct TScanCase {
  // Also serves as the test's name suffix, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  // A std::string rather than a char pointer, because the NulEndsTheText source has a NUL in the
  // middle and needs its length of 3 kept.
  std::string source;
  std::vector<TToken> tokens;  // without the final end of text
};

class ScannerTest : public ::testing::TestWithParam<TScanCase> {};

TEST_P(ScannerTest, SymbolsWithLineAndColumn) {
  const TScanCase& c = GetParam();
  std::vector<TToken> got = Scan(c.source);
  // back() and pop_back() below are undefined on an empty vector, so the test must stop here
  // rather than go on.
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back().symbol, SymEOF);
  got.pop_back();
  EXPECT_EQ(got, c.tokens);
}

// Line 1 starts at column 3, every later line at column 2 (CR LF line ends).
INSTANTIATE_TEST_SUITE_P(Snippets, ScannerTest, ::testing::Values(
  TScanCase{"KeywordsIgnoreCase", "begin Begin BEGIN", {{14, 1, 3}, {14, 1, 9}, {14, 1, 15}}},
  TScanCase{"IdentifiersIgnoreCase", "x1 X1", {{1, 1, 3}, {1, 1, 6}}},
  TScanCase{"UnderscoreIsInvalid", "A_B", {{1, 1, 3}, {181, 1, 4}, {1, 1, 5}}},
  TScanCase{"IntegerRange", "3..7", {{2, 1, 3}, {175, 1, 4}, {2, 1, 6}}},
  TScanCase{"RealKinds", "3.5E-2 3.5e2 2.25", {{4, 1, 3}, {4, 1, 10}, {3, 1, 16}}},
  TScanCase{"ExponentWithoutPoint", "3E2", {{2, 1, 3}, {1, 1, 4}}},
  TScanCase{"PointWithoutDigit", "1.E5", {{181, 1, 3}, {1, 1, 5}}},
  TScanCase{"ExponentWithoutDigit", "1.5E+X", {{181, 1, 3}, {1, 1, 8}}},
  TScanCase{"DoubledQuote", "'it''s' X", {{5, 1, 3}, {1, 1, 11}}},
  TScanCase{"CharLiterals", "\"a\" \"\" \"\"\"\"", {{6, 1, 3}, {6, 1, 7}, {6, 1, 10}}},
  TScanCase{"CharNotClosed", "\"ab\"", {{181, 1, 3}, {1, 1, 5}, {181, 1, 6}}},
  TScanCase{"Parentheses", "(x)", {{8, 1, 3}, {1, 1, 4}, {10, 1, 5}}},
  TScanCase{"SlashIsDivision", "a/b", {{1, 1, 3}, {169, 1, 4}, {1, 1, 5}}},
  TScanCase{"BracesDoNotNest", "{ a { b } c }", {{1, 1, 13}, {181, 1, 15}}},
  TScanCase{"ParenStarComment", "(* a * ) *) X (*)*) Y", {{1, 1, 15}, {1, 1, 23}}},
  TScanCase{"LineComment", "X // c\r\nY", {{1, 1, 3}, {1, 2, 2}}},
  TScanCase{"LineCommentEndsAtBareLf", "X // c\nY", {{1, 1, 3}, {1, 2, 1}}},
  TScanCase{"CommentsFollowEachOther", "{a}(*b*)//c\r\nZ", {{1, 2, 2}}},
  TScanCase{"ParenBeforeLineBreak", "(\r\nX", {{8, 1, 3}, {1, 2, 2}}},
  TScanCase{"UnterminatedStringEndsAtLine", "'abc\r\nX", {{181, 1, 3}, {1, 2, 2}}},
  TScanCase{"RangeBeforeLineBreak", "3..\r\n5", {{2, 1, 3}, {175, 1, 4}, {2, 2, 2}}},
  TScanCase{"Punctuation", ":= : ; , . .. [ ]",
            {{16, 1, 3}, {12, 1, 6}, {13, 1, 8}, {9, 1, 10}, {11, 1, 12}, {175, 1, 14}, {104, 1, 17}, {105, 1, 19}}},
  TScanCase{"Operators", "< <= <> > >= = + - * / ^",
            {{161, 1, 3}, {162, 1, 5}, {160, 1, 8}, {163, 1, 11}, {164, 1, 13}, {159, 1, 16},
             {106, 1, 18}, {107, 1, 20}, {170, 1, 22}, {169, 1, 24}, {171, 1, 26}}},
  TScanCase{"WordOperators", "not or div mod and", {{108, 1, 3}, {165, 1, 7}, {166, 1, 10}, {167, 1, 14}, {168, 1, 18}}},
  TScanCase{"BuiltinNames", "lot as isWindowsPC wptsloadnmea",
            {{43, 1, 3}, {122, 1, 7}, {158, 1, 10}, {103, 1, 22}}},
  TScanCase{"LongerThanKeyword", "BEGINX LOTS", {{1, 1, 3}, {1, 1, 10}}},
  TScanCase{"IllegalCharacters", "# ~ \x7f \xe4", {{181, 1, 3}, {181, 1, 5}, {181, 1, 7}, {181, 1, 9}}},
  TScanCase{"ControlCharactersAreBlanks", "A\tB\x01" "C", {{1, 1, 3}, {1, 1, 5}, {1, 1, 7}}},
  TScanCase{"BareLfCountsAsLineBreak", "A\nB\rC", {{1, 1, 3}, {1, 2, 1}, {1, 3, 1}}},
  TScanCase{"NulEndsTheText", std::string("A\0B", 3), {{1, 1, 3}}},
  TScanCase{"Chr26EndsTheText", "A\x1a" "B", {{1, 1, 3}}},
  TScanCase{"OpenCommentEndsTheText", "X { never closed", {{1, 1, 3}}}
), [](const auto& info) { return std::string(info.param.name); });

TEST(ScannerText, LiteralsKeepTheirCaseIdentifiersAreUpperCased) {
  TScriptScanner s("abc 'It''s' \"q\" x\r\n");
  s.Reset();
  EXPECT_EQ(s.Insymbol(), SymIdent);
  EXPECT_EQ(s.Insymbol(), SymString);
  // LastSymbolText and LastSymbolRawText give the symbol before the current one: the string
  // literal has been scanned by now, yet the text is that of abc, in upper case.
  EXPECT_EQ(s.LastSymbolText(10), "ABC");
  EXPECT_EQ(s.Insymbol(), SymChar);
  EXPECT_EQ(s.LastSymbolRawText(), "'It''s'");
  // The length counts both quotes, and position is that of the opening quote, so position + 1
  // reaches the q, still in lower case.
  EXPECT_EQ(s.Current().length, 3);
  EXPECT_EQ(s.ReadRaw(s.Current().position + 1), 'q');
}

TEST(ScannerText, RawTextIsCutAt255Characters) {
  const std::string literal = "'" + std::string(300, 'x') + "'";
  TScriptScanner s(literal + " X\r\n");
  s.Reset();
  EXPECT_EQ(s.Insymbol(), SymString);
  // 300 characters and two quotes: the symbol's length is not cut, only the raw text fetched below
  // is.
  EXPECT_EQ(s.Current().length, 302);
  // Scanning X makes the literal the previous symbol, which is the one LastSymbolRawText returns.
  EXPECT_EQ(s.Insymbol(), SymIdent);
  EXPECT_EQ(s.LastSymbolRawText().size(), 255u);
}

TEST(ScannerText, LastCharacterIsNeverRead) {
  // Without the CR LF the host appends, the final character stays unread.
  TScriptScanner s("AB");
  s.Reset();
  EXPECT_EQ(s.Insymbol(), SymIdent);
  // Only the A was taken. The end of text is then reported again on each further call, so a caller
  // may ask once too often.
  EXPECT_EQ(s.Current().length, 1);
  EXPECT_EQ(s.Insymbol(), SymEOF);
  EXPECT_EQ(s.Insymbol(), SymEOF);
}

TEST(ScannerText, EmptySourceIsEndOfText) {
  TScriptScanner s("");
  s.Reset();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.Insymbol(), SymEOF);
}

// Every character code alone, checked against the start states: blanks and
// control characters are skipped, "{" opens a comment, letters of either case
// start identifiers, and every code without a symbol of its own is invalid.
TEST(ScannerText, EveryCharacterCodeAlone) {
  auto expected = [](int c) {
    // After a blank only CR LF follows, and a comment opened by "{" swallows the rest, so the end
    // of text is the first symbol in both cases. Code 26, which ends the text by itself, falls in
    // this range too.
    if (c == 0 || c <= 32 || c == '{') return int{SymEOF};
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return int{SymIdent};
    if (c >= '0' && c <= '9') return int{SymIntNum};
    switch (c) {
      case '(': return int{SymLParen};
      case ')': return int{SymRParen};
      case '*': return int{SymTimes};
      case '+': return int{SymPlus};
      case ',': return int{SymComma};
      case '-': return int{SymMinus};
      case '.': return int{SymPeriod};
      case '/': return int{SymSlash};
      case ':': return int{SymColon};
      case ';': return int{SymSemicolon};
      case '<': return int{SymLss};
      case '=': return int{SymEql};
      case '>': return int{SymGtr};
      case '[': return int{SymLBracket};
      case ']': return int{SymRBracket};
      case '^': return int{SymPower};
      default: return int{SymInvalid};  // quotes left open at the line end too
    }
  };
  for (int c = 0; c < 256; ++c) {
    // Where char is signed, codes from 128 up become negative here; the scanner must still give
    // SymInvalid for them.
    const std::vector<TToken> got = Scan(std::string(1, static_cast<char>(c)));
    // Only the first symbol counts. front() is valid because Scan stores a symbol before it tests
    // for the end.
    EXPECT_EQ(got.front().symbol, expected(c)) << "code " << c;
  }
}

TEST(ScannerKeywords, EveryReservedWordHasItsNumber) {
  int words = 0;
  for (int sym = 0; sym < ScriptSymbolCount; ++sym) {
    const std::string_view name = ScriptSymbolName(sym);
    // Numbers below SymProgram have names such as "ident" that are labels, not words, and
    // operators start with no letter. The empty test must come before name[0], which is undefined
    // on an empty view.
    if (sym < SymProgram || name.empty() || name[0] < 'A' || name[0] > 'Z') continue;
    ++words;
    TScriptScanner s(std::string(name) + "\r\n");
    s.Reset();
    EXPECT_EQ(s.Insymbol(), sym) << name;
    // With the lookup off (texts compared symbol by symbol) it is a plain word.
    TScriptScanner plain(std::string(name) + "\r\n");
    plain.SetKeywords(false);
    plain.Reset();
    EXPECT_EQ(plain.Insymbol(), SymIdent) << name;
    // The full length shows that the word was taken as one identifier and not split.
    EXPECT_EQ(plain.Current().length, static_cast<int>(name.size())) << name;
  }
  // The loop skips names that are empty, so a word missing from the name table would go unnoticed
  // without this count.
  EXPECT_EQ(words, 153);
  EXPECT_EQ(ScriptKeywordSymbol("YEAR"), SymIdent);
}

// The spelling of a symbol number, the first and last numbers and those just
// past either end included (the syntax check's "symbol n expected" uses it).
TEST(ScannerKeywords, SymbolNamesAtBothEnds) {
  // Numbers outside 0 .. ScriptSymbolCount - 1 must give an empty name rather than read past the
  // table.
  const struct {
    int symbol;
    std::string_view name;
  } cases[] = {
      {-1, ""},          {0, "EOF"},       {1, "ident"},         {6, "buch"},  {SymProgram, "PROGRAM"},
      {SymType, "TYPE"}, {SymInvalid, ""}, {ScriptSymbolCount, ""}, {-1000, ""},  {SymBecomes, ":="},
  };
  for (const auto& c : cases) EXPECT_EQ(ScriptSymbolName(c.symbol), c.name) << c.symbol;
  // Words that only resemble a reserved word stay identifiers.
  for (std::string_view text : {"", "PROGRA", "PROGRAMS", "TYPES", "A", "ZZZ", "begin", "EOF", "IDENT"}) {
    // The lookup itself minds the case: "begin" is not found here, although the scanner returns
    // the keyword for it. "EOF" and "IDENT" resemble symbol names but are not words of the
    // language.
    EXPECT_EQ(ScriptKeywordSymbol(text), SymIdent) << text;
  }
  EXPECT_EQ(ScriptKeywordSymbol("TYPE"), SymType);
  EXPECT_EQ(ScriptKeywordSymbol("PROGRAM"), SymProgram);
}

}  // namespace
}  // namespace zelkor
