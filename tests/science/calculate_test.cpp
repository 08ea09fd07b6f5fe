// The evaluator on its own: precedence, the value-text rounding, the error
// messages, the hooks, and inputs that must answer at once.
#include "science/calculate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "science/value_text.h"

namespace zelkor {
namespace {

// The result as its value text, the message of a CalculateException, or
// "<math>" for an arithmetic failure.
std::string Eval(TCalculate& c, const std::string& expression) {
  try {
    return FormatGeneral(c.Calculate(expression), 15);
  } catch (const CalculateException& e) {
    return e.what();
  } catch (const MathError&) {
    return "<math>";
  }
}

std::string Eval(const std::string& expression) {
  TCalculate c;
  return Eval(c, expression);
}

TEST(Calculate, EdgeCases) {
  const struct {
    const char* expression;
    const char* expected;
  } cases[] = {
      {"2^3^2", "64"},
      {"-2^2", "4"},
      {"2^-1", "0.5"},
      {"2*-3", "-6"},
      {"5--3", "8"},
      {"-(2+3)", "-5"},
      {"10-2-3", "5"},
      {"8/2/2", "2"},
      // Mixed operators of one level group from the left.
      {"10-2+3", "11"},
      {"1-1+1", "1"},
      {"2*3-4+5", "7"},
      {"8/2*4", "16"},
      {"2-3*4+5", "-5"},
      {"100/10/5*2", "4"},
      {"-2+3", "1"},
      {"2+3*4", "14"},
      {"2*3!", "12"},
      // The factorial binds before the power.
      {"3!^2", "36"},
      {"2^3!", "64"},
      {"2^3!*2", "128"},
      {"-3!", "Factorial undefined : -3"},
      // What cannot be part of an operation is named, never handed on as a
      // name with a line break in it.
      {"%2", "Operand missing before %"},
      {"*3", "Operand missing before *"},
      {"2!3", "Operator missing before 3"},
      {"(1)(2)", "Operator missing before 2"},
      // A run of leading minus signs turns the sign once each.
      {"--2", "2"},
      {"---2", "-2"},
      {"2*--3", "6"},
      {"5---3", "2"},
      {"7%3", "1"},
      {"-7%3", "-1"},
      {"7.6%3", "2"},
      {"5!", "120"},
      {"0!", "1"},
      {"(-3)!", "Factorial undefined : -3"},  // Gamma's poles: no factorial
      {"(0-5)!", "Factorial undefined : -5"},
      {"(0-1)!", "Factorial undefined : -1"},
      // Between the whole numbers the factorial is Gamma(x + 1), never the
      // factorial of the whole number below.
      {"3.5!", "11.6317283965674"},
      {"2.5!", "3.32335097044784"},
      {"0.5!", "0.886226925452758"},
      {"4.4!", "44.5988481450826"},
      {"0.1!", "0.951350769866873"},
      {"(0-0.5)!", "1.77245385090552"},
      {"(0-1.5)!", "-3.54490770181103"},
      {"1.5!^2", "1.76714586764427"},  // 1.5! travels as its 15-digit value text
      {"1.5!", "1.32934038817914"},
      {"2^0.5!", "1.84833585183647"},
      {"20!", "2.43290200817664E18"},
      {"1E-3/2", "0.0005"},
      // A number's exponent takes its sign in either letter case.
      {"1e-3", "0.001"},
      {"2.5e+2", "250"},
      {"2.5E+2", "250"},
      {"2e-1*10", "2"},
      {"2E-1*10", "2"},
      {".5e-1", "0.05"},
      {"1e-3-1e-3", "0"},
      {"2+", "Not ready"},
      {"1/0", "Division by zero : 1/0"},
      {"5%0", "Division by zero : 5/0"},
      {"(1+2", "3"},  // a missing ")" at the end is taken as closed
      {"((1+2", "3"},
      // A ")" without its "(" is an error, not the end of the expression.
      {"1)+2", "Missing ( for ) at 2"},
      {"1+2)*5", "Missing ( for ) at 4"},
      {"3)+100", "Missing ( for ) at 2"},
      {"2*(3+4))*5", "Missing ( for ) at 8"},
      {"(1+2))", "Missing ( for ) at 6"},
      // A comma separates a call's arguments and nothing else: it never cuts
      // the expression short (1,5*2 was 1).
      {"1,5", "Comma outside a function at 2"},
      {"1,5*2", "Comma outside a function at 2"},
      {"2*(1,5)", "Comma outside a function at 5"},
      {"(1),2", "Comma outside a function at 4"},
      {"f((1,2))", "Comma outside a function at 5"},
      {",", "Comma outside a function at 1"},
      {" 1 +\t2\r\n*\f3 ", "7"},
      // After a name the sign is a subtraction, whatever letter ends it.
      {"CUBE-1", "Variable Undefined : CUBE"},
      {"E-1", "Variable Undefined : E"},
      {"1.2.3e-1", "Variable Undefined : 1.2.3e"},
      {"2(3)", "Function Undefined : 2"},
      {"1/3*3", "0.999999999999999"},
      // Value texts: plain from 0.00001 up to below 10^15.
      {"0.00001", "0.00001"},
      {"0.000001", "1E-6"},
      {"999999999999999", "999999999999999"},
      {"1000000000000000", "1E15"},
      {"2^0.5", "1.4142135623731"},
      {"-1.5E-7*1", "-1.5E-7"},
      {"0*-1", "0"},
      // A leading minus before a parenthesis or a name, and a subtraction
      // after a factorial.
      {"-(2-7)", "5"},
      {"2*-(1-3)", "4"},
      {"-(0-1)", "1"},
      {"3!-2", "4"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
}

// The number reader is strict: these are names, not numbers.
TEST(Calculate, OnlyPlainDecimalsAreNumbers) {
  for (const char* name : {"inf", "nan", "infinity", "0x1p3", "1.2.3", "5e"}) {
    TCalculate c;
    std::string asked;
    c.OnFindVariable = [&](TCalculate&, const std::string& n, double& v) {
      asked = n;
      v = 7;
    };
    EXPECT_EQ(Eval(c, "1+" + std::string(name)), "8") << name;
    EXPECT_EQ(asked, name);
  }
  EXPECT_EQ(Eval(".5+5."), "5.5");
  EXPECT_EQ(Eval("1E-999"), "0");
  EXPECT_EQ(Eval("1E999"), "<math>");
}

TEST(Calculate, ArithmeticFailuresAreNotCalculateErrors) {
  for (const char* e : {"0^0", "0^-1", "(0-8)^(1/3)", "5%0.4", "1E10%3", "171!", "170.7!", "171.5!", "10^400",
                        "1E300*1E300"}) {
    EXPECT_EQ(Eval(e), "<math>") << e;
  }
  EXPECT_EQ(Eval("170!"), "7.25741561530799E306");
  EXPECT_EQ(Eval("21!"), "5.10909421717094E19");
  EXPECT_EQ(Eval("170.5!"), "9.4833675668248E307");
  EXPECT_EQ(Eval("0^3"), "0");
  EXPECT_EQ(Eval("(0-2)^3"), "-8");
  EXPECT_EQ(Eval("(0-2147483648)%(0-1)"), "0");
}

// Inputs that once froze or crashed an evaluator answer at once.
TEST(Calculate, PathologicalInputsAnswerAtOnce) {
  EXPECT_EQ(Eval("2^2147483647"), "<math>");
  EXPECT_EQ(Eval("0.5^2000000000"), "0");
  EXPECT_EQ(Eval("1.001^2000000000"), "<math>");
  EXPECT_EQ(Eval("2147483647!"), "<math>");
  EXPECT_EQ(Eval(std::string(100000, '(') + "1"), "Nesting too deep");
  EXPECT_EQ(Eval(std::string(TCalculate::kMaxNesting - 1, '(') + "1"), "1");
  std::string commas;
  for (int i = 0; i < 50000; ++i) commas += "1,";
  EXPECT_EQ(Eval("f(" + commas + "1)"), "Nesting too deep");
  std::string sum = "0";
  for (int i = 0; i < 20000; ++i) sum += "+1*1";
  EXPECT_EQ(Eval(sum), "20000");
  std::string hidden = "*2";
  for (int i = 0; i < 10000; ++i) hidden += "/1%7*1";
  EXPECT_EQ(Eval(hidden), "Operand missing before *");
}

TEST(Calculate, MemoryNamesAndCircularity) {
  TCalculate c;
  c.SetMemory({"a=a+1"});
  EXPECT_EQ(Eval(c, "a"), "Circular dependency found: a");
  c.SetMemory({"A=2", "b=a/4", "neg=0-3"});
  EXPECT_EQ(Eval(c, "b+1"), "1.5");
  EXPECT_EQ(Eval(c, "2*-B"), "-1");
  EXPECT_EQ(Eval(c, "-neg"), "3");
  c.SetMemory({"x=y*1", "y=x*2"});
  EXPECT_EQ(Eval(c, "1+x"), "Circular dependency found: x");
  // Nothing is left behind: a later evaluation of a plain name still works.
  c.SetMemory({"x=4"});
  EXPECT_EQ(Eval(c, "x+x"), "8");
}

TEST(Calculate, HookErrorsRepeatWithTheirOwnMessage) {
  TCalculate c;
  c.OnFindVariable = [](TCalculate&, const std::string& name, double&) {
    throw CalculateException(TCalculateError::ConstantUndefined, {name});
  };
  EXPECT_EQ(Eval(c, "x+1"), "Variable undefined : x");
  EXPECT_EQ(Eval(c, "x+1"), "Variable undefined : x");
  EXPECT_EQ(Eval(c, "2*-x"), "Variable undefined : x");
}

TEST(Calculate, FunctionArgumentsArriveInOrder) {
  TCalculate c;
  std::vector<std::vector<std::string>> calls;
  c.OnFindFunction = [&](TCalculate&, const std::string& name, const std::vector<std::string>& params, double& v) {
    calls.push_back(params);
    calls.back().insert(calls.back().begin(), name);
    v = static_cast<double>(params.size());
  };
  c.OnFindVariable = [](TCalculate&, const std::string&, double& v) { v = 10; };
  EXPECT_EQ(Eval(c, "f(1+1,2*3,pi)"), "3");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::vector<std::string>{"f", "2", "6", "10"}));
  calls.clear();
  // Each call has its own list: g's arguments do not leak into f's.
  EXPECT_EQ(Eval(c, "f(g(1,2),3)"), "2");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], (std::vector<std::string>{"g", "1", "2"}));
  EXPECT_EQ(calls[1], (std::vector<std::string>{"f", "2", "3"}));
  EXPECT_EQ(Eval(c, "-f(1)"), "-1");
  EXPECT_EQ(Eval(c, "2*-pi"), "-20");
  // A comma in a parenthesis inside the arguments is no argument of the call.
  calls.clear();
  EXPECT_EQ(Eval(c, "f(1,(2,3))"), "Comma outside a function at 7");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Eval(c, "f((1),2)+1"), "3");
  // A named value is read on its own: its comma belongs to no call around it.
  c.SetMemory({"a=1,2"});
  EXPECT_EQ(Eval(c, "f(a,3)"), "Comma outside a function at 2");
}

TEST(Calculate, StripBlanks) {
  EXPECT_EQ(TCalculate::StripBlanks(" 1 +\t2\r\n\f"), "1+2");
  EXPECT_EQ(TCalculate::StripBlanks(std::string("\x01") + "3" + "\x02"), "3");
  EXPECT_EQ(TCalculate::StripBlanks("a\x01" "b"), "a\x01" "b");
  // A no-break space is a blank, no part of a name ("Variable undefined" before).
  EXPECT_EQ(TCalculate::StripBlanks("1+\xA0" "2"), "1+2");
  EXPECT_EQ(Eval("1+\xA0" "2"), "3");
  EXPECT_EQ(Eval("1\xA0" "000+1"), "1001");
}

}  // namespace
}  // namespace zelkor
