// Plain arithmetic against bc and Python on random expressions. Each of our
// steps is rounded to 15 significant digits, so the allowed difference is
// that rounding carried through the expression (about 5e-15 relative per
// step), and never less than 1e-13 relative.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "framework/number_text.h"
#include "science/calculate.h"
#include "science/calculator.h"
#include "science/value_text.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

// One random expression in three spellings, with its value in plain double
// arithmetic and a bound for the rounding our step-wise value texts add.
struct Expr {
  std::string ours, python, bc;
  double value = 0;
  double error = 0;
};

class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  Expr Make(int depth) {
    if (depth == 0 || Chance(0.25)) return Leaf();
    const int kind = Pick(0, 5);
    if (kind == 5) return Power(Make(depth - 1));
    Expr a = Make(depth - 1), b = Make(depth - 1);
    const char op = "+-*/+"[kind];
    if (op == '/' && std::fabs(b.value) < 1e-3) return a;
    Expr e;
    e.ours = "(" + a.ours + op + b.ours + ")";
    e.python = "(" + a.python + op + b.python + ")";
    e.bc = "(" + a.bc + op + b.bc + ")";
    switch (op) {
      case '+': e.value = a.value + b.value; e.error = a.error + b.error; break;
      case '-': e.value = a.value - b.value; e.error = a.error + b.error; break;
      case '*':
        e.value = a.value * b.value;
        e.error = std::fabs(b.value) * a.error + std::fabs(a.value) * b.error;
        break;
      default:
        e.value = a.value / b.value;
        e.error = (a.error + std::fabs(e.value) * b.error) / std::fabs(b.value);
    }
    e.error += 5e-15 * std::fabs(e.value);
    return e;
  }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

  Expr Leaf() {
    Expr e;
    const int kind = Pick(0, 9);
    std::string text;
    if (kind < 4) {
      text = std::to_string(Pick(0, 9999));
    } else if (kind < 8) {
      text = std::to_string(Pick(0, 999)) + "." + std::to_string(Pick(0, 999));
    } else if (kind == 8) {
      // Factorials: exact up to 20!, which bc and Python take as a literal.
      const int n = Pick(0, 20);
      unsigned long long f = 1;
      for (int i = 2; i <= n; ++i) f *= static_cast<unsigned>(i);
      e.ours = "(" + std::to_string(n) + "!)";
      e.python = "math.factorial(" + std::to_string(n) + ")";
      e.bc = std::to_string(f);
      e.value = static_cast<double>(f);
      e.error = 5e-15 * e.value;
      return e;
    } else {
      // The exponent letter in either case, its sign written out or not.
      const char* const signs[] = {"E-", "e-", "E+", "e+", "e"};
      text = std::to_string(Pick(1, 9)) + "." + std::to_string(Pick(0, 99)) + signs[Pick(0, 4)] +
             std::to_string(Pick(1, 9));
    }
    const bool negative = Chance(0.2);
    e.value = *ParseDecimalNumber(text) * (negative ? -1 : 1);
    if (negative) text = "(-" + text + ")";
    e.ours = text;
    e.python = text;
    // bc writes exponents as a factor.
    std::string bcText = text;
    if (size_t ep = bcText.find_first_of("Ee"); ep != std::string::npos) {
      const size_t close = bcText.find(')');
      const bool divide = bcText[ep + 1] == '-';
      const size_t digits = bcText[ep + 1] == '-' || bcText[ep + 1] == '+' ? ep + 2 : ep + 1;
      const std::string exponent =
          bcText.substr(digits, close == std::string::npos ? std::string::npos : close - digits);
      bcText = bcText.substr(0, ep) + (divide ? "/10^" : "*10^") + exponent + (close == std::string::npos ? "" : ")");
      bcText = "(" + bcText + ")";
    }
    e.bc = bcText;
    return e;
  }

  // (x)^k for small k: the same in every spelling; or (x)^n! with the
  // factorial binding first, as every notation has it.
  Expr Power(Expr base) {
    Expr e;
    int k = Pick(1, 3);
    if (Chance(0.3)) {
      const int n = k;
      k = n == 3 ? 6 : n;
      e.ours = "(" + base.ours + ")^" + std::to_string(n) + "!";
      e.python = "(" + base.python + ")**math.factorial(" + std::to_string(n) + ")";
    } else {
      e.ours = "(" + base.ours + ")^" + std::to_string(k);
      e.python = "(" + base.python + ")**" + std::to_string(k);
    }
    e.bc = "(" + base.bc + ")^" + std::to_string(k);
    e.value = std::pow(base.value, k);
    e.error = k * std::fabs(std::pow(base.value, k - 1)) * base.error + 5e-15 * std::fabs(e.value);
    return e;
  }

  std::mt19937 random_;
};

double ParseReference(const std::string& line) {
  std::string text = line;
  if (auto v = ParseDecimalNumber(text)) return *v;
  ADD_FAILURE() << "reference printed " << line;
  return NAN;
}

// bc's and Python's values of the expressions, one line each (bc's spelling
// first); empty when a peer fails.
struct ReferenceLines {
  std::vector<std::string> bc, python;
};
ReferenceLines RunReferences(const std::string& bcInput, const std::string& pyInput) {
  setenv("BC_LINE_LENGTH", "0", 1);
  ReferenceLines lines;
  if (auto bc = test_support::RunPeerText("bc -l", "scale=60\n" + bcInput)) lines.bc = test_support::SplitLines(*bc);
  if (auto py = test_support::RunPython(
          "import math, sys\n"
          "for line in sys.stdin:\n"
          "    print(repr(float(eval(line))))\n",
          pyInput))
    lines.python = test_support::SplitLines(*py);
  return lines;
}

TEST(CalculatePeers, RandomArithmeticAgreesWithBcAndPython) {
  ZELKOR_REQUIRE_PEER("command -v bc");
  Generator generator(28);
  std::vector<Expr> exprs;
  while (exprs.size() < 400) {
    Expr e = generator.Make(3);
    // bc works to 60 decimals: values far below 1 would come back as 0.
    if (std::isfinite(e.value) && std::fabs(e.value) < 1e250 && (e.value == 0 || std::fabs(e.value) > 1e-20) &&
        e.ours.find('(') != std::string::npos) {
      exprs.push_back(e);
    }
  }
  std::string bcInput, pyInput;
  for (const Expr& e : exprs) {
    bcInput += e.bc + "\n";
    pyInput += e.python + "\n";
  }
  const ReferenceLines references = RunReferences(bcInput, pyInput);
  const std::vector<std::string>& bcLines = references.bc;
  const std::vector<std::string>& pyLines = references.python;
  ASSERT_EQ(bcLines.size(), exprs.size());
  ASSERT_EQ(pyLines.size(), exprs.size());
  TCalculate calc;
  for (size_t i = 0; i < exprs.size(); ++i) {
    const Expr& e = exprs[i];
    const double ours = calc.Calculate(e.ours);
    const double exact = ParseReference(bcLines[i]);
    const double python = ParseReference(pyLines[i]);
    const double allowed = std::max(4 * e.error, 1e-13 * std::fabs(exact)) + 1e-300;
    EXPECT_LE(std::fabs(ours - exact), allowed) << e.ours << " = " << ours << ", bc " << bcLines[i];
    EXPECT_LE(std::fabs(ours - python), allowed) << e.ours << " = " << ours << ", Python " << pyLines[i];
  }
}

// Runs of operators of one level and of both levels without parentheses:
// how they associate. Operand values stay away from 0 as divisors, and the
// allowed difference follows the magnitude of the terms, so a wrong grouping
// (10-2+3 as 10-(2+3)) always shows.
struct FlatExpr {
  std::string text;   // the same spelling for us, bc and Python
  double bound = 0;   // sum of the terms' magnitudes
};

FlatExpr MakeFlat(std::mt19937& random) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  auto operand = [&]() {
    const int whole = pick(1, 999);
    if (pick(0, 2) == 0) return std::make_pair(std::to_string(whole), static_cast<double>(whole));
    const std::string text = std::to_string(whole) + "." + std::to_string(pick(1, 9));
    return std::make_pair(text, *ParseDecimalNumber(text));
  };
  FlatExpr e;
  // A leading sign where the expression allows one: at its start.
  if (pick(0, 3) == 0) e.text = "-";
  const int terms = pick(2, 5);
  for (int t = 0; t < terms; ++t) {
    if (t > 0) e.text += pick(0, 1) ? "+" : "-";
    auto [text, value] = operand();
    e.text += text;
    double magnitude = value;
    const int factors = pick(0, 2) == 0 ? 0 : pick(1, 3);
    for (int f = 0; f < factors; ++f) {
      auto [next, nextValue] = operand();
      const bool divide = pick(0, 1) == 1;
      e.text += (divide ? "/" : "*") + next;
      magnitude = divide ? magnitude / nextValue : magnitude * nextValue;
    }
    e.bound += magnitude;
  }
  return e;
}

TEST(CalculatePeers, OperatorsOfOneLevelAssociateLikeBcAndPython) {
  ZELKOR_REQUIRE_PEER("command -v bc");
  std::mt19937 random(51);
  std::vector<FlatExpr> exprs;
  for (int i = 0; i < 400; ++i) exprs.push_back(MakeFlat(random));
  std::string input;
  for (const FlatExpr& e : exprs) input += e.text + "\n";
  const ReferenceLines references = RunReferences(input, input);
  const std::vector<std::string>& bcLines = references.bc;
  const std::vector<std::string>& pyLines = references.python;
  ASSERT_EQ(bcLines.size(), exprs.size());
  ASSERT_EQ(pyLines.size(), exprs.size());
  TCalculate calc;
  // The calculator window and the edit fields' hook calculate through the model.
  TCalculator model;
  model.SetDisplayMode(TCalculator::kScientific);
  for (size_t i = 0; i < exprs.size(); ++i) {
    const FlatExpr& e = exprs[i];
    const double exact = ParseReference(bcLines[i]);
    const double allowed = 1e-12 * e.bound + 1e-300;
    const double ours = calc.Calculate(e.text);
    EXPECT_LE(std::fabs(ours - exact), allowed) << e.text << " = " << ours << ", bc " << bcLines[i];
    EXPECT_LE(std::fabs(ours - ParseReference(pyLines[i])), allowed) << e.text << ", Python " << pyLines[i];
    model.SetExpression(e.text);
    const std::optional<double> shown = ParseDecimalNumber(model.ResultText());
    ASSERT_TRUE(shown.has_value()) << e.text << " shows " << model.ResultText();
    EXPECT_LE(std::fabs(*shown - exact), 1e-9 * e.bound) << e.text << " shows " << model.ResultText();
  }
}

// The lines a python3 program (with math and sys imported) prints for the
// input; none when it fails.
std::vector<std::string> PythonAnswers(const std::string& program, const std::string& input) {
  const auto output = test_support::RunPython("import math, sys\n" + program, input);
  return output ? test_support::SplitLines(*output) : std::vector<std::string>{};
}

// % rounds both sides half away from zero and keeps the sign of the left.
TEST(CalculatePeers, RemainderAgreesWithPython) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> whole(-5000, 5000);
  std::string input;
  std::vector<std::string> ours;
  for (int i = 0; i < 200; ++i) {
    const int a = whole(random);
    int b = whole(random) / 100;
    if (b == 0) b = 3;
    std::ostringstream left, right;
    left << a / 4.0;
    right << b;
    ours.push_back("(" + left.str() + ")%(" + right.str() + ")");
    input += left.str() + " " + right.str() + "\n";
  }
  const std::vector<std::string> lines = PythonAnswers(
      "def half_away(x):\n"
      "    return math.copysign(math.floor(abs(x) + 0.5), x)\n"
      "for line in sys.stdin:\n"
      "    a, b = map(float, line.split())\n"
      "    print(repr(math.fmod(half_away(a), half_away(b)) + 0.0))\n",
      input);
  ASSERT_EQ(lines.size(), ours.size()) << "python3 failed";
  TCalculate calc;
  for (size_t i = 0; i < ours.size(); ++i) {
    EXPECT_EQ(calc.Calculate(ours[i]), ParseReference(lines[i])) << ours[i];
  }
}

// x! is Gamma(x + 1) for every x but the negative whole numbers: seeded random
// fractions over the whole range where the value is a finite double, whole
// numbers and the neighbours of the poles included, against math.gamma. The
// shown value text has 15 digits, so the allowed difference is that rounding.
TEST(CalculatePeers, FactorialIsGammaAsPythonHasIt) {
  std::mt19937 random(63);
  std::uniform_real_distribution<double> anywhere(-171, 170.6), small(-5, 5);
  std::vector<double> xs = {0.5, 2.5, 3.5, 4.4, -0.5, -1.5, 0.1, 1e-9, -1e-9, -0.999999999, -1.000000001,
                            -2.5, 170.5, 170.6, -170.5, 0, 1, 2, 20, 21, 170};
  for (int i = 0; i < 300; ++i) xs.push_back(anywhere(random));
  for (int i = 0; i < 300; ++i) xs.push_back(small(random));
  std::string input;
  std::vector<std::string> ours;
  for (double x : xs) {
    // The text the calculator reads is the value both sides take.
    const std::string text = FormatGeneral(x, 15);
    ours.push_back("(" + text + ")!");
    input += text + "\n";
  }
  const std::vector<std::string> lines = PythonAnswers(
      "for line in sys.stdin:\n"
      "    print(repr(math.gamma(float(line) + 1)))\n",
      input);
  ASSERT_EQ(lines.size(), ours.size()) << "python3 failed";
  TCalculate calc;
  for (size_t i = 0; i < ours.size(); ++i) {
    const double reference = ParseReference(lines[i]);
    const double value = calc.Calculate(ours[i]);
    EXPECT_LE(std::fabs(value - reference), 1e-14 * std::fabs(reference) + 1e-300) << ours[i] << ", Python " << lines[i];
  }
}

}  // namespace
}  // namespace zelkor
