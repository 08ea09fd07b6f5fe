// Erroneous sources and the errors they report, with line and column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_test_support.h"

namespace zelkor {
namespace {

using test_support::CompileScript;
using test_support::Lines;
using test_support::TReportedError;

// Where an error is expected: the occurrence-th appearance of anchor in the
// source, or line and column given directly (anchor empty).
struct TExpected {
  // Either a symbol code, when that symbol was expected and missing, or one of the Err numbers.
  int32_t number;
  // Only the start of the anchor counts, so it may run past the faulty symbol to make the match
  // unique, as in "A: REAL" for the second A.
  std::string anchor;
  // Counted from 1 over the whole source, heading included: the semicolon of PROGRAM X; is already
  // occurrence 1 of ";".
  int occurrence = 1;
  // Line and column are read only when the anchor is empty. That serves errors at the end of the
  // text, where no character is left to point at.
  int32_t line = 0;
  int32_t column = 0;
};

struct TErrorCase {
  // Becomes the last part of the gtest name, so it must be unique within its suite and hold only
  // letters, digits and underscores.
  const char* name;
  std::string source;
  // In the order they are reported. An empty list means that the source must compile and run.
  std::vector<TExpected> errors;
};

// Line and column as the scanner counts them: line 1 starts at column 3,
// later lines (after CR LF) at column 2.
TReportedError Locate(const std::string& source, const TExpected& e) {
  if (e.anchor.empty()) return {e.number, e.line, e.column};
  size_t at = std::string::npos;
  // While at is npos the search starts at 0; after a hit it starts one character further on, so
  // overlapping matches count too.
  for (int k = 0; k < e.occurrence; ++k) at = source.find(e.anchor, at == std::string::npos ? 0 : at + 1);
  if (at == std::string::npos) {
    // ADD_FAILURE marks the test as failed without leaving the function, so a value still has to
    // be returned.
    ADD_FAILURE() << "anchor not found: " << e.anchor;
    return {e.number, 0, 0};
  }
  int32_t line = 1;
  // The start value makes the first line's columns come out as offset + 3. After a CR at offset k
  // the start becomes k + 1, so the character behind the LF, at k + 2, gets column 2.
  int64_t lineStart = -2;
  for (size_t k = 0; k < at; ++k)
    if (source[k] == '\r') {
      ++line;
      lineStart = static_cast<int64_t>(k) + 1;
    }
  // Adding 1 before the subtraction matches both start values: the "1" in kP + "CONST A 1;" is at
  // offset 19, and 19 + 1 + 2 gives column 22.
  return {e.number, line, static_cast<int32_t>(static_cast<int64_t>(at) + 1 - lineStart)};
}

class CompileErrorTest : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(CompileErrorTest, ReportsNumberAndPosition) {
  const TErrorCase& c = GetParam();
  const auto r = CompileScript(c.source);
  std::vector<TReportedError> expected;
  for (const TExpected& e : c.errors) expected.push_back(Locate(c.source, e));
  // The whole list is compared in order, so a follow-up error fails the case just as a missing one
  // does. This is how the cases pin down recovery after a fault as well as the fault itself.
  EXPECT_EQ(r.errors, expected) << c.source;
  // The compiler's own count must agree with the list of reports.
  EXPECT_EQ(r.errorCount, static_cast<int32_t>(expected.size()));
  // One error is enough to keep the program from running, and a clean compile must run it.
  EXPECT_EQ(r.ran, expected.empty());
}

// The heading is 11 characters long, so whatever follows it starts at column 14.
const std::string kP = "PROGRAM X; ";

INSTANTIATE_TEST_SUITE_P(SymbolExpected, CompileErrorTest, ::testing::Values(
  TErrorCase{"Program", "BEGIN END.", {{SymProgram, "BEGIN"}}},
  TErrorCase{"Ident", "PROGRAM; BEGIN END.", {{SymIdent, ";"}}},
  TErrorCase{"OnlyProgram", "PROGRAM", {{SymIdent, "", 1, 2, 1}}},
  TErrorCase{"Semicolon", kP + "BEGIN WRITELN END.", {{SymSemicolon, "END"}}},
  TErrorCase{"LParen", kP + "VAR I: INTEGER; BEGIN READLN; END.", {{SymLParen, ";", 3}}},
  TErrorCase{"RParen", "PROGRAM X(A, B; BEGIN END.", {{SymRParen, ";"}}},
  TErrorCase{"Colon", kP + "VAR I INTEGER; BEGIN END.", {{SymColon, "INTEGER"}}},
  TErrorCase{"Becomes", kP + "VAR I: INTEGER; BEGIN FOR I 1 TO 2 DO HALT; END.", {{SymBecomes, "1"}}},
  TErrorCase{"Equals", kP + "CONST A 1; BEGIN END.", {{SymEql, "1"}}},
  TErrorCase{"DotDot", kP + "TYPE T = ARRAY [1 2] OF INTEGER; BEGIN END.", {{SymDotDot, "2"}}},
  TErrorCase{"LBracket", kP + "TYPE T = ARRAY 1..2] OF INTEGER; BEGIN END.", {{SymLBracket, "1"}}},
  TErrorCase{"RBracket", kP + "VAR A: ARRAY [1..2] OF INTEGER; BEGIN A[1 := 2; END.", {{SymRBracket, ":="}}},
  TErrorCase{"Of", kP + "TYPE T = ARRAY [1..2] INTEGER; BEGIN END.", {{SymOf, "INTEGER"}}},
  TErrorCase{"Then", kP + "BEGIN IF 1 = 1 HALT; END.", {{SymThen, "HALT"}}},
  TErrorCase{"Do", kP + "BEGIN WHILE 1 = 1 HALT; END.", {{SymDo, "HALT"}}},
  TErrorCase{"Until", kP + "BEGIN REPEAT HALT END.", {{SymUntil, "END"}}},
  TErrorCase{"Begin", "PROGRAM X;", {{SymBegin, "", 1, 2, 1}}},
  TErrorCase{"End", kP + "BEGIN HALT; .", {{SymEnd, "."}}},
  TErrorCase{"Period", kP + "BEGIN END", {{SymPeriod, "", 1, 2, 1}}},
  TErrorCase{"FunctionWithoutResultType", kP + "FUNCTION F; BEGIN END; BEGIN END.", {{SymColon, ";", 2}}}
), [](const auto& info) { return std::string(info.param.name); });

// These faults have numbers of their own because more than one symbol could have followed.
// Semicolons work differently by level: the body of a block wants one after each statement, so
// WRITELN END fails in the suite above, while an inner BEGIN ... END uses them as separators, so
// HALT; END fails here at the END. No built-in compiler is passed, which is why WPTSCLEAR and SQRT
// end in errors.
INSTANTIATE_TEST_SUITE_P(Syntax, CompileErrorTest, ::testing::Values(
  TErrorCase{"ParameterItem", kP + "PROCEDURE P(1); BEGIN END; BEGIN END.", {{ErrParameterItem, "1"}}},
  TErrorCase{"SignedConstant", kP + "CONST A = -\"B\"; BEGIN END.", {{ErrSignedConstant, "\"B\""}}},
  TErrorCase{"Constant", kP + "CONST A = ; BEGIN END.", {{ErrConstant, ";", 2}}},
  TErrorCase{"ArrayBounds", kP + "TYPE T = ARRAY [1..2; BEGIN END.", {{ErrArrayBounds, ";", 2}}},
  TErrorCase{"TypeSpec", kP + "VAR A: 5; BEGIN END.", {{ErrTypeSpec, "5"}}},
  TErrorCase{"FactorFollow", kP + "VAR I: INTEGER; BEGIN I := I I; END.", {{ErrFactorFollow, "I;"}}},
  TErrorCase{"Factor", kP + "VAR I: INTEGER; BEGIN I := ; END.", {{ErrFactor, ";", 3}}},
  TErrorCase{"TextBuiltinInExpression", kP + "VAR R: REAL; BEGIN R := WGS84(1, 2); END.", {{ErrFactor, "WGS84"}}},
  TErrorCase{"WriteWidth", kP + "BEGIN WRITE(1:2 3); END.", {{ErrWriteWidth, "3"}}},
  TErrorCase{"WriteValue", kP + "BEGIN WRITE(1 2); END.", {{ErrWriteValue, "2"}}},
  TErrorCase{"WriteItem", kP + "BEGIN WRITE(;); END.", {{ErrWriteItem, ";", 2}}},
  TErrorCase{"ForDirection", kP + "VAR I: INTEGER; BEGIN FOR I := 1 UPTO 2 DO HALT; END.", {{ErrForDirection, "UPTO"}}},
  TErrorCase{"IfFollow", kP + "BEGIN IF TRUE THEN HALT HALT; END.", {{ErrIfFollow, "HALT", 2}}},
  TErrorCase{"CallFollow", kP + "PROCEDURE P; BEGIN END; BEGIN P 1; END.", {{ErrCallFollow, "1"}}},
  TErrorCase{"Statement", kP + "BEGIN BEGIN HALT; END; END.", {{ErrStatement, "END"}}},
  TErrorCase{"BlockSkip", kP + "VAR A: INTEGER; 5 BEGIN END.", {{ErrBlockSkip, "5"}}},
  TErrorCase{"ProgramSkip", kP + "BEGIN END; .", {{ErrProgramSkip, ";", 2}}},
  TErrorCase{"StatementBuiltinNotAvailable", kP + "BEGIN WPTSCLEAR; END.", {{ErrStandardProc, "WPTSCLEAR"}}},
  TErrorCase{"FunctionBuiltinNotAvailable", kP + "VAR R: REAL; BEGIN R := SQRT(2); END.", {{ErrFactor, "SQRT"}}}
), [](const auto& info) { return std::string(info.param.name); });

// Operand types are checked once the right operand has been read, so the error sits there even if
// the left one is at fault: 1 AND TRUE is reported at TRUE. In 1 < 2 < 3 the first comparison
// gives a boolean, which then cannot be compared with 3. Types match by declaration, not by shape:
// two arrays written alike are still different types. A function's name can be assigned only
// inside that function, and a VAR argument must have exactly the parameter's type, without the
// integer to real conversion that assignment allows.
INSTANTIATE_TEST_SUITE_P(Semantic, CompileErrorTest, ::testing::Values(
  TErrorCase{"NotDeclared", kP + "VAR A: INTEGER; BEGIN A := Y; END.", {{ErrNotDeclared, "Y"}}},
  TErrorCase{"NoSuchField", kP + "VAR R: RECORD F: INTEGER; END; BEGIN R.G := 1; END.", {{ErrNotDeclared, "G :="}}},
  TErrorCase{"Duplicate", kP + "VAR A: INTEGER; A: REAL; BEGIN END.", {{ErrDuplicate, "A: REAL"}}},
  TErrorCase{"FunctionType", kP + "TYPE T = ARRAY [1..2] OF INTEGER; FUNCTION F: T; BEGIN END; BEGIN END.",
             {{ErrFunctionType, "T;"}}},
  TErrorCase{"ConditionType", kP + "BEGIN IF 1 THEN HALT; END.", {{ErrConditionType, "1"}}},
  TErrorCase{"WhileCondition", kP + "BEGIN WHILE 1.5 DO HALT; END.", {{ErrConditionType, "1.5"}}},
  TErrorCase{"UntilCondition", kP + "BEGIN REPEAT HALT UNTIL \"A\"; END.", {{ErrConditionType, "\"A\""}}},
  TErrorCase{"ForVariableType", kP + "VAR R: REAL; BEGIN FOR R := 1 TO 10 DO HALT; END.",
             {{ErrForVariableType, "R :="}, {ErrForValueType, "1"}, {ErrForValueType, "10"}}},
  TErrorCase{"ForValueType", kP + "VAR I: INTEGER; BEGIN FOR I := 1.0 TO 10 DO HALT; END.", {{ErrForValueType, "1.0"}}},
  TErrorCase{"NotConstant", kP + "VAR V: INTEGER; CONST C = V; BEGIN END.", {{ErrNotConstant, "V;"}}},
  TErrorCase{"IndexType", kP + "VAR A: ARRAY [1..2] OF INTEGER; BEGIN A[\"a\"] := 1; END.", {{ErrIndexType, "\"a\""}}},
  TErrorCase{"BoundsReversed", kP + "TYPE T = ARRAY [2..1] OF INTEGER; BEGIN END.", {{ErrBounds, "1]"}}},
  TErrorCase{"BoundReal", kP + "TYPE T = ARRAY [1.5..2] OF INTEGER; BEGIN END.", {{ErrBounds, "1.5"}}},
  TErrorCase{"BoundTooLarge", kP + "TYPE T = ARRAY [1..131072] OF INTEGER; BEGIN END.", {{ErrBounds, "131072"}}},
  TErrorCase{"NotArray", kP + "VAR I: INTEGER; BEGIN I[1] := 1; END.", {{ErrNotArray, "1]"}}},
  TErrorCase{"NotTypeName", kP + "VAR I: INTEGER; J: I; BEGIN END.", {{ErrNotTypeName, "I;"}}},
  TErrorCase{"UndefinedType", kP + "TYPE T = U; VAR V: T; BEGIN END.", {{ErrNotDeclared, "U"}, {ErrUndefinedType, "T;"}}},
  TErrorCase{"NotRecord", kP + "VAR I: INTEGER; BEGIN I.F := 1; END.", {{ErrNotRecord, "F"}}},
  TErrorCase{"AndNotBoolean", kP + "VAR B: BOOLEAN; BEGIN B := 1 AND TRUE; END.", {{ErrNotBoolean, "TRUE"}}},
  TErrorCase{"NotNotBoolean", kP + "VAR B: BOOLEAN; BEGIN B := NOT 1; END.", {{ErrNotBoolean, "1"}}},
  TErrorCase{"PlusNotNumber", kP + "VAR B: BOOLEAN; I: INTEGER; BEGIN I := B + 1; END.", {{ErrNotNumber, "1;"}}},
  TErrorCase{"MinusNotNumber", kP + "VAR B: BOOLEAN; BEGIN B := -B; END.", {{ErrNotNumber, "B;"}}},
  TErrorCase{"PowerNotNumber", kP + "VAR R: REAL; BEGIN R := \"A\" ^ 2; END.", {{ErrNotNumber, "2;"}}},
  TErrorCase{"DivNotInteger", kP + "VAR R: REAL; I: INTEGER; BEGIN I := R DIV 2; END.", {{ErrNotInteger, "2;"}}},
  TErrorCase{"Compare", kP + "VAR B: BOOLEAN; BEGIN B := B < 1; END.", {{ErrCompare, "1;"}}},
  TErrorCase{"RelationsChainFromTheLeft", kP + "VAR B: BOOLEAN; BEGIN B := 1 < 2 < 3; END.", {{ErrCompare, "3;"}}},
  TErrorCase{"ProcedureResultTypeIgnored", kP + "PROCEDURE P: UNKNOWN; BEGIN END; BEGIN P; END.", {}},
  TErrorCase{"RecursiveFunction", kP + "FUNCTION F(N: INTEGER): INTEGER; BEGIN IF N > 0 THEN F := N * F(N - 1) ELSE F := 1; END; BEGIN WRITE(F(5)); END.", {}},
  TErrorCase{"ArgumentType", kP + "PROCEDURE P(A: BOOLEAN); BEGIN END; BEGIN P(1); END.", {{ErrArgumentType, "1)"}}},
  TErrorCase{"VarArgumentType", kP + "VAR I: INTEGER; PROCEDURE P(VAR A: REAL); BEGIN END; BEGIN P(I); END.",
             {{ErrArgumentType, "I)"}}},
  TErrorCase{"ReadConstant", kP + "BEGIN READ(PI); END.", {{ErrNotVariable, "PI"}}},
  TErrorCase{"VarArgumentConstant", kP + "PROCEDURE P(VAR A: REAL); BEGIN END; BEGIN P(PI); END.",
             {{ErrNotVariable, "PI"}}},
  TErrorCase{"ForVarParameter", kP + "PROCEDURE P(VAR I: INTEGER); BEGIN FOR I := 1 TO 2 DO HALT; END; BEGIN END.",
             {{ErrNotVariable, "I :="}}},
  TErrorCase{"TooManyArguments", kP + "PROCEDURE P(A: INTEGER); BEGIN END; BEGIN P(1, 2); END.", {{ErrArgumentCount, ","}}},
  TErrorCase{"TooFewArguments", kP + "PROCEDURE P(A, B: INTEGER); BEGIN END; BEGIN P(1); END.", {{ErrArgumentCount, ")", 2}}},
  TErrorCase{"ProcedureCalledWithoutArguments", kP + "PROCEDURE P(A: INTEGER); BEGIN END; BEGIN P; END.",
             {{ErrArgumentCount, "P;"}}},
  TErrorCase{"FunctionCalledWithoutArguments", kP + "VAR I: INTEGER; FUNCTION F(A: INTEGER): INTEGER; BEGIN F := A; END; BEGIN I := F; END.",
             {{ErrArgumentCount, "F;"}}},
  TErrorCase{"ParameterlessCalls", kP + "VAR I: INTEGER; FUNCTION F: INTEGER; BEGIN F := 1; END; PROCEDURE P; BEGIN END; BEGIN I := F; P; END.", {}},
  TErrorCase{"ReadType", kP + "VAR B: BOOLEAN; BEGIN READ(B); END.", {{ErrReadType, "B)"}}},
  TErrorCase{"WriteType", kP + "VAR A: ARRAY [1..2] OF INTEGER; BEGIN WRITE(A); END.", {{ErrWriteType, "A)"}}},
  TErrorCase{"DecimalsNotReal", kP + "VAR I: INTEGER; BEGIN WRITE(I:5:2); END.", {{ErrDecimalsNotReal, ":", 3}}},
  TErrorCase{"WidthNotInteger", kP + "BEGIN WRITE(1:2.5); END.", {{ErrWidthNotInteger, "2.5"}}},
  TErrorCase{"TypeAsValue", kP + "VAR I: INTEGER; BEGIN I := INTEGER; END.", {{ErrNotValue, "INTEGER;", 2}}},
  TErrorCase{"ProcedureAsValue", kP + "VAR I: INTEGER; PROCEDURE P; BEGIN END; BEGIN I := P; END.", {{ErrNotValue, "P;", 2}}},
  TErrorCase{"AssignConstant", kP + "CONST C = 1; BEGIN C := 2; END.", {{ErrNotAssignable, "C :="}}},
  TErrorCase{"AssignOtherFunction", kP + "FUNCTION F: INTEGER; BEGIN F := 1; END; BEGIN F := 2; END.",
             {{ErrNotAssignable, "F := 2"}}},
  TErrorCase{"AssignProcedure", kP + "PROCEDURE P; BEGIN END; BEGIN P := 5; END.", {{ErrNotAssignable, "P :="}}},
  TErrorCase{"VariableAsStatement", kP + "VAR I: INTEGER; BEGIN I; END.", {{ErrNotAssignable, "I;"}}},
  TErrorCase{"AssignType", kP + "VAR I: INTEGER; BEGIN I := 1.5; END.", {{ErrAssignType, "1.5"}}},
  // Only an integer goes into a real; no other pair of types mixes.
  TErrorCase{"AssignIntegerToBoolean", kP + "VAR B: BOOLEAN; BEGIN B := 1; END.", {{ErrAssignType, "1;"}}},
  TErrorCase{"AssignIntegerToChar", kP + "VAR C: CHAR; BEGIN C := 65; END.", {{ErrAssignType, "65;"}}},
  TErrorCase{"AssignBooleanToReal", kP + "VAR R: REAL; BEGIN R := TRUE; END.", {{ErrAssignType, "TRUE;"}}},
  TErrorCase{"AssignIntegerToReal", kP + "VAR R: REAL; I: INTEGER; BEGIN I := 2; R := I; END.", {}},
  TErrorCase{"AssignOtherArray", kP + "VAR A: ARRAY [1..2] OF INTEGER; B: ARRAY [1..2] OF INTEGER; BEGIN A := B; END.",
             {{ErrAssignType, "B;"}}},
  TErrorCase{"MainTooLarge", kP + "VAR A: ARRAY [1..2996] OF REAL; BEGIN END.", {{ErrMainTooLarge, ".", 3}}},
  // A text without digits reads as 0; a literal keeps at most 253 characters,
  // so even 400 digits read as a finite number.
  TErrorCase{"CoordinateWithoutDigits", kP + "VAR R: REAL; BEGIN R := 'abc'; END.", {}},
  TErrorCase{"CoordinateOfManyDigits", kP + "VAR R: REAL; BEGIN R := '" + std::string(400, '9') + "'; END.", {}}
), [](const auto& info) { return std::string(info.param.name); });

// The checks that keep untrusted scripts from compiling to code that cannot run safely.
INSTANTIATE_TEST_SUITE_P(Untrusted, CompileErrorTest, ::testing::Values(
  TErrorCase{"IntegerLiteralBeyond32Bits", kP + "VAR I: INTEGER; BEGIN I := 2147483648; END.", {{ErrNumberRange, "2147483648"}}},
  TErrorCase{"LargestIntegerLiteral", kP + "VAR I: INTEGER; BEGIN I := -2147483647; END.", {}},
  TErrorCase{"IntegerConstantBeyond32Bits", kP + "CONST C = 99999999999; BEGIN END.", {{ErrNumberRange, "99999999999"}}},
  TErrorCase{"RealLiteralBeyondDouble", kP + "VAR R: REAL; BEGIN R := 1.0E400; END.", {{ErrNumberRange, "1.0E400"}}},
  TErrorCase{"TinyRealIsZero", kP + "VAR R: REAL; BEGIN R := 1.0E-400; END.", {}},
  TErrorCase{"TypeTooLarge", kP + "TYPE T = ARRAY [1..65536] OF ARRAY [1..65536] OF INTEGER; BEGIN END.",
             {{ErrTypeTooLarge, "INTEGER"}}}
), [](const auto& info) { return std::string(info.param.name); });

// In I := Y Z the undeclared Y is reported and the stray Z beside it is not. One symbol in between
// is enough to get a new report, as the FOR case above shows with errors at R, 1 and 10. An
// undeclared name leaves its expression without a type, and checks on such an expression pass
// silently, so (Y + 1) * 2 < R adds nothing to the first error.
INSTANTIATE_TEST_SUITE_P(Suppression, CompileErrorTest, ::testing::Values(
  // Faults in adjacent symbols give one report.
  TErrorCase{"AdjacentFaults", kP + "VAR I: INTEGER; BEGIN I := Y Z; END.", {{ErrNotDeclared, "Y"}}},
  TErrorCase{"FaultsApart", kP + "VAR I: INTEGER; BEGIN I := Y; I := Z; END.", {{ErrNotDeclared, "Y"}, {ErrNotDeclared, "Z"}}},
  TErrorCase{"NoTypeSilencesLaterChecks", kP + "VAR R: REAL; B: BOOLEAN; BEGIN B := (Y + 1) * 2 < R; END.",
             {{ErrNotDeclared, "Y"}}},
  TErrorCase{"ErrorsOnLaterLines", Lines({"PROGRAM X;", "VAR I: INTEGER;", "BEGIN", "  I := 1.5;", "  IF I THEN HALT;", "END."}),
             {{ErrAssignType, "1.5"}, {ErrConditionType, "I THEN"}}}
), [](const auto& info) { return std::string(info.param.name); });

// The parser descends one level for each nested construct, so without a limit these sources could
// exhaust the call stack and end the whole test program. Each part nests through a different
// construct, because each takes its own path through the parser.
TEST(CompileErrors, DeepNestingIsAnErrorNotACrash) {
  const std::string parens = kP + "VAR I: INTEGER; BEGIN I := " + std::string(100000, '(') + "1; END.";
  auto r = CompileScript(parens);
  ASSERT_FALSE(r.errors.empty());
  // The depth error must come first, ahead of any complaint about the parentheses that are never
  // closed.
  EXPECT_EQ(r.errors[0].number, ErrNestingTooDeep);
  EXPECT_FALSE(r.ran);

  std::string nots;
  // NOT nests without any bracket, since its operand is again a factor.
  for (int i = 0; i < 50000; ++i) nots += "NOT ";
  r = CompileScript(kP + "VAR B: BOOLEAN; BEGIN B := " + nots + "TRUE; END.");
  ASSERT_FALSE(r.errors.empty());
  EXPECT_EQ(r.errors[0].number, ErrNestingTooDeep);

  std::string begins;
  for (int i = 0; i < 50000; ++i) begins += "BEGIN ";
  r = CompileScript(kP + "BEGIN " + begins + "END.");
  ASSERT_FALSE(r.errors.empty());
  EXPECT_EQ(r.errors[0].number, ErrNestingTooDeep);

  std::string arrays;
  // Together with the final 1..2 this makes 50001 dimensions in one pair of brackets. From here on
  // the test only requires that the script does not run and leaves open which error stops it.
  for (int i = 0; i < 50000; ++i) arrays += "1..2,";
  r = CompileScript(kP + "TYPE T = ARRAY [" + arrays + "1..2] OF INTEGER; BEGIN END.");
  EXPECT_FALSE(r.ran);

  std::string records;
  for (int i = 0; i < 50000; ++i) records += "RECORD F: ";
  r = CompileScript(kP + "TYPE T = " + records + "INTEGER; BEGIN END.");
  EXPECT_FALSE(r.ran);

  std::string procedures;
  // Each heading opens a block whose declarations begin with the next heading, so the procedures
  // lie inside one another.
  for (int i = 0; i < 50000; ++i) procedures += "PROCEDURE P; ";
  r = CompileScript(kP + procedures);
  EXPECT_FALSE(r.ran);
}

TEST(CompileErrors, NestingWithinTheLimitCompiles) {
  // The counterpart to the test above: 150 balanced parentheses must still compile and run, so
  // lowering the depth limit below what they need breaks this test.
  const std::string source = kP + "VAR I: INTEGER; BEGIN I := " + std::string(150, '(') + "1" + std::string(150, ')') + "; END.";
  const auto r = CompileScript(source);
  EXPECT_EQ(r.errorCount, 0);
  EXPECT_TRUE(r.ran);
}

// A host hook that forgets to count cannot make a faulty script run.
TEST(CompileErrors, CompilerCountsErrorsItself) {
  auto program = std::make_unique<TScriptProgram>();
  bool ran = false;
  TScriptCompileOptions options;
  // No ErrorHook is set, so the return value, ErrorCount and the decision not to run must all come
  // from the compiler's own counting.
  options.Run = [&](TScriptProgram&) { ran = true; };
  EXPECT_EQ(ScriptParse("PROGRAM X; BEGIN X := 1; END.\r\n", *program, options), 1);
  EXPECT_EQ(program->ErrorCount, 1);
  EXPECT_FALSE(ran);
  // The same program object is used again; the error from the first source must not carry over, or
  // this one would not run.
  EXPECT_EQ(ScriptParse("PROGRAM X; BEGIN END.\r\n", *program, options), 0);
  EXPECT_TRUE(ran);
}

// A coordinate the reader refuses is error 1162 at the literal.
TEST(CompileErrors, UnreadableCoordinate) {
  auto program = std::make_unique<TScriptProgram>();
  std::vector<TReportedError> errors;
  TScriptCompileOptions options;
  options.ErrorHook = [&](int32_t n, int32_t line, int32_t column, int32_t) { errors.push_back({n, line, column}); };
  // The reader receives the literal with its quotes, hence the comparison with "'abc'". Returning
  // false is what refuses it; the value in degrees does not matter then.
  options.ReadCoordinate = [](const std::string& text, double& degrees) {
    degrees = 1;
    return text != "'abc'";
  };
  EXPECT_EQ(ScriptParse("PROGRAM X; VAR R: REAL; BEGIN R := 'abc'; R := 'N 1'; END.\r\n", *program, options), 1);
  // The literal 'abc' starts at offset 35, which is column 38 on the first line. 'N 1' is accepted
  // and adds no error.
  EXPECT_EQ(errors, (std::vector<TReportedError>{{ErrCoordinate, 1, 38}}));
}

// The fault comes right after the first symbol of the source. The rule that drops a report next to
// an earlier one must not swallow it, as no earlier one exists.
TEST(CompileErrors, FirstErrorIsAlwaysReported) {
  const auto r = CompileScript("PROGRAM");
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0], (TReportedError{SymIdent, 2, 1}));
}

}  // namespace
}  // namespace zelkor
