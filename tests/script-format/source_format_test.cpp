// The source formatter: token classes, tokenizer, layout, and the promise of
// "Format source": the formatted script means the same as the original.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include "script/source_format_parser.h"
#include "script/source_formatter.h"
#include "tests/script/script_test_support.h"
#include "tests/support/read_file.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

std::string Format(const std::string& source) {
  TDelforParser parser;
  parser.SetText(source);
  EXPECT_TRUE(parser.Parse());
  return parser.GetText();
}

// "kind:text" per token of a one-line text; line starts as "|indent".
std::string TokenDump(const std::string& text) {
  TDelforParser parser;
  parser.SetText(text);
  std::string dump;
  for (int i = 0; i < parser.TokenCount(); ++i) {
    const TPascalWord t = parser.TokenAt(i);
    if (!dump.empty()) dump += ' ';
    if (t->GetReservedType() == rkLineBreak) {
      dump += "|" + std::to_string(t->IndentSpaces());
    } else {
      dump += std::to_string(t->GetWordType()) + ":";
      dump += t->GetExpression();
    }
  }
  return dump;
}

TEST(SourceFormatTokens, ReservedWordTableIsSortedAndComplete) {
  ASSERT_EQ(ReservedWordCount(), 104);
  for (int i = 1; i < ReservedWordCount(); ++i)
    EXPECT_LT(std::string(ReservedWordAt(i - 1, nullptr)), std::string(ReservedWordAt(i, nullptr)));
  for (int i = 0; i < ReservedWordCount(); ++i) {
    TReservedKind kind;
    const std::string word = ReservedWordAt(i, &kind);
    EXPECT_EQ(ReservedWordKind(word), kind) << word;
    EXPECT_GE(kind, rkKeyword);
    EXPECT_LE(kind, rkAbsolute);
  }
}

TEST(SourceFormatTokens, Classification) {
  struct Case {
    TWordKind kind;
    const char* text;
    TReservedKind expected;
  };
  const Case cases[] = {
      {wkWord, "Begin", rkBegin},        {wkWord, "BEGIN", rkBegin},         {wkWord, "beginning", rkNone},
      {wkSymbol, "@", rkNone},           {wkSymbol, "^", rkNone},            {wkSymbol, "<>", rkCompare},
      {wkSymbol, ">=", rkCompare},       {wkSymbol, "..", rkRange},          {wkSymbol, "(", rkOpenParen},
      {wkSymbol, ":=", rkAssign},        {wkDirective, "{$IFDEF X}", rkIfDef}, {wkDirective, "{$ifndef X}", rkIfDef},
      {wkDirective, "{$IFOPT R+}", rkNone}, {wkDirective, "{$Else}", rkElseDef}, {wkComment, "// x", rkComment},
      {wkOpenFormatOff, "{(*", rkComment}, {wkString, "'begin'", rkNone},   {wkNumber, "12", rkNone},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyToken(c.kind, c.text), c.expected) << c.text;
  // A NUL inside a word is not the end of a reserved word (the lookup once
  // read past the table's text here).
  EXPECT_EQ(ReservedWordKind(std::string_view("program\0x", 9)), rkNone);
  EXPECT_EQ(ReservedWordKind(std::string_view("do\0", 3)), rkNone);
}

// A store holding one token of `text` (all of it, of word kind `kind`).
TPascalWord OneToken(TTokenStore& store, TWordKind kind, std::string_view text) {
  const std::size_t offset = store.CopyText(text);
  return store.Add(store.Piece(kind, offset, text.size()));
}

TEST(SourceFormatTokens, ChangeCaseAndWriting) {
  std::string text = "  hELLO wORLD";
  ChangeCase(text, csFirstUpper);
  EXPECT_EQ(text, "  Hello world");
  TTokenStore store;
  TPascalWord word = OneToken(store, wkWord, "Begin");
  word.SetSpace(spBoth, true);
  word.SetCase(csUpper);
  std::string line;
  word.AppendText(line);
  EXPECT_EQ(line, " BEGIN ");
  TPascalWord lf = store.Add(TTokenStore::LineStart(0));
  lf.IncIndent(-1);
  int length = 99;
  lf.AddLength(length);
  EXPECT_EQ(length, 0);
  line.clear();
  lf.AppendText(line);
  EXPECT_EQ(line, "");
}

TEST(SourceFormatTokens, PaddedTokensKeepTheirTextAndColumn) {
  // A token whose text was changed keeps that text when it is padded to a
  // column, and a padded token keeps its column when its text changes.
  TTokenStore store;
  TPascalWord comment = OneToken(store, wkComment, "// note");
  ASSERT_TRUE(ConvertLineComment(comment));
  store.Align(0, 10);
  EXPECT_EQ(comment.GetExpression(), "{// note}");
  comment.SetExpression("{ other }");
  EXPECT_EQ(comment.GetExpression(), "{ other }");
  comment.SetSpace(spBefore, true);
  int length = 4;
  comment.AddLength(length);
  EXPECT_EQ(length, 10 + 9);
  std::string line = "x := 1";
  comment.AppendText(line);
  EXPECT_EQ(line, "x := 1      { other }");
}

TEST(SourceFormatTokens, LineCommentsBecomeBlockComments) {
  TTokenStore store;
  TPascalWord plain = OneToken(store, wkComment, "// note");
  EXPECT_TRUE(ConvertLineComment(plain));
  EXPECT_EQ(plain.GetExpression(), "{// note}");
  TPascalWord brace = OneToken(store, wkComment, "// a { b");
  EXPECT_TRUE(ConvertLineComment(brace));
  EXPECT_EQ(brace.GetExpression(), "(*// a { b*)");
  TPascalWord both = OneToken(store, wkComment, "// { *)");
  EXPECT_FALSE(ConvertLineComment(both));
  EXPECT_EQ(both.GetExpression(), "// { *)");
  // Changing one token's text leaves the others' as they were.
  EXPECT_EQ(plain.GetExpression(), "{// note}");
}

TEST(SourceFormatTokenizer, Lexemes) {
  struct Case {
    const char* line;
    const char* tokens;
  };
  const Case cases[] = {
      {"  x := 1;", "|2 10:x 9::= 11:1 9:;"},
      {"a<=b a<>b", "|0 10:a 9:<= 10:b 10:a 9:<> 10:b"},
      {"1..5", "|0 11:1 9:.. 11:5"},
      {"1.5e+3", "|0 11:1.5e+3"},
      {"7E7E 2.E5", "|0 11:7 10:E7E 11:2. 10:E5"},  // only a fraction takes an exponent
      {"a(..b.)", "|0 10:a 9:( 9:.. 10:b 9:. 9:)"},   // no "(." brackets in scripts
      {"  B\x01" "2.5 C\x0f" "D", "|2 10:B 11:2.5 10:C 10:\x0f" "D"},  // control characters end words
      {"'it''s' 'open", "|0 7:'it''s' 8:'open"},
      {"#13#10'x' #65 $FF", "|0 7:#13#10'x' 11:#65 12:$FF"},
      {"{$R+} { c }", "|0 15:{$R+} 5:{ c }"},
      // The script's character literals are single lexemes.
      {"c := \";\"; d := \"{\"; e := \"'\"; f := \"\"\"\"", "|0 10:c 9::= 7:\";\" 9:; 10:d 9::= 7:\"{\" 9:; 10:e 9::= 7:\"'\" 9:; 10:f 9::= 7:\"\"\"\""},
      {"", "|0"},
      // Control characters read as blanks, also in a line's indentation.
      {"\x01\x02 x", "|3 10:x"},
      {" \x01x", "|1 10:x"},
  };
  for (const Case& c : cases) EXPECT_EQ(TokenDump(c.line), c.tokens) << c.line;
}

TEST(SourceFormatTokenizer, OpenCommentsAndRegionsSpanLines) {
  EXPECT_EQ(TokenDump("x { one\r\n   two\r\n  three } y"), "|0 10:x 2:{ one |3 2:two |2 5:three } 10:y");
  EXPECT_EQ(TokenDump("{(* off\r\n  a:=b;;\r\n*)} x"), "|0 4:{(* off |2 4:a:=b;; |0 6:*)} 10:x");
}

TEST(SourceFormatTokenizer, TextsAddedLaterKeepEarlierTokens) {
  // Tokens view the texts they came from; adding text must not move those.
  TDelforParser parser;
  std::string text = "x := 'first' + y;";
  parser.SetText(text);
  for (int i = 0; i < 200; ++i) parser.SetText("z" + std::to_string(i) + " := 'more';");
  parser.Tokenize("w;");
  text.assign(text.size(), '#');  // the caller's text is not what the tokens view
  ASSERT_TRUE(parser.Parse());
  const std::string formatted = parser.GetText();
  EXPECT_TRUE(formatted.starts_with("x := 'first' + y;\r\nz0 := 'more';\r\n")) << formatted.substr(0, 40);
  EXPECT_NE(formatted.find("z199 := 'more';\r\nw;\r\n"), std::string::npos);
}

TEST(SourceFormatTokenizer, EveryLineEndStartsALine) {
  // LF alone and CR alone are line ends too: a // comment ends with its line.
  EXPECT_EQ(TokenDump("a // c\nb\rc"), "|0 10:a 5:// c |0 10:b |0 10:c");
  EXPECT_EQ(TokenDump("a\r\n\r\nb\n\rc\r"), "|0 10:a |0 |0 10:b |0 |0 10:c |0");
  EXPECT_EQ(TokenDump("{ a\r b\n\r  c } d"), "|0 2:{ a |1 2:b |0 2: |2 5:c } 10:d");
}

// Layout with the editor's settings; "\n" in expectations stands for CR LF.
std::string Lf(const std::string& crlf) { return test_support::ToLf(crlf); }

TEST(SourceFormatLayout, EditorLayout) {
  struct Case {
    const char* source;
    const char* formatted;
  };
  const Case cases[] = {
      {"", "\n"},
      {"begin x:=1;y:=2 end", "begin\n   x := 1;\n   y := 2\nend\n"},
      {"if a then\r\nbegin x:=1 end;", "if a then begin\n   x := 1\nend;\n"},
      {"while a\r\ndo x:=1;", "while a do x := 1;\n"},
      {"if a {c}\r\n then x:=1;", "if a {c} then x := 1;\n"},
      // A then after a comment on its line stays, and so does the comment.
      {"if a\r\n{c} then x:=1;", "if a\n{c}then x := 1;\n"},
      // A line comment before a joined begin becomes a brace comment.
      {"if a then // c\r\nbegin x:=1 end;", "if a then {// c} begin\n   x := 1\nend;\n"},
      {"x:=1;\r\n\r\n\r\n\r\ny:=2;\r\n\r\n", "x := 1;\n\ny := 2;\n"},
      {"x:=$ff+1.5e3;", "x := $FF + 1.5E3;\n"},
      {"x:=-(a-b);y:=a- -b;", "x := -(a - b);\ny := a - -b;\n"},
      {"begin\r\nx:=a+\r\nb;\r\nend", "begin\n   x := a +\n      b;\nend\n"},
      {"x:=a+\r\nb;", "x := a +\nb;\n"},
      {"   { kept where it was }\r\nx:=1;", "   { kept where it was }\nx := 1;\n"},
      // Directives go to the routine's margin; their names are upper-cased.
      {"procedure p;begin {$ifdef x} a; {$endif} end;", "procedure p;\nbegin\n{$IFDEF x}a;\n{$ENDIF}\nend;\n"},
      // A nested routine gets an empty line before it and its own level.
      {"procedure p;\r\nprocedure q;\r\nbegin end;\r\nbegin q end;",
       "procedure p;\n\n   procedure q;\n   begin\n   end;\nbegin\n   q\nend;\n"},
      {"c:=\";\";if c=\"(\" then d:=\"'\";", "c := \";\";\nif c = \"(\" then d := \"'\";\n"},
      // Any line ends, mixed too, come out as CR LF.
      {"begin\rx:=1;\ny:=2\r\nend\n", "begin\n   x := 1;\n   y := 2\nend\n"},
      {"x:=1; // c\ry:=2;", "x := 1; // c\ny := 2;\n"},
      {"{ a\rb }\nx:=1;\r\r\r\ry:=2;", "{ a\nb }\nx := 1;\n\ny := 2;\n"},
      {"x:=\x01\x02y;", "x := y;\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Lf(Format(c.source)), c.formatted) << c.source;
}

TEST(SourceFormatLayout, LineCommentHoldingBothClosersKeepsItsLineBreak) {
  const std::string source = "if a then // { *)\r\nbegin x := 1 end;";
  const TFormatResult r = FormatScriptSource(source);
  ASSERT_EQ(r.outcome, TFormatOutcome::Formatted);
  EXPECT_EQ(Lf(r.text), "if a then // { *)\nbegin\n   x := 1\nend;\n");
}

TEST(SourceFormatLayout, LongTokensAndLines) {
  // Tokens (a string, a name, a comment) of these lengths.
  for (const std::size_t length : {3000, 65534, 65535, 65536, 200000}) {
    SCOPED_TRACE(length);
    const std::string text = "x := '" + std::string(length - 2, 'b') + "' + " + std::string(length, 'A') + ";";
    const TFormatResult r = FormatScriptSource(text);
    ASSERT_EQ(r.outcome, TFormatOutcome::Formatted);
    EXPECT_EQ(r.text, text + "\r\n");
    // A long comment whose line is joined to the one before it, and so changes.
    const std::string comment = "// " + std::string(length - 3, 'c');
    EXPECT_EQ(FormatScriptSource("if a then " + comment + "\r\nbegin x:=1 end;").text,
              "if a then {" + comment + "} begin\r\n   x := 1\r\nend;\r\n");
  }
  // A comment starting a line keeps the column it had, however far out.
  for (const std::size_t indent : {std::size_t{1} << 19, (std::size_t{1} << 20) - 1, std::size_t{1} << 20, std::size_t{3} << 20}) {
    SCOPED_TRACE(indent);
    const std::string blanks(indent, ' ');
    EXPECT_EQ(FormatScriptSource(blanks + "{ c }\r\nx:=1;").text, blanks + "{ c }\r\nx := 1;\r\n");
  }
}

TEST(SourceFormatter, TooDeepScriptsStayAsTheyWere) {
  std::string deep;
  for (int i = 0; i < 200; ++i) deep += "begin ";
  for (int i = 0; i < 200; ++i) deep += "end ";
  const TFormatResult r = FormatScriptSource(deep);
  EXPECT_EQ(r.outcome, TFormatOutcome::TooDeep);
  EXPECT_EQ(r.text, deep);
}

// Nothing of one formatting stays for the next: a small script after a large
// one, and runs on several threads at once, must come out exactly as the
// small script's own layout.
TEST(SourceFormatter, StorageKeptFromEarlierRunsLeavesNoTrace) {
  std::string large;
  for (int i = 0; i < 4000; ++i) large += "procedure P" + std::to_string(i) + "; begin if x>1 then y:=2 else z:=3 end;\r\n";
  const std::string small = "begin\r\nif a then b:=1 // note\r\nend.";
  const std::string smallLayout = "begin\n   if a then b := 1 // note\nend.\n";
  const std::string largeLayout = FormatScriptSource(large).text;
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Lf(FormatScriptSource(small).text), smallLayout);
    EXPECT_EQ(FormatScriptSource(large).text, largeLayout);
  }
  std::vector<std::string> results(4);
  std::vector<std::thread> threads;
  for (std::string& result : results)
    threads.emplace_back([&] { result = FormatScriptSource(&result == &results[0] ? large : small).text; });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(results[0], largeLayout);
  for (std::size_t i = 1; i < results.size(); ++i) EXPECT_EQ(Lf(results[i]), smallLayout);
}

TEST(SourceFormatter, SymbolsThatWouldMergeAreKeptApart) {
  // Written apart they scan as two symbols; a careless layout would glue them.
  for (const char* source : {"x := a( *b);", "y := 1 .5;", "z := a / /b;", "w := a : = b;"}) {
    const TFormatResult r = FormatScriptSource(source);
    EXPECT_EQ(r.outcome, TFormatOutcome::Formatted) << source;
    EXPECT_TRUE(SameScriptSymbols(source, r.text)) << source << " -> " << r.text;
  }
}

TEST(SourceFormatter, SymbolCheckTellsDifferentProgramsApart) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"begin x:=1 end", "BEGIN\r\n   X := 1\r\nEND\r\n", true},
      {"x := 1; { note } y", "x := 1;  y", true},
      {"begin x end", "begin y end", false},
      {"begin x end", "begins x end", false},
      {"x := 'a'", "x := 'A'", false},     // case counts in strings
      {"c := \"a\"", "c := \"A\"", false},  // and in characters
      {"x := 1", "x := 1;", false},
      {"x := 1;", "x := 1", false},
      {"a := b", "a : = b", false},
      {"x := 12", "x := 1 2", false},
      {"// c\r\nx", "// c x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameScriptSymbols(c.a, c.b), c.same) << c.a << " | " << c.b;
}

// Ordinary scripts made up from a seed: routines, nested blocks and
// statements, all three kinds of comments (some over several lines), strings
// with doubled quotes, character literals, and blanks and empty lines between
// any two pieces. "\n" marks a line end, to be written in any style.
class TScriptMaker {
 public:
  explicit TScriptMaker(unsigned seed) : rng_(seed) {}

  std::string Script() {
    out_ = "program p" + std::to_string(Pick(1000)) + ";";
    Gap();
    Put("var x, y: integer; s: string;");
    for (int r = Pick(4); r > 0; --r) {
      Put("procedure q" + std::to_string(r) + "(a: integer; var b: real);");
      if (Pick(3) == 0) Put("var t: integer;");
      Block(1);
      Put(";");
    }
    Block(0);
    Put(".");
    return out_;
  }

 private:
  int Pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  void Gap() {
    static const char* const kGaps[] = {" ", "  ", "\t", "\n", "\n  ", "\n\n\n", " \n\t"};
    out_ += kGaps[Pick(7)];
    if (Pick(6) == 0) {
      static const char* const kComments[] = {"{ note }", "(* old (* code *)", "// a line comment\n",
                                              "{ over\n  two lines }", "(* one\n\n three *)",
                                              "{(* kept   as   is *)}", "{ it's }"};
      out_ += kComments[Pick(7)];
      out_ += ' ';
    }
  }
  void Put(const std::string& piece) {
    out_ += piece;
    Gap();
  }
  void Block(int depth) {
    Put(Pick(2) ? "begin" : "BEGIN");
    for (int n = Pick(4); n >= 0; --n) {
      Statement(depth + 1);
      if (n > 0 || Pick(2)) Put(";");
    }
    Put("end");
  }
  void Statement(int depth) {
    static const char* const kSimple[] = {"x:=x+1", "y := -(x - 2) * 3", "writeln('it''s; {not} a comment')",
                                          "s:=\";\"", "s := \"'\"", "x:=$1F div 2", "b := 1.5e3 / x",
                                          "s:=#13#10'next'", "inc(x)", "t.begin:=x"};
    const int kind = depth > 4 ? 0 : Pick(7);
    switch (kind) {
      case 1: Put("if x > " + std::to_string(Pick(9)) + " then"); Statement(depth + 1);
              if (Pick(2)) { Put("else"); Statement(depth + 1); } break;
      case 2: Block(depth); break;
      case 3: Put("while x < 9 do"); Statement(depth + 1); break;
      case 4: Put("repeat"); Statement(depth + 1); Put("until x = 0"); break;
      case 5: Put("case x of 1:"); Statement(depth + 1); Put("; 2:"); Statement(depth + 1); Put("end"); break;
      case 6: Put("for x := 1 to 3 do"); Statement(depth + 1); break;
      default: Put(kSimple[Pick(10)]); break;
    }
  }

  std::mt19937 rng_;
  std::string out_;
};

// Style 0 CR LF, 1 LF, 2 CR, 3 any of them at random (a CR never right
// before an LF, which would join two line ends into one).
std::string WithLineEnds(const std::string& marked, int style, std::mt19937& rng) {
  static const char* const kEnds[] = {"\r\n", "\n", "\r"};
  std::string text;
  for (const char c : marked) {
    if (c != '\n') {
      text += c;
      continue;
    }
    int end = style < 3 ? style : static_cast<int>(rng() % 3);
    if (end == 1 && !text.empty() && text.back() == '\r') end = 2;
    text += kEnds[end];
  }
  return text;
}

// The characters a reader sees, up to blanks, line ends, letter case and
// comment brackets: formatting may change those and nothing else.
std::string Visible(const std::string& text) {
  std::string kept;
  for (const char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '{' && c != '}')
      kept += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const char* bracket : {"(*", "*)"})
    for (std::size_t at; (at = kept.find(bracket)) != std::string::npos;) kept.erase(at, 2);
  return kept;
}

TEST(SourceFormatter, GeneratedScriptsFormatInOneWayWhateverTheirLineEnds) {
  std::mt19937 rng(20261216);
  for (unsigned seed = 1; seed <= 300; ++seed) {
    const std::string marked = TScriptMaker(seed).Script();
    SCOPED_TRACE(marked);
    const TFormatResult first = FormatScriptSource(WithLineEnds(marked, 0, rng));
    ASSERT_EQ(first.outcome, TFormatOutcome::Formatted);
    for (int style = 1; style <= 3; ++style)
      EXPECT_EQ(FormatScriptSource(WithLineEnds(marked, style, rng)).text, first.text) << "line ends " << style;
    const std::string& text = first.text;
    // Every line ends with CR LF and no blank; no line end stands alone.
    ASSERT_TRUE(text.ends_with("\r\n"));
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r') {
        ASSERT_EQ(text[i + 1], '\n') << i;
        ASSERT_TRUE(i == 0 || (text[i - 1] != ' ' && text[i - 1] != '\t')) << i;
      }
      if (text[i] == '\n') {
        ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << i;
      }
    }
    EXPECT_EQ(Visible(text), Visible(marked));
    // A second formatting may still join a line the first one left (an else
    // and the begin after it), but from then on the layout stays.
    const std::string again = FormatScriptSource(text).text;
    EXPECT_EQ(Visible(again), Visible(marked));
    EXPECT_EQ(FormatScriptSource(again).text, again);
  }
}

// Every script of the project, and a corpus written for the risky
// constructs: formatting keeps the symbols and the compiled program, and
// formatting again changes nothing more.
std::vector<fs::path> CorpusScripts() {
  std::vector<fs::path> files;
  const fs::path data = ZELKOR_TEST_DATA_DIR;
  for (const char* folder : {"script-format", "script-run", "script/listings"})
    for (const auto& entry : fs::recursive_directory_iterator(data / folder))
      if (entry.is_regular_file() && entry.path().extension() == ".pas") files.push_back(entry.path());
  return files;
}

using test::ReadFile;

TEST(SourceFormatter, KeepsEveryScriptTheSameProgram) {
  const auto files = CorpusScripts();
  ASSERT_GT(files.size(), 50u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    const std::string source = ReadFile(file);
    const TFormatResult r = FormatScriptSource(source);
    if (r.outcome == TFormatOutcome::TooDeep) {
      // Deeper than the formatter's block stack (a test of 1,000 nested
      // parentheses): left exactly as it was.
      EXPECT_EQ(r.text, source);
      continue;
    }
    ASSERT_EQ(r.outcome, TFormatOutcome::Formatted);
    const auto before = test_support::CompileScript(source);
    const auto after = test_support::CompileScript(r.text);
    EXPECT_EQ(after.errorCount, before.errorCount);
    if (before.errorCount == 0) {
      EXPECT_EQ(after.program->Tables.CompilerText, before.program->Tables.CompilerText);
    }
    // Not promised, but a second pass that moves things shows a rule at odds with itself.
    EXPECT_EQ(FormatScriptSource(r.text).text, r.text);
  }
}

}  // namespace
}  // namespace zelkor
