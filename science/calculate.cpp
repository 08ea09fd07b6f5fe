#include "science/calculate.h"

#include <cmath>
#include <cstdint>

#include "framework/number_text.h"
#include "framework/text_encoding.h"
#include "science/value_text.h"

namespace zelkor {
namespace {

constexpr std::string_view kOperators = "!%()*+,-/^";

bool IsOperator(char c) { return kOperators.find(c) != std::string_view::npos; }

bool IsSingleOperator(const std::string& token) { return token.size() == 1 && IsOperator(token[0]); }

char UpperAsciiChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperAsciiChar(a[i]) != UpperAsciiChar(b[i])) return false;
  }
  return true;
}

double OverflowChecked(double value) {
  if (!std::isfinite(value)) throw MathError("Overflow");
  return value;
}

std::string ValueText(double value) { return FormatGeneral(OverflowChecked(value), 15); }

// x^y. Integral exponents of any sign work for any base; other exponents need
// a positive base. 0^0 and 0 to a negative power are undefined.
double Power(double x, double y) {
  if (y == 0 && x != 0) return 1;
  if (x == 0 && y > 0) return 0;
  if (x == 0) throw MathError("Invalid argument");
  if (std::trunc(y) == y && std::fabs(y) <= 2147483647.0) return std::pow(x, y);
  if (x > 0) return std::pow(x, y);
  throw MathError("Invalid argument");
}

// A leading minus on a value that already is negative cancels its sign, so
// that -(2-7) and 2*-(1-3) work; on anything else it is written in front.
std::string Negated(const std::string& token) {
  if (token.size() > 1 && token[0] == '-') return token.substr(1);
  return "-" + token;
}

// The leading minus binds to the operand after it: a run of "-" tokens at the
// start, or right after an operator token, joins the operand that follows,
// each minus turning its sign once (--2 is 2). A "-" after a factorial is a
// subtraction (3!-2 is 4).
std::vector<std::string> JoinLeadingMinus(std::vector<std::string> tokens) {
  std::vector<std::string> out;
  out.reserve(tokens.size());
  for (size_t i = 0; i < tokens.size(); ++i) {
    const bool leading = out.empty() || (IsSingleOperator(out.back()) && out.back() != "!");
    size_t operand = i;
    while (operand < tokens.size() && tokens[operand] == "-") ++operand;
    if (leading && operand > i && operand < tokens.size() && !IsSingleOperator(tokens[operand])) {
      std::string value = std::move(tokens[operand]);
      for (size_t k = i; k < operand; ++k) value = Negated(value);
      out.push_back(std::move(value));
      i = operand;
    } else {
      out.push_back(std::move(tokens[i]));
    }
  }
  return out;
}

// True when a "+" or "-" after `operand` is the sign of its exponent: the
// operand so far is a decimal mantissa with its exponent letter, "2.5e" or
// "1E" (a name such as CUBE is followed by a subtraction).
bool ExponentSignFollows(std::string_view operand) {
  if (operand.size() < 2 || (operand.back() != 'e' && operand.back() != 'E')) return false;
  const std::string_view mantissa = operand.substr(0, operand.size() - 1);
  int digits = 0, points = 0;
  for (char c : mantissa) {
    if (c >= '0' && c <= '9') ++digits;
    else if (c == '.') ++points;
    else return false;
  }
  return digits > 0 && points <= 1;
}

struct DepthGuard {
  explicit DepthGuard(int& d) : depth(d) {
    if (++depth > TCalculate::kMaxNesting) {
      --depth;
      throw CalculateException(TCalculateError::NestingTooDeep);
    }
  }
  ~DepthGuard() { --depth; }
  int& depth;
};

}  // namespace

std::string_view CalculateErrorFormat(TCalculateError error) {
  switch (error) {
    case TCalculateError::NotReady: return "Not ready";
    case TCalculateError::NestingTooDeep: return "Nesting too deep";
    case TCalculateError::MissingOpenParenthesis: return "Missing ( for ) at %d";
    case TCalculateError::DivisionByZero: return "Division by zero : %s/%s";
    case TCalculateError::InvalidOperation: return "Invalid Operation : %s%s%s";
    case TCalculateError::FactorialUndefined: return "Factorial undefined : %s";
    case TCalculateError::CircularDependency: return "Circular dependency found: %s";
    case TCalculateError::VariableUndefined: return "Variable Undefined : %s";
    case TCalculateError::FunctionUndefined: return "Function Undefined : %s";
    case TCalculateError::ConstantUndefined: return "Variable undefined : %s";
    case TCalculateError::UnknownFunction: return "Function undefined : %s";
    case TCalculateError::CommaOutsideCall: return "Comma outside a function at %d";
    case TCalculateError::ArgumentCount: return "Wrong number of arguments : %s";
    case TCalculateError::OperandMissing: return "Operand missing before %s";
    case TCalculateError::OperatorMissing: return "Operator missing before %s";
  }
  return "Invalid Operation : %s%s%s";
}

CalculateException::CalculateException(TCalculateError error, std::vector<TFormatArg> args)
    : std::runtime_error(Utf16ToCp1252(FormatText(Cp1252ToUtf16(CalculateErrorFormat(error)), args))),
      error_(error),
      args_(std::move(args)) {}

// The tokens of one level as a linked list over their first positions, so
// that each reduction and each search for the next operator is cheap even for
// very long expressions.
class TCalculate::Tokens {
 public:
  explicit Tokens(std::vector<std::string> tokens) : text_(std::move(tokens)) {
    const int n = static_cast<int>(text_.size());
    next_.resize(n);
    prev_.resize(n);
    alive_.assign(n, true);
    for (int i = 0; i < n; ++i) {
      next_[i] = i + 1 < n ? i + 1 : -1;
      prev_[i] = i - 1;
    }
    head_ = n > 0 ? 0 : -1;
  }

  bool IsHead(int i) const { return i == head_; }
  int Head() const { return head_; }
  int Next(int i) const { return next_[i]; }
  int Prev(int i) const { return prev_[i]; }
  const std::string& At(int i) const { return text_[i]; }
  void Set(int i, std::string text) { text_[i] = std::move(text); }
  void Remove(int i) {
    alive_[i] = false;
    if (prev_[i] >= 0) next_[prev_[i]] = next_[i];
    if (next_[i] >= 0) prev_[next_[i]] = prev_[i];
    if (head_ == i) head_ = next_[i];
  }

  // The first remaining token that is exactly op, or -1. Reductions only ever
  // write value texts, never operators, so the search resumes where it ended.
  int First(std::string_view op, int& cursor) const {
    const int n = static_cast<int>(text_.size());
    while (cursor < n && !(alive_[cursor] && text_[cursor] == op)) ++cursor;
    return cursor < n ? cursor : -1;
  }

  // The smallest of the given positions that is not the first token, or -1:
  // an operator with no left operand is never applied.
  int FirstApplicable(std::initializer_list<int> positions) const {
    int best = -1;
    for (int p : positions) {
      if (p >= 0 && !IsHead(p) && (best < 0 || p < best)) best = p;
    }
    return best;
  }

  std::string Joined() const {
    std::string out;
    for (int i = head_; i >= 0; i = next_[i]) out += text_[i] + "\r\n";
    size_t b = 0, e = out.size();
    while (b < e && static_cast<unsigned char>(out[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(out[e - 1]) <= 32) --e;
    return out.substr(b, e - b);
  }

 private:
  std::vector<std::string> text_;
  std::vector<int> next_, prev_;
  std::vector<bool> alive_;
  int head_ = -1;
};

std::string TCalculate::StripBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // A no-break space (a copied "1 000" or typed with Ctrl+Shift+Space) is a
  // blank like any other, no part of a name.
  for (char c : text) {
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t' && c != '\f' && c != '\xA0') out += c;
  }
  size_t b = 0, e = out.size();
  while (b < e && static_cast<unsigned char>(out[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(out[e - 1]) <= 32) --e;
  return out.substr(b, e - b);
}

double TCalculate::Calculate(std::string_view expression) {
  resolving_.clear();
  levels_.clear();
  depth_ = 0;
  position_ = 0;
  try {
    const std::string text = StripBlanks(expression);
    const std::string reduced = EvaluateText(text);
    // The top level stops only at the end or at a ")" that no "(" opened; a
    // missing ")" at the end is taken as closed.
    if (position_ < text.size()) throw CalculateException(TCalculateError::MissingOpenParenthesis, {position_ + 1});
    const double value = GetValue(reduced);
    resolving_.clear();
    return value;
  } catch (...) {
    resolving_.clear();
    levels_.clear();
    depth_ = 0;
    throw;
  }
}

std::string TCalculate::EvaluateText(const std::string& text) {
  DepthGuard guard(depth_);
  std::vector<std::string> tokens;
  const size_t n = text.size();
  while (position_ < n && text[position_] != ')') {
    tokens.emplace_back();
    const size_t current = tokens.size() - 1;
    while (position_ < n && (!IsOperator(text[position_]) ||
                             ((text[position_] == '+' || text[position_] == '-') &&
                              ExponentSignFollows(tokens[current])))) {
      tokens[current] += text[position_++];
    }
    if (position_ >= n) break;
    const char c = text[position_];
    if (c == '(') {
      const bool call = !(position_ == 0 || IsOperator(text[position_ - 1]));
      ++position_;
      levels_.push_back({call, {}});
      std::string first = EvaluateText(text);
      std::vector<std::string> arguments = std::move(levels_.back().arguments);
      levels_.pop_back();
      if (call) {
        // f() is a call without arguments, not one with a single empty one.
        if (!first.empty() || !arguments.empty()) arguments.insert(arguments.begin(), std::move(first));
        tokens[current] = CallFunction(tokens[current], arguments);
      } else {
        tokens[current] = std::move(first);
      }
      ++position_;  // over the ')'
    } else if (c == ',') {
      // The next argument of the call being made. Anywhere else a comma would
      // silently cut the expression short (1,5*2 would be 1), so it is an
      // error naming where it stands.
      if (levels_.empty() || !levels_.back().call) {
        throw CalculateException(TCalculateError::CommaOutsideCall, {position_ + 1});
      }
      ++position_;
      std::string argument = EvaluateText(text);
      levels_.back().arguments.insert(levels_.back().arguments.begin(), std::move(argument));
    } else if (c != ')') {
      if (tokens[current].empty()) tokens.pop_back();
      tokens.emplace_back(1, c);
      ++position_;
    }
  }
  return Reduce(tokens);
}

std::string TCalculate::Reduce(std::vector<std::string>& tokens) {
  Tokens list(JoinLeadingMinus(std::move(tokens)));
  auto binary = [&](int k) {
    const int right = list.Next(k);
    if (right < 0) throw CalculateException(TCalculateError::NotReady);
    const int left = list.Prev(k);
    list.Set(left, Operate(list.At(k)[0], list.At(left), list.At(right)));
    list.Remove(k);
    list.Remove(right);
  };

  // The factorial binds before the power: 2^3! is 2^6, 3!^2 is 6^2.
  int bang = 0;
  for (int k = list.First("!", bang); k >= 0 && !list.IsHead(k); k = list.First("!", bang)) {
    const int left = list.Prev(k);
    list.Set(left, Factorial(list.At(left)));
    list.Remove(k);
  }

  int power = 0;
  for (int k = list.First("^", power); k >= 0 && !list.IsHead(k); k = list.First("^", power)) binary(k);

  int times = 0, divide = 0, modulo = 0;
  auto product = [&] {
    return list.FirstApplicable({list.First("*", times), list.First("/", divide), list.First("%", modulo)});
  };
  for (int k = product(); k >= 0; k = product()) binary(k);

  int plus = 0, minus = 0;
  auto sum = [&] { return list.FirstApplicable({list.First("+", plus), list.First("-", minus)}); };
  for (int k = sum(); k >= 0; k = sum()) binary(k);

  // What is left beyond one value never became part of an operation: an
  // operator with nothing before it (%2, *3) or two operands side by side
  // (2!3, (1)(2)). Said so, rather than handed on as an odd name.
  // (An empty token is what a call's closing parenthesis leaves behind.)
  std::vector<int> left;
  for (int i = list.Head(); i >= 0 && left.size() < 2; i = list.Next(i)) {
    if (!list.At(i).empty()) left.push_back(i);
  }
  if (left.size() > 1) {
    if (IsSingleOperator(list.At(left[0]))) throw CalculateException(TCalculateError::OperandMissing, {list.At(left[0])});
    throw CalculateException(TCalculateError::OperatorMissing, {list.At(left[1])});
  }
  return list.Joined();
}

std::string TCalculate::Operate(char op, const std::string& left, const std::string& right) {
  const double r = GetValue(right);
  if ((op == '/' || op == '%') && r == 0) throw CalculateException(TCalculateError::DivisionByZero, {left, right});
  switch (op) {
    case '+': return ValueText(GetValue(left) + r);
    case '-': return ValueText(GetValue(left) - r);
    case '*': return ValueText(GetValue(left) * r);
    case '/': return ValueText(GetValue(left) / r);
    case '^': return ValueText(Power(GetValue(left), r));
    case '%': {
      const int a = IntValue(left);
      const int b = IntValue(right);
      if (b == 0) throw MathError("Division by zero");
      // -2147483648 % -1 would trap; its remainder is 0.
      return ValueText(b == -1 ? 0 : a % b);
    }
    default: throw CalculateException(TCalculateError::InvalidOperation, {left, std::string(1, op), right});
  }
}

std::string TCalculate::Factorial(const std::string& token) {
  const double v = GetValue(token);
  // x! is Gamma(x + 1), as on a scientific calculator: the product 1 * 2 * ... * n
  // for a whole n, the curve through those products between them (3.5! is
  // 11.6317...). The negative whole numbers are Gamma's poles: no factorial.
  if (v < 0 && v == std::trunc(v)) throw CalculateException(TCalculateError::FactorialUndefined, {token});
  // 170! is the largest whole factorial a double holds, about 170.62! the
  // largest of all (170.62! is 1.79E308).
  if (v >= 172) throw MathError("Overflow");
  if (v != std::trunc(v)) {
    const double gamma = std::tgamma(v + 1);
    if (!std::isfinite(gamma)) throw MathError("Overflow");
    return ValueText(gamma);
  }
  const int n = static_cast<int>(v);
  if (n <= 20) {
    int64_t product = 1;
    for (int i = 2; i <= n; ++i) product *= i;
    return ValueText(static_cast<double>(product));
  }
  if (n > 170) throw MathError("Overflow");
  double product = 1;
  for (int i = 2; i <= n; ++i) product *= i;
  return ValueText(product);
}

bool TCalculate::InResolving(const std::string& token) const {
  for (const std::string& r : resolving_) {
    if (SameName(r, token)) return true;
  }
  return false;
}

double TCalculate::GetValue(const std::string& token) {
  // An empty operand or a lone operator where a value belongs: the expression
  // is not finished ("2+()", "2+-").
  if (token.empty() || IsSingleOperator(token)) throw CalculateException(TCalculateError::NotReady);
  if (InResolving(token)) throw CalculateException(TCalculateError::CircularDependency, {token});
  resolving_.push_back(token);
  struct Leave {
    std::vector<std::string>& list;
    ~Leave() { list.pop_back(); }
  } leave{resolving_};
  if (IsDecimalNumberText(token)) {
    if (auto v = ParseDecimalNumber(token)) return *v;
    throw MathError("Overflow");
  }
  return ResolveName(token);
}

double TCalculate::ResolveName(const std::string& token) {
  for (const std::string& line : memory_) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos || !SameName(std::string_view(line).substr(0, eq), token)) continue;
    const size_t saved = position_;
    position_ = 0;
    levels_.push_back({});  // a "," in the named value belongs to no call around it
    const std::string value = EvaluateText(StripBlanks(std::string_view(line).substr(eq + 1)));
    levels_.pop_back();
    position_ = saved;
    if (auto v = ParseDecimalNumber(value)) return *v;
    throw MathError("Not a number: " + value);
  }
  // A leading minus joined to a name (2*-pi).
  if (token.size() > 1 && token[0] == '-') return -GetValue(token.substr(1));
  if (!OnFindVariable) throw CalculateException(TCalculateError::VariableUndefined, {token});
  double value = 0;
  OnFindVariable(*this, token, value);
  return OverflowChecked(value);
}

int TCalculate::IntValue(const std::string& token) {
  const double r = std::round(GetValue(token));  // halfway away from zero
  if (r < -2147483648.0 || r > 2147483647.0) throw MathError("Integer out of range");
  return static_cast<int>(r);
}

std::string TCalculate::CallFunction(const std::string& name, const std::vector<std::string>& arguments) {
  if (!OnFindFunction) throw CalculateException(TCalculateError::FunctionUndefined, {name});
  // A bare name as an argument is resolved first, so that sin(pi) works; an
  // empty argument stays empty.
  std::vector<std::string> values = arguments;
  for (std::string& v : values) {
    if (!v.empty() && !IsDecimalNumberText(v)) v = ValueText(GetValue(v));
  }
  double value = 0;
  OnFindFunction(*this, name, values, value);
  return ValueText(value);
}

}  // namespace zelkor
