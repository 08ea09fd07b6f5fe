// TCalculate: an arithmetic expression typed as text turned into a double.
//
// Grammar, as the reductions apply it (each group from left to right):
//   operands   maximal runs of characters that are not ! % ( ) * + , - / ^;
//              a + or - right after a number's exponent letter stays in the
//              operand (1E-3, 2.5e+2); after a name it is an operator (CUBE-1)
//   ( ... )    a sub-expression after an operator or at the start; after an
//              operand it calls that operand as a function: f(a,b)
//   ,          separates a call's arguments and nothing else: 1,5 is an
//              error, not 1 (nor 1.5 in a language that writes decimals so)
//   -x         a leading minus binds first (-2^2 is 4, --2 is 2)
//   !          postfix factorial, Gamma(x + 1) (2^3! is 64, 3!^2 is 36, 0.5! is 0.886...)
//   ^          powers, from the left (2^3^2 is 64)
//   * / %      % takes both sides rounded to whole numbers
//   + -
// Every step's result travels to the next step as a value text of at most 15
// significant digits, so each step is rounded to that form.
//
// Errors the user can cause are CalculateException, whose message the
// calculator shows as the result; failures of the arithmetic itself (a domain
// error, an overflow, a value text that is not a number) are MathError, which
// the calculator shows as an empty result.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/safe_format.h"

namespace zelkor {

// The evaluation errors the user sees, each with its own wording. The
// language files word them as texts 1451 on, in this order: a new error goes
// at the end.
enum class TCalculateError {
  NotReady,                // an operand missing after a binary operator
  NestingTooDeep,          // more than kMaxNesting levels
  MissingOpenParenthesis,  // a ")" without its "(" (its 1-based position)
  DivisionByZero,          // the left and the right operand text
  InvalidOperation,        // the left operand, the operator, the right operand
  FactorialUndefined,      // the operand a negative whole number
  CircularDependency,      // the name
  VariableUndefined,       // a name, with no variable hook
  FunctionUndefined,       // a function name, with no function hook
  ConstantUndefined,       // the calculator: a name that is no constant of its own
  UnknownFunction,         // the calculator: a function it does not have
  CommaOutsideCall,        // a "," that separates no function's arguments (its 1-based position)
  ArgumentCount,           // the calculator: a function called with too many or too few arguments (its name)
  OperandMissing,          // an operator with nothing before it to work on (the operator)
  OperatorMissing,         // two operands side by side (the second one)
};

// The English wording of an error, a format text (safe_format.h) for the
// error's arguments.
std::string_view CalculateErrorFormat(TCalculateError error);

// what() is the English message; the window words it in the user's language
// from error() and args().
class CalculateException : public std::runtime_error {
 public:
  explicit CalculateException(TCalculateError error, std::vector<TFormatArg> args = {});
  TCalculateError error() const { return error_; }
  const std::vector<TFormatArg>& args() const { return args_; }

 private:
  TCalculateError error_;
  std::vector<TFormatArg> args_;
};

class MathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Resolves a name the evaluator does not know; sets value.
using TFindVariableEvent = std::function<void(class TCalculate& sender, const std::string& name, double& value)>;
// Computes a function call; params are the argument value texts, first to
// last (a name given as an argument arrives as its value).
using TFindFunctionEvent = std::function<void(class TCalculate& sender, const std::string& name,
                                              const std::vector<std::string>& params, double& value)>;

class TCalculate {
 public:
  // Deeper nesting of parentheses and arguments is refused, so that no text
  // can exhaust the stack.
  static constexpr int kMaxNesting = 200;

  TCalculate() = default;

  double Calculate(std::string_view expression);

  // Every blank, no-break space, tab, line feed, carriage return and form
  // feed removed, then
  // every character of code 32 or less trimmed from both ends.
  static std::string StripBlanks(std::string_view text);

  // Named values, one "name=expression" line each; names match without
  // regard to letter case.
  const std::vector<std::string>& memory() const { return memory_; }
  void SetMemory(const std::vector<std::string>& lines) { memory_ = lines; }

  TFindVariableEvent OnFindVariable;
  TFindFunctionEvent OnFindFunction;

 private:
  class Tokens;

  std::string EvaluateText(const std::string& text);
  std::string Reduce(std::vector<std::string>& tokens);
  std::string Operate(char op, const std::string& left, const std::string& right);
  std::string Factorial(const std::string& token);
  double GetValue(const std::string& token);
  double ResolveName(const std::string& token);
  int IntValue(const std::string& token);
  std::string CallFunction(const std::string& name, const std::vector<std::string>& arguments);
  bool InResolving(const std::string& token) const;

  std::vector<std::string> memory_;
  std::vector<std::string> resolving_;
  // One frame per level of parentheses being read, innermost last: a call's
  // argument list, or a sub-expression (or named value) where a "," has no
  // call to belong to.
  struct TLevel {
    bool call = false;
    std::vector<std::string> arguments;
  };
  std::vector<TLevel> levels_;
  size_t position_ = 0;  // 0-based scan position in the text being evaluated
  int depth_ = 0;
};

}  // namespace zelkor
