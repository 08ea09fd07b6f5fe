// Every comparison and arithmetic operator of the script language against
// the Free Pascal compiler, on one generated program that both run: each
// comparison in every operand form the interpreter runs differently (a
// variable and a literal, two variables, computed operands, an array element,
// a stored result, a WHILE, REPEAT and FOR head), on operands below, equal to
// and above each other, integer, real and mixed, in the main program and in a
// procedure's locals; DIV and MOD on every sign combination; and runs of
// operators without parentheses, which show how operators of one level group.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "script_run_support.h"
#include "tests/support/peer_process.h"

namespace zelkor::test_support {
namespace {

namespace fs = std::filesystem;

const char* const kOperators[] = {"=", "<>", "<", "<=", ">", ">="};

// A value that makes `left op right` false when stored in the left operand.
std::string Falsifier(const std::string& op, const std::string& right) {
  if (op == "=" || op == "<=") return right + " + 1";
  if (op == ">=") return right + " - 1";
  return right;  // <>, <, >
}

// A value that makes `left op right` true when stored in the left operand.
std::string Truthifier(const std::string& op, const std::string& right) {
  if (op == "<>" || op == ">") return right + " + 1";
  if (op == "<") return right + " - 1";
  return right;  // =, <=, >=
}

// An integer that makes `K op Y` false for the real Y; for <> only a whole Y
// has one (the real pairs' Y is whole or the loop stops at the first test).
std::string WholeFalsifier(const std::string& op) {
  if (op == ">" || op == ">=") return "TRUNC(Y) - 1";
  if (op == "<>") return "TRUNC(Y)";
  return "TRUNC(Y) + 1";  // =, <, <=
}

std::string Lit(long long v) { return v < 0 ? "(" + std::to_string(v) + ")" : std::to_string(v); }

// The comparisons of one integer pair: I and J hold a and b.
std::string IntegerComparisons(long long a, long long b) {
  std::ostringstream s;
  s << "  I := " << Lit(a) << "; J := " << Lit(b) << "; A[2] := I;\n";
  for (const std::string op : kOperators) {
    const std::string lb = std::to_string(b), la = std::to_string(a);
    s << "  IF I " << op << " J THEN WRITE('a') ELSE WRITE('b');\n"
      << "  IF I " << op << " " << lb << " THEN WRITE('a') ELSE WRITE('b');\n"
      << "  IF " << la << " " << op << " J THEN WRITE('a') ELSE WRITE('b');\n"
      << "  IF (I + 0) " << op << " (J * 1) THEN WRITE('a') ELSE WRITE('b');\n"
      << "  IF A[2] " << op << " J THEN WRITE('a') ELSE WRITE('b');\n"
      << "  B := I " << op << " J; IF B THEN WRITE('a') ELSE WRITE('b');\n"
      << "  B := I " << op << " " << lb << "; IF NOT B THEN WRITE('b') ELSE WRITE('a');\n"
      << "  K := I; N := 0; WHILE K " << op << " " << lb << " DO BEGIN N := N + 1; K := " << Falsifier(op, lb)
      << " END; WRITE(N);\n"
      << "  K := I; N := 0; WHILE K " << op << " J DO BEGIN N := N + 1; K := " << Falsifier(op, "J")
      << " END; WRITE(N);\n"
      << "  K := I; N := 0; REPEAT N := N + 1; IF N > 1 THEN K := " << Truthifier(op, "J") << " UNTIL K " << op
      << " J; WRITE(N);\n"
      << "  K := I; N := 0; REPEAT N := N + 1; IF N > 1 THEN K := " << Truthifier(op, lb) << " UNTIL K " << op
      << " " << lb << "; WRITELN(N);\n";
  }
  s << "  N := 0; FOR K := I TO J DO N := N + 1; WRITE(N);\n"
    << "  N := 0; FOR K := J DOWNTO I DO N := N + 1; WRITE(' ', N);\n"
    << "  N := 0; FOR K := " << Lit(a) << " TO " << Lit(b) << " DO N := N + 1; WRITELN(' ', N);\n";
  return s.str();
}

// The comparisons of one real or mixed pair: X and Y hold x and y, I holds
// x's integer part when x is whole.
std::string RealComparisons(const std::string& x, const std::string& y, bool wholeLeft) {
  std::ostringstream s;
  s << "  X := " << x << "; Y := " << y << ";\n";
  if (wholeLeft) s << "  I := " << x << ";\n";
  for (const std::string op : kOperators) {
    s << "  IF X " << op << " Y THEN WRITE('a') ELSE WRITE('b');\n"
      << "  IF X " << op << " " << y << " THEN WRITE('a') ELSE WRITE('b');\n"
      << "  IF " << x << " " << op << " Y THEN WRITE('a') ELSE WRITE('b');\n"
      << "  IF (X + 0) " << op << " (Y * 1) THEN WRITE('a') ELSE WRITE('b');\n"
      << "  B := X " << op << " Y; IF B THEN WRITE('a') ELSE WRITE('b');\n"
      << "  Z := X; N := 0; WHILE Z " << op << " Y DO BEGIN N := N + 1; Z := " << Falsifier(op, "Y")
      << " END; WRITE(N);\n"
      << "  Z := X; N := 0; REPEAT N := N + 1; IF N > 1 THEN Z := " << Truthifier(op, "Y") << " UNTIL Z " << op
      << " Y; WRITE(N);\n";
    if (wholeLeft) {
      // Integer against real, both ways, in a jump and in a store.
      s << "  IF I " << op << " Y THEN WRITE('a') ELSE WRITE('b');\n"
        << "  IF Y " << op << " I THEN WRITE('a') ELSE WRITE('b');\n"
        << "  IF I " << op << " " << y << " THEN WRITE('a') ELSE WRITE('b');\n"
        << "  B := I " << op << " Y; IF B THEN WRITE('a') ELSE WRITE('b');\n"
        << "  B := Y " << op << " I; IF B THEN WRITE('a') ELSE WRITE('b');\n";
      if (op != "<>" || std::stod(y) == static_cast<double>(static_cast<long long>(std::stod(y))))
        s << "  K := I; N := 0; WHILE K " << op << " Y DO BEGIN N := N + 1; K := " << WholeFalsifier(op)
          << " END; WRITE(N);\n";
    }
    s << "  WRITELN;\n";
  }
  return s.str();
}

struct IntPair {
  long long a, b;
};
const IntPair kIntPairs[] = {{3, 4},   {4, 4},   {5, 4},           {-5, -4},         {-4, -4},
                             {-3, -4}, {0, 0},   {-1, 0},          {1, 0},           {10, 10},
                             {2147483646, 2147483646}, {-2147483646, -2147483646}, {-2147483646, -2147483645}};

struct RealPair {
  const char* x;
  const char* y;
  bool wholeLeft;
};
// Reals exact in binary: Free Pascal keeps real literals at a higher precision
// than the variables, so 0.1 = X would differ for a reason of its own.
const RealPair kRealPairs[] = {{"2.4", "2.5", false}, {"2.5", "2.5", false},  {"2.6", "2.5", false},
                               {"-2.5", "-2.5", false}, {"0.375", "0.375", false}, {"2", "2.5", true},
                               {"3", "2.5", true},     {"2", "2.0", true},     {"-3", "-2.5", true},
                               {"-2", "-2.0", true}};

// DIV and MOD in every operand form, each sign combination, for one dividend.
std::string DivisionLines(long long a) {
  const long long divisors[] = {2, -2, 3, -3, 1, -1, 7, -7, 2147483647};
  std::ostringstream s;
  for (long long d : divisors) {
    s << "  I := " << Lit(a) << "; J := " << Lit(d) << ";\n"
      << "  WRITELN(I DIV J, ' ', I MOD J);\n"
      << "  WRITELN(I DIV " << Lit(d) << ", ' ', I MOD " << Lit(d) << ");\n"
      << "  WRITELN(" << Lit(a) << " DIV J, ' ', " << Lit(a) << " MOD J);\n"
      << "  WRITELN((I + 0) DIV (J * 1), ' ', (I * 1) MOD (J + 0));\n"
      << "  K := I DIV J; N := I MOD J; B := K * J + N = I; IF B THEN WRITELN(' ', K, ' ', N) ELSE WRITELN('x');\n";
  }
  return s.str();
}

// Runs of + - * DIV MOD (integers) and + - * / (reals and integers mixed)
// without parentheses, with a leading sign now and then.
std::string FlatRuns(std::mt19937& random, int lines) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  std::ostringstream s;
  for (int v = 1; v <= 6; ++v) s << "  V" << v << " := " << pick(1, 99) << ";\n";
  for (int v = 1; v <= 4; ++v) s << "  R" << v << " := " << pick(1, 999) << "." << pick(1, 99) << ";\n";
  for (int line = 0; line < lines; ++line) {
    const bool real = line % 2 == 1;
    std::string e = pick(0, 3) == 0 ? "-" : "";
    const int terms = pick(2, 5);
    for (int t = 0; t < terms; ++t) {
      if (t > 0) e += pick(0, 1) ? " + " : " - ";
      auto operand = [&]() -> std::string {
        const int kind = pick(0, 3);
        if (kind == 0) return std::to_string(pick(1, 99));
        if (real && kind == 1) return "R" + std::to_string(pick(1, 4));
        return "V" + std::to_string(pick(1, 6));
      };
      e += operand();
      const int factors = pick(0, 2);
      for (int f = 0; f < factors; ++f) {
        const char* const intOps[] = {" * ", " DIV ", " MOD "};
        const char* const realOps[] = {" * ", " / "};
        e += real ? realOps[pick(0, 1)] : intOps[pick(0, 2)];
        e += operand();
      }
    }
    if (real)
      s << "  Z := " << e << "; WRITELN(Z:20:9);\n";
    else
      s << "  WRITELN(" << e << ");\n";
  }
  return s.str();
}

// One small program: our code store holds 2000 instructions, so the cases
// run one by one; Free Pascal runs them all as procedures of one program.
struct Case {
  std::string name;
  std::string body;
  bool locals = false;  // the body runs on a procedure's own variables
};

const char* const kGlobals =
    "VAR I, J, K, N, V1, V2, V3, V4, V5, V6: INTEGER;\n"
    "    X, Y, Z, R1, R2, R3, R4: REAL;\n"
    "    B: BOOLEAN;\n"
    "    A: ARRAY [1..3] OF INTEGER;\n";
const char* const kLocals =
    "VAR I, J, K, N: INTEGER; X, Y, Z: REAL; B: BOOLEAN; A: ARRAY [1..3] OF INTEGER;\n";

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (bool locals : {false, true}) {
    const std::string where = locals ? "locals" : "globals";
    for (const IntPair& p : kIntPairs)
      cases.push_back({"compare " + where + " " + std::to_string(p.a) + " " + std::to_string(p.b),
                       IntegerComparisons(p.a, p.b), locals});
    for (const RealPair& p : kRealPairs)
      cases.push_back({"compare " + where + " " + p.x + " " + p.y, RealComparisons(p.x, p.y, p.wholeLeft), locals});
  }
  for (long long a : {7, -7, 6, -6, 0, 1, -1, 2147483647, -2147483647})
    cases.push_back({"div mod " + std::to_string(a), DivisionLines(a), false});
  std::mt19937 random(51);
  for (int chunk = 0; chunk < 6; ++chunk)
    cases.push_back({"runs " + std::to_string(chunk), FlatRuns(random, 24), false});
  return cases;
}

std::string OurProgram(const Case& c) {
  std::string s = "PROGRAM OPERATORS;\n" + std::string(kGlobals);
  if (c.locals) return s + "PROCEDURE LOCALS;\n" + kLocals + "BEGIN\n" + c.body + "END;\nBEGIN\n  LOCALS;\nEND.\n";
  return s + "BEGIN\n" + c.body + "END.\n";
}

std::string FpcProgram(const std::vector<Case>& cases) {
  std::string s = "{$mode objfpc}{$R+}\nPROGRAM OPERATORS;\n" + std::string(kGlobals);
  for (size_t i = 0; i < cases.size(); ++i)
    s += "PROCEDURE C" + std::to_string(i) + ";\n" + (cases[i].locals ? kLocals : "") + "BEGIN\n" + cases[i].body +
         "END;\n";
  s += "BEGIN\n";
  for (size_t i = 0; i < cases.size(); ++i)
    s += "  WRITELN('== " + std::to_string(i) + "');\n  C" + std::to_string(i) + ";\n";
  return s + "END.\n";
}

TEST(ScriptOperatorsAgainstFpc, SameOutput) {
  ZELKOR_REQUIRE_PEER("fpc -iV");
  const std::vector<Case> cases = Cases();
  const fs::path dir = fs::temp_directory_path() / ("zelkor-fpc-operators-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "prog.pas") << FpcProgram(cases);
  const std::string compile = "cd '" + dir.string() + "' && fpc -Mobjfpc -Cr -O1 -oprog prog.pas >build.log 2>&1";
  ASSERT_EQ(std::system(compile.c_str()), 0) << ReadFile((dir / "build.log").string());
  const std::string expected = RunPeerText("'" + (dir / "prog").string() + "'").value_or("");
  fs::remove_all(dir);

  // Free Pascal's output, cut at the case marks.
  std::vector<std::string> theirs;
  std::istringstream lines(expected);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("== ", 0) == 0)
      theirs.emplace_back();
    else if (!theirs.empty())
      theirs.back() += line + "\n";
  }
  ASSERT_EQ(theirs.size(), cases.size()) << expected.substr(0, 2000);
  for (size_t i = 0; i < cases.size(); ++i) {
    // A comparison that goes wrong can keep a loop running: the step cap ends it.
    TTestHost host;
    TScriptRunControl control;
    control.StepLimit = 1000000;
    const TScriptRun run = RunSource(OurProgram(cases[i]), host, control);
    ASSERT_TRUE(run.compileErrors.empty()) << cases[i].name << ": " << ::testing::PrintToString(run.compileErrors);
    EXPECT_EQ(run.result.RunState, RunFinished) << cases[i].name << ": " << run.output;
    EXPECT_EQ(WithoutCr(run.output), theirs[i]) << cases[i].name << "\n" << cases[i].body;
  }
}

}  // namespace
}  // namespace zelkor::test_support
