// Golden p-code listings: each tests/data/script/listings/NAME.pas is a
// program named TEST0, whose table dump and code listing must equal NAME.lst.
#include <gtest/gtest.h>

#include "script_test_support.h"

namespace zelkor {
namespace {

using test_support::CompileScript;
using test_support::ReadDataFile;
using test_support::ToLf;

// Sources are kept with LF line ends; scripts are written with CR LF.
std::string ToCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

class ScriptListingTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ScriptListingTest, MatchesGoldenListing) {
  const std::string name = GetParam();
  const std::string source = ToCrLf(ReadDataFile("script/listings/" + name + ".pas"));
  const auto r = CompileScript(source);
  EXPECT_EQ(r.errorCount, 0);
  EXPECT_TRUE(r.ran);
  const std::string& text = r.program->Tables.CompilerText;
  EXPECT_EQ(ToLf(text), ReadDataFile("script/listings/" + name + ".lst"));
  // Every line of the text ends with CR LF.
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '\n') {
      EXPECT_TRUE(k > 0 && text[k - 1] == '\r') << "bare LF at " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, ScriptListingTest,
                         ::testing::Values("empty", "arithmetic", "if_else", "write", "functions", "loops",
                                           "structures", "relations"));

// A string literal in an expression is a coordinate in degrees.
TEST(ScriptListing, StringLiteralIsACoordinate) {
  const auto r = CompileScript("PROGRAM X; VAR R: REAL; BEGIN R := 'N 52 12.345'; END.");
  EXPECT_EQ(r.errorCount, 0);
  const TScriptTables& t = r.program->Tables;
  EXPECT_EQ(r.program->Code.Code[1].Op, OpLoadReal);
  EXPECT_NEAR(t.Real(r.program->Code.Code[1].Operand), 52.20575, 1e-12);
}

// READ names its variable by identifier index, which may exceed Level's 8 bits.
TEST(ScriptListing, ReadCarriesTheWholeIdentifierIndex) {
  std::string vars;
  for (int i = 0; i < 130; ++i) {
    vars += "V";
    vars += std::to_string(i);
    vars += ", ";
  }
  const auto r = CompileScript("PROGRAM X; VAR " + vars + "W: INTEGER; BEGIN READ(W); END.");
  EXPECT_EQ(r.errorCount, 0);
  const TScriptInstruction& read = r.program->Code.Code[1];
  EXPECT_EQ(read.Op, OpRead);
  EXPECT_EQ(read.Index, 144);
  EXPECT_EQ(r.program->Tables.IdentTable[read.Index].name, "W");
  EXPECT_EQ(read.Operand, IntType);
}

// Character codes above 127 are stored as full, non-negative values.
TEST(ScriptListing, CharCodesAreZeroExtended) {
  const auto r = CompileScript("PROGRAM X; CONST E = \"\xe9\"; VAR C: CHAR; BEGIN C := \"\xfc\"; C := E; END.");
  EXPECT_EQ(r.errorCount, 0);
  EXPECT_EQ(r.program->Code.Code[1].Operand, 0xFC);
  EXPECT_EQ(r.program->Code.Code[4].Operand, 0xE9);
}

// Nested routines are compiled first; the main program's entry follows them.
TEST(ScriptListing, MainProgramEntryFollowsNestedRoutines) {
  std::string source;
  for (char c : ReadDataFile("script/listings/functions.pas")) {
    if (c == '\n') source += '\r';
    source += c;
  }
  const auto r = CompileScript(source);
  const TScriptTables& t = r.program->Tables;
  EXPECT_EQ(t.IdentTable[TScriptTables::MainProgramIdent].adr, 18);
  EXPECT_EQ(t.IdentTable[16].adr, 0);   // F
  EXPECT_EQ(t.IdentTable[20].adr, 4);   // Q, inside P
  EXPECT_EQ(t.IdentTable[17].adr, 15);  // P's own statements after Q's code
}

TEST(ScriptListing, OnlyTest0IsListed) {
  const auto r = CompileScript("PROGRAM TEST1; BEGIN END.");
  EXPECT_EQ(r.program->Tables.CompilerText, "");
  EXPECT_EQ(r.program->Code.Count, 1);
}

}  // namespace
}  // namespace zelkor
