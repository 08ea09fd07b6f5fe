/*
 * Checks the compiler's tables: their standard contents, how declarations fill them, and what
 * happens at and just past each capacity. The first test initialises the tables directly; the
 * others compile a generated program and then read its errors, whether it was run, and the tables
 * left behind. Program wraps declarations and statements into a complete source, and the small
 * generators repeat numbered pieces to fill one chosen table. The standard names end at entry 13,
 * so a program's own names start at 14 in order of declaration, and the fixed indices in the tests
 * rest on that.
 */
#include "script/script_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "script_test_support.h"

namespace zelkor {
namespace {

using test_support::CompileScript;
using test_support::Lines;
using test_support::TCompileResult;

int CountErrors(const TCompileResult& r, int32_t number) {
  return static_cast<int>(std::count_if(r.errors.begin(), r.errors.end(), [&](const auto& e) { return e.number == number; }));
}

// The statements must bring their own final ";", since the last statement of a program body needs
// one before END. Without statements the body is empty, which is allowed.
std::string Program(const std::string& declarations, const std::string& statements = "") {
  return "PROGRAM T;\r\n" + declarations + "\r\nBEGIN\r\n" + statements + "\r\nEND.";
}

TEST(ScriptTables, StandardNames) {
  TScriptTables t;
  t.Init();
  EXPECT_EQ(t.IdentCount, 13);
  const char* names[] = {"FALSE", "TRUE", "PI", "EUL", "REAL", "CHAR", "BOOLEAN", "INTEGER",
                         "READ", "READLN", "WRITE", "WRITELN"};
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(t.IdentTable[i].name, names[i - 1]);
    // Each standard name links to the one declared just before it, so the names form one chain
    // that ends at entry 0.
    EXPECT_EQ(t.IdentTable[i].link, i - 1);
    EXPECT_EQ(t.IdentTable[i].lev, 0);
  }
  EXPECT_EQ(t.IdentTable[2].adr, 1);
  EXPECT_EQ(t.IdentTable[8].obj, TypeObj);
  EXPECT_EQ(t.IdentTable[12].adr, 4);
  EXPECT_EQ(t.IdentTable[13].name, std::string(10, ' '));
  EXPECT_EQ(t.RealTable[1], 3.141592653589793);
  EXPECT_EQ(t.RealTable[2], 2.718281828459);
  EXPECT_EQ(t.BlockTable[1].last, 13);
  EXPECT_EQ(t.BlockTable[1].lpar, 1);
  EXPECT_EQ(t.ScriptDisplay[0], 1);
}

TEST(ScriptTables, EqualRealsShareASlot) {
  const TCompileResult r = CompileScript(Program("CONST A = 2.5; B = 2.5; C = 3.1415926535897931;"));
  EXPECT_EQ(r.errorCount, 0);
  const TScriptTables& t = r.program->Tables;
  // PI, EUL and one shared 2.5. C is written with one more digit than the stored PI but converts
  // to the same double, so it adds no slot.
  EXPECT_EQ(t.RealCount, 3);
  EXPECT_EQ(t.IdentTable[14].adr, 3);
  EXPECT_EQ(t.IdentTable[15].adr, 3);
  EXPECT_EQ(t.IdentTable[16].adr, 1);  // the stored PI
}

// Every table overflow counts as a compile error, so truncated code never runs.
struct TOverflowCase {
  const char* name;
  std::string source;
  // Table number 1 to 7: added to ErrTableOverflowBase it gives the expected error, and it also
  // picks the name in the expected message.
  int32_t table;
};

// prefix + i + suffix, built by appending (GCC 12 warns falsely on the
// chained form).
std::string Numbered(const char* prefix, int i, const char* suffix) {
  std::string s = prefix;
  s += std::to_string(i);
  s += suffix;
  return s;
}

std::string Repeat(int n, const std::function<std::string(int)>& piece) {
  std::string s;
  for (int i = 0; i < n; ++i) s += piece(i);
  return s;
}

// The headings come first, then one body for each, innermost first. For n = 2 this gives the
// headings P0 and P1, the body of P1 and then that of P0, so the last procedure lies n levels
// below the main program.
std::string NestedProcedures(int n) {
  return Repeat(n, [](int i) { return Numbered("PROCEDURE P", i, ";\r\n"); }) + "BEGIN END;\r\n" +
         Repeat(n - 1, [](int) { return "BEGIN END;\r\n"; });
}

std::string Assignments(int n) { return Repeat(n, [](int) { return "X := 1;\r\n"; }); }

// 253 characters between the quotes is the longest literal kept whole.
std::string WriteLiterals(int total) {
  // With its two quotes a literal of 253 characters is 255 long, the most the scanner's raw text
  // holds. A total of 5999 becomes 23 full literals (5819 characters) and one of 180; for 6000 the
  // last one has 181.
  std::string s;
  while (total > 0) {
    const int k = std::min(total, 253);
    s += "WRITE('" + std::string(k, 'x') + "');\r\n";
    total -= k;
  }
  return s;
}

class ScriptTableLimits : public ::testing::TestWithParam<std::pair<TOverflowCase, TOverflowCase>> {};

TEST_P(ScriptTableLimits, FullTableCompilesAndOneMoreIsAnError) {
  const auto& [fits, overflows] = GetParam();
  const TCompileResult ok = CompileScript(fits.source);
  EXPECT_EQ(ok.errorCount, 0) << fits.name;
  EXPECT_TRUE(ok.ran);
  // The program is named T, not TEST0, so no listing is written and the text holds nothing but
  // overflow messages.
  EXPECT_EQ(ok.program->Tables.CompilerText, "");

  const TCompileResult bad = CompileScript(overflows.source);
  // The overflow must be reported exactly once; errors with other numbers are not looked at.
  EXPECT_EQ(CountErrors(bad, ErrTableOverflowBase + overflows.table), 1) << overflows.name;
  EXPECT_FALSE(bad.ran);
  // Indexed by table number, so entry 0 is only a filler. The names are padded to ten characters,
  // and the blanks are part of the message.
  static const char* const names[] = {"", "identifier", "procedures", "reals     ", "arrays    ",
                                      "levels    ", "code      ", "strings   "};
  EXPECT_EQ(bad.program->Tables.CompilerText,
            std::string("\r\n compiler table for ") + names[overflows.table] + " is too small\r\n");
}

// Yields 0.5, 1.5, 2.5 and so on. The values must differ from each other and from PI and EUL,
// because equal reals share a slot and would not fill the table.
std::string Reals(int n) {
  return "CONST " + Repeat(n, [](int i) { return Numbered("R", i, " = ") + Numbered("", i, ".5; "); });
}
std::string Vars(int n) {
  return "VAR " + Repeat(n, [](int i) { return Numbered("V", i, ": INTEGER; "); });
}
// Each variable spells out its own array type and so takes an array entry. Two elements each keep
// 31 arrays far from the storage limit, so only the array table can overflow.
std::string Arrays(int n) {
  return "VAR " + Repeat(n, [](int i) { return Numbered("A", i, ": ARRAY [1..2] OF INTEGER; "); });
}
// The procedures stand side by side, all on the same level, so they use up blocks without touching
// the level limit that NestedProcedures aims at.
std::string Procedures(int n) {
  return Repeat(n, [](int i) { return Numbered("PROCEDURE P", i, "; BEGIN END;\r\n"); });
}

INSTANTIATE_TEST_SUITE_P(Capacities, ScriptTableLimits, ::testing::Values(
  // 186 identifiers after the 14 standard ones fill entries 0..199.
  std::pair{TOverflowCase{"186 identifiers", Program(Vars(186)), 1},
            TOverflowCase{"187 identifiers", Program(Vars(187)), 1}},
  // The main program takes block 2, so 18 procedures fill the 20 blocks.
  std::pair{TOverflowCase{"18 procedures", Program(Procedures(18)), 2},
            TOverflowCase{"19 procedures", Program(Procedures(19)), 2}},
  // PI and EUL count: 97 more reals fill the 99 slots; then even PI's value is refused.
  std::pair{TOverflowCase{"97 reals", Program(Reals(97)), 3},
            TOverflowCase{"98th real repeats", Program(Reals(97) + "X = 0.5;"), 3}},
  std::pair{TOverflowCase{"30 arrays", Program(Arrays(30)), 4},
            TOverflowCase{"31 arrays", Program(Arrays(31)), 4}},
  // The main program is level 1, so six nested procedures reach level 7.
  std::pair{TOverflowCase{"level 7", Program(NestedProcedures(6)), 5},
            TOverflowCase{"level 8", Program(NestedProcedures(7)), 5}},
  // 666 assignments of three instructions, one HALT and the final halt: 2000.
  std::pair{TOverflowCase{"2000 instructions", Program("VAR X: INTEGER;", Assignments(666) + "HALT;"), 6},
            TOverflowCase{"2001 instructions", Program("VAR X: INTEGER;", Assignments(666) + "HALT; HALT;"), 6}},
  std::pair{TOverflowCase{"5999 string characters", Program("", WriteLiterals(5999)), 7},
            TOverflowCase{"6000 string characters", Program("", WriteLiterals(6000)), 7}}
));

TEST(ScriptTables, CodeStoreStopsAt2000) {
  const TCompileResult r = CompileScript(Program("VAR X: INTEGER;", Assignments(700)));
  // 700 assignments of three instructions and the final halt would need 2101; the count stays at
  // the capacity.
  EXPECT_EQ(r.program->Code.Count, 2000);
  EXPECT_FALSE(r.ran);
}

struct TTypeSizeCase {
  const char* declarations;
  // The complete list of error numbers in the order reported; an empty list means the declarations
  // must compile.
  std::vector<int32_t> errors;
};

class ScriptTypeSizes : public ::testing::TestWithParam<TTypeSizeCase> {};

// Sizes are computed in 64 bits: no type wraps to a small size.
TEST_P(ScriptTypeSizes, TooLargeForTheStackIsAnError) {
  const TCompileResult r = CompileScript(Program(GetParam().declarations));
  std::vector<int32_t> numbers;
  for (const auto& e : r.errors) numbers.push_back(e.number);
  EXPECT_EQ(numbers, GetParam().errors) << GetParam().declarations;
  if (!r.errors.empty()) {
    EXPECT_FALSE(r.ran);
  }
}

// 3000 units are accepted for a type and 3002 (two fields of 1501) refused, while the main
// program's own variables already fail at 2996. The array from -131071 to -128072 has exactly 3000
// elements, so its type passes and only the main program is too large. 65536 times 65536 is 2 to
// the 32nd, which would wrap to 0 in 32 bits.
INSTANTIATE_TEST_SUITE_P(Arrays, ScriptTypeSizes, ::testing::Values(
  TTypeSizeCase{"VAR A: ARRAY [1..2995] OF REAL;", {}},
  TTypeSizeCase{"VAR A: ARRAY [1..2996] OF REAL;", {ErrMainTooLarge}},
  TTypeSizeCase{"PROCEDURE P; VAR A: ARRAY [1..2996] OF REAL; BEGIN END;", {}},
  TTypeSizeCase{"VAR A: ARRAY [-131071..-128072] OF REAL;", {ErrMainTooLarge}},
  TTypeSizeCase{"TYPE T = ARRAY [-131071..131071] OF INTEGER;", {ErrTypeTooLarge}},
  TTypeSizeCase{"TYPE T = ARRAY [1..131072] OF INTEGER;", {ErrBounds}},
  TTypeSizeCase{"TYPE T = ARRAY [1..65536] OF ARRAY [1..65536] OF INTEGER;", {ErrTypeTooLarge}},
  TTypeSizeCase{"TYPE T = ARRAY [1..2, 1..3000] OF INTEGER;", {ErrTypeTooLarge}},
  TTypeSizeCase{"TYPE T = ARRAY [1..3000] OF INTEGER;", {}},
  TTypeSizeCase{"TYPE T = RECORD A, B: ARRAY [1..1501] OF REAL; END;", {ErrTypeTooLarge}},
  TTypeSizeCase{"TYPE T = RECORD A, B: ARRAY [1..1500] OF REAL; END;", {}}
));

TEST(ScriptTables, BoundOutOfRangeBecomesZero) {
  const TCompileResult r = CompileScript(Program("TYPE T = ARRAY [1..131072] OF INTEGER;"));
  const TScriptArray& a = r.program->Tables.ArrayTable[1];
  // The lower bound 1 was valid, yet both bounds are set to 0. That leaves a consistent array of
  // one element, 0 - 0 + 1.
  EXPECT_EQ(a.low, 0);
  EXPECT_EQ(a.high, 0);
  EXPECT_EQ(a.size, 1);
}

TEST(ScriptTables, TenSignificantCharacters) {
  TCompileResult r = CompileScript(Program("VAR ABCDEFGHIJ1, ABCDEFGHIJ2: INTEGER;"));
  // Both names are cut to ABCDEFGHIJ, so the second counts as declared twice.
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].number, ErrDuplicate);
  EXPECT_EQ(r.program->Tables.IdentTable[14].name, "ABCDEFGHIJ");
}

TEST(ScriptTables, InnerDeclarationHidesOuter) {
  TCompileResult r = CompileScript(Program(
      "VAR X: INTEGER; PROCEDURE P; VAR X: REAL; BEGIN X := 1.5; END;", "X := 2; P;"));
  EXPECT_EQ(r.errorCount, 0);
  TScriptTables& t = r.program->Tables;
  // The outer X is entry 14, P is 15 and the inner X is 16. The search from level 2 must meet the
  // inner one first.
  EXPECT_EQ(t.Locate("X", 2), 16);
  EXPECT_EQ(t.IdentTable[16].typ, RealType);
  EXPECT_EQ(t.IdentTable[16].lev, 2);
}

TEST(ScriptTables, DuplicateKeepsTheFirstDeclaration) {
  const TCompileResult r = CompileScript(Program("VAR X: INTEGER; Y: INTEGER; X: REAL;"));
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].number, ErrDuplicate);
  const TScriptTables& t = r.program->Tables;
  // Only X (14) and Y (15) were entered; the refused second X takes no entry and leaves the type
  // of the first as it was.
  EXPECT_EQ(t.IdentCount, 15);
  EXPECT_EQ(t.IdentTable[14].typ, IntType);
  EXPECT_EQ(t.IdentTable[15].typ, IntType);
}

}  // namespace
}  // namespace zelkor
