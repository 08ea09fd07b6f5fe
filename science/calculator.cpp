/*
 * Turns key names into edits of an expression text with an insertion point and keeps its value as
 * display text. HandleKey applies the edit and, except after "clear", ends in Calculate, which
 * gives the whole expression to the evaluator, formats the number for the display mode and reports
 * through OnChange. While evaluating, the evaluator calls back into FindFunction and FindVariable,
 * which use the current angle factor and the constants read at construction. cursor_ counts the
 * characters to the left of the insertion point, so an edit on that side must move it too.
 */
#include "science/calculator.h"

#include <algorithm>
#include <cmath>

#include "framework/ini_file.h"
#include "framework/number_text.h"
#include "science/calculate_error_text.h"
#include "science/value_text.h"

namespace zelkor {
namespace {

constexpr double kCalculatorPi = 3.141592653589793;
constexpr double kLn10 = 2.302585092994046;

// The factorial sign is left out because it ends an operand: after 3! a function key wraps the
// text as sin(3!) instead of opening a new operand behind it.
bool IsOperatorChar(char c) { return c == '%' || c == '*' || c == '+' || c == '-' || c == '/' || c == '^'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// The decimal point counts as a digit so that the cursor passes 12.5 in one step.
bool IsDigitChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }

std::string UpperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string Trimmed(const std::string& text) {
  // The cast matters where char is signed: a Windows-1252 letter above 127 would otherwise be
  // negative and be trimmed as a blank.
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
  return text.substr(b, e - b);
}

// Throws MathError for text that is no number, which Calculate turns into an empty result rather
// than a message.
double ReadNumber(const std::string& text) {
  if (auto v = ParseDecimalNumber(Trimmed(text))) return *v;
  throw MathError("Not a number: " + text);
}

}  // namespace

TCalculator::TCalculator(const std::filesystem::path& constFile) {
  // Both hooks capture this, so they stay bound to the object constructed here and must not
  // outlive it.
  evaluator_.OnFindFunction = [this](TCalculate&, const std::string& name, const std::vector<std::string>& params,
                                     double& value) { FindFunction(name, params, value); };
  evaluator_.OnFindVariable = [this](TCalculate&, const std::string& name, double& value) {
    FindVariable(name, value);
  };
  if (!constFile.empty()) {
    try {
      constants_ = TIniFile(constFile).ReadSectionValues("const");
    } catch (const std::exception&) {
      // An unreadable file gives no constants, like a missing one.
    }
  }
}

// "grad" is the label for degrees here, not for the 400-part circle, which is "gon". HandleKey
// accepts the same three labels as keys.
const char* TCalculator::AngleUnitName(int unit) {
  switch (unit) {
    case kDegrees: return "grad";
    case kGon: return "gon";
    default: return "rad";
  }
}

std::string TCalculator::ConstantName(int i) const {
  if (i < 0 || i >= ConstantCount()) return {};
  return constants_[i].first;
}

std::string TCalculator::ConstantValue(int i) const {
  if (i < 0 || i >= ConstantCount()) return {};
  return constants_[i].second;
}

bool TCalculator::IsConstant(const std::string& name) const {
  for (int i = 0; i < ConstantCount(); ++i) {
    if (ConstantName(i) == name) return true;
  }
  return false;
}

// Gives 0 at the very start, which belongs to none of the character classes; callers that also
// accept an empty expression test for that separately.
char TCalculator::Before() const { return cursor_ > 0 ? expression_[cursor_ - 1] : 0; }

void TCalculator::Changed() const {
  if (OnChange) OnChange();
}

void TCalculator::HandleKey(const std::string& key) {
  if (key.size() == 1) {
    HandleChar(key[0]);
  } else if (key == "clear") {
    Clear();
    // Clear has already reported the change, so going on to Calculate would only report it a
    // second time.
    return;
  } else if (key == "sin" || key == "cos" || key == "tan" || key == "asin" || key == "acos" || key == "atan" ||
             key == "ln" || key == "log" || key == "exp") {
    ApplyFunction(key);
  } else if (key == "rad" || key == "grad" || key == "gon") {
    // The three labels do the same thing: whichever arrives, the unit moves on by one, and
    // SetAngleUnit wraps past the last. The Calculate at the end then applies the new factor.
    SetAngleUnit(angleUnit_ + 1);
  } else if (key == "1/x") {
    ApplyFunction("1/");
  } else if (key == "10^x") {
    ApplyFunction("10^");
  } else if (key == "x^2") {
    ApplyPower("^2");
  } else if (key == "x^3") {
    ApplyPower("^3");
  } else if (key == "x^(1/2)") {
    // The exponent needs its parentheses because a power binds before a division: (9)^(1/2) is 3,
    // while 9^1/2 would be 4.5.
    ApplyPower("^(1/2)");
  } else if (key == "x^(1/3)") {
    ApplyPower("^(1/3)");
  } else if (key == "del") {
    DeleteBack();
    result_.clear();
  } else if (key == "Fix8") {
    SetDisplayMode(kFixed8);
  } else if (key == "Fix2") {
    SetDisplayMode(kFixed2);
  } else if (key == "wiss") {
    SetDisplayMode(kScientific);
  } else if (key == "int") {
    SetDisplayMode(kInteger);
  } else if (key == "auto") {
    SetDisplayMode(kAuto);
  } else if (IsConstant(key)) {
    AppendName(key);
  }
  Calculate();
}

void TCalculator::HandleChar(char c) {
  switch (c) {
    case '(':
    case ')':
      InsertChar(c);
      break;
    case '!':
    case '*':
    case '+':
    case '-':
    case '/':
    case '^':
    case '.':
      // No operator starts an expression and none is doubled.
      if (!expression_.empty() && expression_.back() != c) InsertChar(c);
      break;
    case '<':
      CursorLeft();
      break;
    case '>':
      CursorRight();
      break;
    default:
      // E is taken as the exponent letter before the constants are looked at, so this key types
      // 1E5 and does not select a constant of that name.
      if ((c >= '0' && c <= '9') || c == 'E') {
        InsertChar(c);
      } else if (IsConstant(std::string(1, c))) {
        AppendName(std::string(1, c));
      }
  }
}

void TCalculator::InsertChar(char c) { InsertText(std::string(1, c)); }

void TCalculator::InsertText(const std::string& text) {
  // Needs 0 <= cursor_ <= size, since substr throws beyond the end. The cursor finishes behind the
  // inserted text.
  const size_t at = static_cast<size_t>(cursor_);
  expression_ = expression_.substr(0, at) + text + expression_.substr(at);
  cursor_ += static_cast<int>(text.size());
}

// Names, functions and parentheses go in at the insertion point, like digits,
// so that sin() followed by a constant gives sin(pi).
void TCalculator::ApplyFunction(const std::string& name) {
  const char b = Before();
  // Where an operand is still due, an empty call is opened: 2* becomes 2*sin(). Otherwise the
  // whole expression becomes the argument, wherever the cursor stands: 2+3 becomes sin(2+3), or
  // 1/(2+3) for the "1/" prefix.
  if (expression_.empty() || IsOperatorChar(b) || b == '(') {
    InsertText(name + "()");
    --cursor_;  // between the parentheses
  } else {
    expression_ = name + "(" + expression_ + ")";
    cursor_ = static_cast<int>(expression_.size());
  }
}

void TCalculator::ApplyPower(const std::string& power) {
  if (expression_.empty()) return;
  if (IsOperatorChar(Before())) {
    InsertText("()" + power);
    // Steps back over the power and the closing parenthesis: 2* becomes 2*()^2 with the cursor at
    // 6, and 6 - 3 = 3 lies between the parentheses.
    cursor_ -= static_cast<int>(power.size()) + 1;
  } else {
    expression_ = "(" + expression_ + ")" + power;
    cursor_ = static_cast<int>(expression_.size());
  }
}

void TCalculator::AppendName(const std::string& name) {
  const char b = Before();
  // A name directly after a digit would merge with it into one operand, 2pi, and be looked up as a
  // single name, so it is ignored there.
  if (expression_.empty() || IsOperatorChar(b) || b == '(') InsertText(name);
}

// A parenthesis takes its partner and the function name before the opening
// one with it: sin(30) becomes 30. Without a partner only the character under
// the cursor goes.
void TCalculator::DeleteBack() {
  const int p = cursor_;
  if (p < 1 || p > static_cast<int>(expression_.size())) return;
  const char c = expression_[p - 1];
  // Erases the parenthesis at open and the letters directly before it. The cursor must be to the
  // right of open, as it moves back by the full erased length.
  auto removeNameBefore = [this](int open) {
    int start = open;
    while (start > 0 && IsLetter(expression_[start - 1])) --start;
    expression_.erase(static_cast<size_t>(start), static_cast<size_t>(open - start + 1));
    cursor_ -= open - start + 1;
  };
  if (c == ')') {
    expression_.erase(static_cast<size_t>(p - 1), 1);
    --cursor_;
    // Counts inner pairs still to be skipped. In sin((1)+2) the ")" after 1 raises it to 1, the
    // "(" before 1 lowers it to 0, and the next "(" is the partner.
    int depth = 0;
    for (int i = p - 2; i >= 0; --i) {
      if (expression_[i] == ')') ++depth;
      if (expression_[i] == '(' && depth-- == 0) {
        removeNameBefore(i);
        break;
      }
    }
  } else if (c == '(') {
    const int open = p - 1;
    int start = open;
    while (start > 0 && IsLetter(expression_[start - 1])) --start;
    removeNameBefore(open);
    // The name and "(" are already gone, so the search for the partner begins where they stood. It
    // lies right of the cursor, which therefore stays: 2*sin(30) with the cursor after "(" becomes
    // 2*30 with the cursor after the asterisk.
    int depth = 0;
    for (int i = start; i < static_cast<int>(expression_.size()); ++i) {
      if (expression_[i] == '(') ++depth;
      if (expression_[i] == ')' && depth-- == 0) {
        expression_.erase(static_cast<size_t>(i), 1);
        break;
      }
    }
  } else {
    expression_.erase(static_cast<size_t>(p - 1), 1);
    --cursor_;
  }
}

void TCalculator::CursorLeft() {
  if (cursor_ < 1) return;
  const char c = Before();
  if (c == ')' || IsOperatorChar(c)) {
    --cursor_;
  } else if (c == '(') {
    // A function name and its parenthesis are passed as one unit, so the cursor lands before sin(
    // and not within the name; CursorRight does the same in the other direction.
    --cursor_;
    while (cursor_ > 0 && IsLetter(Before())) --cursor_;
  } else if (IsDigitChar(c)) {
    while (cursor_ > 0 && IsDigitChar(Before())) --cursor_;
  }
}

void TCalculator::CursorRight() {
  const int n = static_cast<int>(expression_.size());
  if (cursor_ >= n) return;
  const char c = expression_[cursor_];
  if (IsLetter(c)) {
    while (cursor_ < n && IsLetter(expression_[cursor_])) ++cursor_;
    if (cursor_ < n && expression_[cursor_] == '(') ++cursor_;
  } else if (IsDigitChar(c)) {
    while (cursor_ < n && IsDigitChar(expression_[cursor_])) ++cursor_;
  } else {
    ++cursor_;
  }
}

void TCalculator::Calculate() {
  if (expression_.empty()) {
    result_.clear();
  } else {
    try {
      // CalculateException has to be caught before std::exception, its base, or its message would
      // be lost. An unfinished call such as sin() also ends there, as a wrong number of arguments.
      result_ = FormatResult(evaluator_.Calculate(expression_));
    } catch (const CalculateException& e) {
      result_ = CalculateErrorText(e);
    } catch (const std::exception&) {
      // A domain error, an overflow or an argument that is not a number.
      result_.clear();
    }
  }
  Changed();
}

namespace {

// Below 2.2E-308 a double holds fewer digits than the scientific form shows:
// only those are written (1E-300*1E-20 is 1E-323, not 9.881312917E-324), and
// a value that holds none is 0, as a typed 1E-999 is.
std::string Scientific(double v) {
  // One of the held digits stands before the decimal point, hence held - 1 decimals, with 9 as the
  // limit.
  const int held = DigitsHeld(v);
  if (held == 0) return FormatScientific(0, 9);
  return FormatScientific(v, std::min(9, held - 1));
}

}  // namespace

std::string TCalculator::FormatResult(double v) const {
  if (v == 0) v = 0;  // no "-0"
  switch (displayMode_) {
    case kInteger: {
      const double r = std::nearbyint(v);  // halfway to the even neighbour
      // Rounding -0.4 gives -0 again, so zero is normalised a second time after the rounding.
      return FormatGeneral(r == 0 ? 0 : r, 12);
    }
    case kScientific: return Scientific(v);
    case kFixed2: return FormatFixedShown(v, 2);
    case kFixed8: return FormatFixedShown(v, 8);
    // Automatic mode writes whole values plainly and everything else in scientific form, so 6/2
    // and 5/2 come out in different forms.
    default: return std::trunc(v) == v ? FormatGeneral(v, 12) : Scientific(v);
  }
}

void TCalculator::Clear() {
  cursor_ = 0;
  expression_.clear();
  result_.clear();
  Changed();
}

void TCalculator::SetExpression(const std::string& text) {
  // Clear reports a change of its own, so OnChange fires twice here: once with everything empty
  // and once with the new result.
  Clear();
  expression_ = TCalculate::StripBlanks(text);
  cursor_ = static_cast<int>(expression_.size());
  Calculate();
}

void TCalculator::SetAngleUnit(int unit) {
  // Wraps at both ends: one past gon is radians, one below radians is gon.
  angleUnit_ = unit > kGon ? kRadians : unit < kRadians ? kGon : unit;
  // The factor is radians per unit: trigonometric arguments are multiplied by it and inverse
  // results divided by it. In degrees sin(30) takes the sine of 30 * pi / 180 and gives 0.5.
  angleFactor_ = angleUnit_ == kDegrees ? kCalculatorPi / 180 : angleUnit_ == kGon ? kCalculatorPi / 200 : 1;
  if (OnAngleChange) OnAngleChange();
}

void TCalculator::SetDisplayMode(int mode) {
  if (mode == displayMode_) return;
  displayMode_ = mode;
  // result_ holds text already formatted for the old mode, so the value has to be computed again.
  Calculate();
}

void TCalculator::FindFunction(const std::string& name, const std::vector<std::string>& params,
                               double& value) const {
  const std::string upper = UpperAscii(name);
  static constexpr std::string_view kFunctions[] = {"SIN", "COS", "TAN", "ASIN", "ACOS", "ATAN", "LN", "LOG", "EXP"};
  // The name is checked before the arguments are counted, so an unknown function is reported as
  // such whatever it was given.
  if (std::find(std::begin(kFunctions), std::end(kFunctions), upper) == std::end(kFunctions)) {
    throw CalculateException(TCalculateError::UnknownFunction, {upper});
  }
  // Every function takes one argument: ln(), sin(1,2) or exp(1,) is no call of it.
  if (params.size() != 1) throw CalculateException(TCalculateError::ArgumentCount, {upper});
  auto x = [&] { return ReadNumber(params[0]); };
  if (upper == "SIN") value = std::sin(x() * angleFactor_);
  else if (upper == "COS") value = std::cos(x() * angleFactor_);
  else if (upper == "TAN") value = std::tan(x() * angleFactor_);
  else if (upper == "ASIN") value = std::asin(x()) / angleFactor_;
  else if (upper == "ACOS") value = std::acos(x()) / angleFactor_;
  else if (upper == "ATAN") value = std::atan(x()) / angleFactor_;
  else if (upper == "LN") value = std::log(x());
  else if (upper == "LOG") value = std::log(x()) / kLn10;
  else value = std::exp(x());
  // A domain error (asin(2), ln(0)) is not a number; the evaluator refuses it.
}

void TCalculator::FindVariable(const std::string& name, double& value) const {
  const std::string upper = UpperAscii(name);
  for (int i = 0; i < ConstantCount(); ++i) {
    // Letter case is ignored here, whereas IsConstant compares exactly. The first match wins, and
    // its value must be a plain number, since it is parsed and not evaluated as an expression.
    if (UpperAscii(ConstantName(i)) == upper) {
      value = ReadNumber(ConstantValue(i));
      return;
    }
  }
  throw CalculateException(TCalculateError::ConstantUndefined, {upper});
}

}  // namespace zelkor
