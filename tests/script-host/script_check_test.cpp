// The syntax check: golden listings for the error layouts, the message texts,
// and that a source without errors returns the run's output.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "framework/coord_text.h"
#include "field/position_source.h"
#include "script/script_check.h"

namespace zelkor {
namespace {

// Ends each entry with CR LF, so an empty string in a golden listing stands for a blank line: {"
// 1 error", "", ""} gives the count line and two blank lines after it.
std::string Crlf(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

TEST(ScriptCheck, CompiledSourceReturnsTheOutputEvenAfterARunTimeError) {
  const TScriptCheckResult r = ScriptCheck("PROGRAM A; VAR I: INTEGER; BEGIN WRITELN('x'); I := 0; I := 1 DIV I; END.", {});
  EXPECT_TRUE(r.Ok);
  EXPECT_TRUE(r.Ran);
  EXPECT_TRUE(r.Errors.empty());
  // Searching backwards from position 0 can match only at the very start, so this means "the text
  // begins with x".
  EXPECT_EQ(r.Text.rfind("x\r\n", 0), 0u) << r.Text;
  EXPECT_NE(r.Text.find("division by zero"), std::string::npos) << r.Text;
}

// A position copied as script source compiles and holds the position in
// every coordinate form, the minutes-and-seconds one with its quotes too.
TEST(ScriptCheck, PositionAssignmentsCompileInEveryCoordinateForm) {
  // 50.125 is exactly 50 degrees 7 minutes 30 seconds, while 8.6667 gives 40.002 minutes or 40
  // minutes 0.12 seconds, so the second value also tests the fraction. Its minus sign tests the
  // western hemisphere.
  const double lat = 50.125, lon = -8.6667;
  // The display mode lives outside this test and the loop overwrites it, so the value found here
  // is put back after the last mode.
  const int32_t saved = CoordDisplayMode;
  for (int32_t mode : {cdmDegrees, cdmMinutes, cdmMinutesSeconds}) {
    CoordDisplayMode = mode;
    // Only a line end is added after the assignments, so their text has to bring its own closing
    // semicolon, and it has to use the names Lat and Lon declared here.
    const std::string source = "PROGRAM P;\r\nVAR Lat, Lon: REAL;\r\nBEGIN\r\n" +
                               PositionAssignments(FormatLatitude(lat, true), FormatLongitude(lon, true)) +
                               "\r\nWRITELN(Lat:0:5, ' ', Lon:0:5);\r\nEND.";
    const TScriptCheckResult r = ScriptCheck(source, {});
    ASSERT_TRUE(r.Ok) << source << "\n" << r.Text;
    double shownLat = 0, shownLon = 0;
    // Both numbers must be read before they are compared. WRITELN gives five decimals, which costs
    // at most 0.000005 degrees and stays far below the tolerance of 0.0001.
    ASSERT_EQ(std::sscanf(r.Text.c_str(), "%lf %lf", &shownLat, &shownLon), 2) << r.Text;
    EXPECT_NEAR(shownLat, lat, 1e-4) << source;
    EXPECT_NEAR(shownLon, lon, 1e-4) << source;
  }
  CoordDisplayMode = saved;
}

TEST(ScriptCheck, NoErrorListingStillCountsZero) {
  EXPECT_EQ(ScriptListing("A\r\n", {}), Crlf({"Listing:", "", "    1 A", "", "    0 errors", "", ""}));
  // An empty first line ended by CR LF is one line, not two.
  EXPECT_EQ(ScriptListing("\r\nA\r\n", {}), Crlf({"Listing:", "", "    1 ", "    2 A", "", "    0 errors", "", ""}));
}

// The count line comes three line ends before " Incorrect source": the
// listing's own ending, kept as it is.
TEST(ScriptCheck, OneErrorGolden) {
  const TScriptCheckResult r = ScriptCheck("PROGRAM A;\r\nBEGIN\r\n  X := 1;\r\nEND.", {});
  EXPECT_FALSE(r.Ok);
  EXPECT_FALSE(r.Ran);
  ASSERT_EQ(r.Errors.size(), 1u);
  EXPECT_EQ(r.Errors[0].ErrorNo, 1100);
  // The caret stands under the X: source text begins after six characters and X is its third.
  // Three spaces before the caret belong to column 4, so the compiler reports the column just past
  // the symbol.
  EXPECT_EQ(r.Text, Crlf({"Listing:", "", "    1 PROGRAM A;", "    2 BEGIN", "    3   X := 1;",
                          "*****   ^  identifier not declared", "    4 END.", "", "    1 error", "", ""}) +
                        " Incorrect source");
}

// The caret follows the five stars after column minus 1 spaces, but at least two: column 10 gives
// nine, column 4 gives three, and columns 1 to 3 all give two. Messages from 1100 up bring a
// leading space of their own, hence the double space after their caret.
TEST(ScriptCheck, ListingLayouts) {
  struct Case {
    const char* name;
    std::string source;
    // Each entry is error number, line, column. The order matters: errors are placed as the lines
    // go by, so one whose line has already passed, or lies beyond the end, comes after the source
    // under a five-digit number. That number is the last line's, not the error's, and 00001 for an
    // empty source.
    std::vector<TScriptErrorEntry> errors;
    std::string listing;
  } cases[] = {
      {"line 3 column 10", "a\r\nb\r\nccccccccccc\r\nd\r\n", {{1114, 3, 10}},
       Crlf({"Listing:", "", "    1 a", "    2 b", "    3 ccccccccccc", "*****         ^  ';' expected", "    4 d",
             "", "    1 error", "", ""})},
      {"two on one line, in reporting order", "x\r\ny\r\n", {{13, 2, 5}, {181, 2, 1}},
       Crlf({"Listing:", "", "    1 x", "    2 y", "*****    ^ \";\" expected", "*****  ^ not expected", "",
             "    2 errors", "", ""})},
      {"columns 1 to 4", "z\r\n", {{0, 1, 1}, {1, 1, 2}, {2, 1, 3}, {5, 1, 4}},
       Crlf({"Listing:", "", "    1 z", "*****  ^ EOF expected", "*****  ^ ident expected",
             "*****  ^ IntNum expected", "*****   ^ string expected", "", "    4 errors", "", ""})},
      {"past the last line", "p\r\nq\r\n", {{1122, 3, 1}},
       Crlf({"Listing:", "", "    1 p", "    2 q", "00002", "*****  ^  '.' expected. check begin--ends", "",
             "    1 error", "", ""})},
      {"out of order", "p\r\nq\r\n", {{14, 2, 1}, {15, 1, 1}},
       Crlf({"Listing:", "", "    1 p", "    2 q", "*****  ^ \"BEGIN\" expected", "00002",
             "*****  ^ \"END\" expected", "", "    2 errors", "", ""})},
      {"empty source", "", {{7, 1, 1}},
       Crlf({"Listing:", "", "00001", "*****  ^ \"PROGRAM\" expected", "", "    1 error", "", ""})},
      {"lone CR and LF end lines", "a\rb\nc", {{1106, 3, 2}},
       Crlf({"Listing:", "", "    1 a", "    2 b", "    3 c", "*****  ^  incorrect symbol", "", "    1 error", "",
             ""})},
  };
  for (const Case& c : cases) EXPECT_EQ(ScriptListing(c.source, c.errors), c.listing) << c.name;
}

// The cases sit on the edges of the number ranges: 204 and 1177 still have a text, while 205, 1099
// and 1178 fall back to "Error: " and the number, as do the gap at 1167 and negative numbers.
TEST(ScriptCheck, MessageTexts) {
  struct Case {
    int32_t number;
    const char* text;
  } cases[] = {
      {0, "EOF expected"},
      {6, "buch expected"},
      {7, "\"PROGRAM\" expected"},
      {14, "\"BEGIN\" expected"},
      {96, "\"WPTSSAVEOZI\" expected"},
      {171, "\"^\" expected"},
      {180, "\"TYPE\" expected"},
      {181, "not expected"},
      {183, "invalid Const"},
      {184, "invalid Const"},
      {189, "invalid Factor"},
      {190, "invalid Factor"},
      {193, "invalid WriteExp"},
      {194, "invalid WriteExp"},
      {203, "this symbol not expected in Block"},
      {204, "this symbol not expected in PASCALS"},
      {1100, " identifier not declared"},
      {1163, " string expected"},
      {1164, " number out of range"},
      {1165, " nesting too deep"},
      {1166, " type too large for the data stack"},
      {1167, "Error: 1167"},
      {1171, " too many identifiers"},
      {1177, " too many string characters"},
      {1178, "Error: 1178"},
      {205, "Error: 205"},
      {500, "Error: 500"},
      {1099, "Error: 1099"},
      {-1, "Error: -1"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScriptMessageText(c.number), c.text) << c.number;
  // The program's own messages may come from the language file; the others never do.
  const TScriptMessageLookup german = [](int32_t n) -> std::optional<std::string> { return "L" + std::to_string(n); };
  // The lookup answers for every number, so the unchanged text of 1100 below shows that its answer
  // is not used there.
  EXPECT_EQ(ScriptMessageText(1165, german), "L1165");
  EXPECT_EQ(ScriptMessageText(1100, german), " identifier not declared");
}

// Every message is spelled right and has its German twin; the two languages
// give the same kind of text for every number (a symbol's name stays).
TEST(ScriptCheck, MessagesInBothLanguages) {
  const auto de = TScriptLanguage::German;
  const struct {
    int32_t number;
    const char* english;
    // Compared byte for byte: the u umlaut is the single byte 0xFC, not a UTF-8 pair.
    const char* german;
  } cases[] = {
      {0, "EOF expected", "EOF erwartet"},
      {14, "\"BEGIN\" expected", "\"BEGIN\" erwartet"},
      {189, "invalid Factor", "ung\xFCltiger Faktor"},
      {204, "this symbol not expected in PASCALS", "dieses Symbol ist in PASCALS nicht erwartet"},
      {1100, " identifier not declared", " Bezeichner nicht vereinbart"},
      {1159, " real expected", " real erwartet"},
      {1160, " integer expected", " integer erwartet"},
      {1161, " char expected", " char erwartet"},
      {1171, " too many identifiers", " zu viele Bezeichner"},
      {1167, "Error: 1167", "Fehler: 1167"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScriptMessageText(c.number), c.english) << c.number;
    EXPECT_EQ(ScriptMessageText(c.number, {}, de), c.german) << c.number;
  }
  // Runs from below zero to past the last text, so the numbers without a message are compared too,
  // as "Error: n" against "Fehler: n".
  for (int32_t n = -2; n <= 1200; ++n) {
    const std::string english = ScriptMessageText(n), german = ScriptMessageText(n, {}, de);
    EXPECT_EQ(english.find("exspected"), std::string::npos) << n;
    EXPECT_FALSE(german.empty()) << n;
    // Compares two truth values: either both languages say that something is expected or neither
    // does. A translation that changes the kind of message fails here even if it is not in the
    // table.
    EXPECT_EQ(english.find("expected") != std::string::npos, german.find("erwartet") != std::string::npos) << n;
    // 1164 to 1166 are left out because such messages take their translation from the lookup, as
    // 1165 does above, and none is passed here.
    if (n < 1164 || n > 1166) EXPECT_NE(english, german) << n;
  }
  // "Fehler" is both singular and plural, so the counts 0 and 1 use the same word, unlike "error"
  // and "errors".
  EXPECT_EQ(ScriptListing("A\r\n", {}, {}, de), Crlf({"Programmliste:", "", "    1 A", "", "    0 Fehler", "", ""}));
  EXPECT_EQ(ScriptListing("A\r\n", {{1100, 1, 2}}, {}, de),
            Crlf({"Programmliste:", "", "    1 A", "*****  ^  Bezeichner nicht vereinbart", "", "    1 Fehler", "",
                  ""}));
}

// Errors of a real compile land where the listing says the editor finds them.
TEST(ScriptCheck, ErrorsOfARealCompileAreListedUnderTheirLines) {
  const TScriptCheckResult r = ScriptCheck("PROGRAM A;\r\nVAR I: INTEGER;\r\nBEGIN\r\n  I := ;\r\n  J := 2;\r\nEND.", {});
  // At least two, not exactly two, since one mistake may lead to further reports. The test must
  // stop here if there are fewer, because front and back need entries and the plural below needs
  // more than one.
  ASSERT_GE(r.Errors.size(), 2u);
  EXPECT_EQ(r.Errors.front().Line, 4);
  EXPECT_EQ(r.Errors.back().Line, 5);
  EXPECT_NE(r.Text.find("    4   I := ;\r\n*****"), std::string::npos) << r.Text;
  EXPECT_NE(r.Text.find("    " + std::to_string(r.Errors.size()) + " errors\r\n"), std::string::npos);
}

}  // namespace
}  // namespace zelkor
