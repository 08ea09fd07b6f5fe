/*
 * Expands a digit specification into a list of digits in value order and a table from character
 * code to value, and converts whole numbers with them. Each conversion builds its own
 * TNumberSystem and calls SetDigits first; a refusal or fewer than two digits ends it before any
 * arithmetic. One pair of functions then works through double, the other through limb magnitudes
 * of any length. The last function needs no number system: it finds the whole part of a decimal
 * text by moving the point among its digits.
 */
#include "codes/number_system.h"

#include <algorithm>
#include <cmath>

#include "codes/limb_arithmetic.h"
#include "framework/number_text.h"

namespace zelkor {

const char* NumberSystemMessage(int code) {
  switch (code) {
    case nsOk: return "";
    case nsRangeWithoutStart: return "Digit specification: \"..\" without a digit before it";
    case nsRangeEndNotAbove: return "Digit specification: range end is not above its start";
    case nsDuplicateDigit: return "Digit specification: a digit occurs twice";
    case nsForeignCharacter: return "The number holds characters that are not digits (counted as 0)";
    case nsTooFewDigits: return "Digit specification: fewer than two digits";
    case nsOutOfRange: return "The number is out of range";
    default: return "Unknown number system error";
  }
}

// The end of the specification and a character code 0 both read as 0, which is why code 0 can
// never be a digit.
unsigned char TNumberSystem::NextSpecChar() {
  if (specPos_ >= Spec.size()) return 0;
  return static_cast<unsigned char>(Spec[specPos_++]);
}

// On a refusal Base stays 0 and valueOf_ knows no digit, but Digits keeps what was expanded so
// far. "0..9A..F" runs as 0, the range 1 to 9, A, the range B to F: 16 digits.
int TNumberSystem::SetDigits(const std::string& spec) {
  Spec = spec;
  Base = 0;
  Digits.clear();
  specPos_ = 0;
  IndexDigits();  // no digits until the expansion succeeds
  unsigned char previous = 0;
  unsigned char c = NextSpecChar();
  while (c != 0) {
    if (c == '.') {
      const unsigned char d = NextSpecChar();
      if (d == '.') {
        const unsigned char h = NextSpecChar();
        if (previous == 0) return nsRangeWithoutStart;
        // A missing end reads as code 0, which no digit is below.
        if (previous >= h) return nsRangeEndNotAbove;
        // previous ends equal to h, so a further range can go on from there: "0..5..9" gives the
        // digits 0 to 9. Stopping at h also keeps the 8-bit counter from wrapping at 255.
        while (previous < h) {
          ++previous;
          Digits.push_back(static_cast<char>(previous));
        }
        c = NextSpecChar();
      } else if (d == 0) {  // a "." that ends the digit specification
        Digits.push_back('.');
        break;
      } else {
        Digits.push_back('.');
        Digits.push_back(static_cast<char>(d));
        // d can start a range: ".0..9" gives the point and then 0 to 9, eleven digits.
        previous = d;
        c = NextSpecChar();
      }
    } else {
      Digits.push_back(static_cast<char>(c));
      previous = c;
      c = NextSpecChar();
    }
  }
  bool seen[256] = {};
  for (char ch : Digits) {
    const unsigned char u = static_cast<unsigned char>(ch);
    if (seen[u]) return nsDuplicateDigit;
    seen[u] = true;
  }
  // Without code 0 and without duplicates there are at most 255 digits, so each value fits the
  // int16_t entries of valueOf_.
  Base = static_cast<int32_t>(Digits.size());
  IndexDigits();
  return nsOk;
}

void TNumberSystem::IndexDigits() {
  for (int16_t& v : valueOf_) v = -1;
  for (std::size_t i = 0; i < Digits.size(); ++i) {
    valueOf_[static_cast<unsigned char>(Digits[i])] = static_cast<int16_t>(i);
  }
}

namespace {

constexpr double kTwoPow63 = 9223372036854775808.0;

}  // namespace

std::string TNumberSystem::FromDecimal(double value) const {
  std::string text;
  // Refused here too, so that no caller can reach the loop without progress
  // (base below 2) or an out-of-range integer conversion.
  if (Base < 2 || !(std::fabs(value) < kTwoPow63)) return text;
  // Every whole double below 2^63 is an exact 64-bit integer; dividing that
  // integer gives every digit exactly, where dividing the double loses the
  // last digits from 2^53 up.
  auto v = static_cast<uint64_t>(std::fabs(value));
  const auto base = static_cast<uint64_t>(Base);
  // Remainders come out least significant first, hence the reversal: 6 in "01" gives 0, 1, 1 and
  // becomes "110". Zero never enters the loop and gives the empty text.
  while (v > 0) {
    text.push_back(Digits[static_cast<std::size_t>(v % base)]);
    v /= base;
  }
  std::reverse(text.begin(), text.end());
  return text;
}

double TNumberSystem::ToDecimal(const std::string& text) const {
  double v = 0.0;
  for (char ch : text) {
    // The shift happens for foreign characters too, so they hold their place: "1x1" in "01" is 5.
    v *= Base;
    const int16_t digit = valueOf_[static_cast<unsigned char>(ch)];
    if (digit > 0) v += digit;
  }
  return v;
}

std::string TNumberSystem::WithoutSpaceAround(const std::string& text) const {
  const auto around = [this](char ch) {
    const auto code = static_cast<unsigned char>(ch);
    // The digit test comes first: when a blank is itself a digit of the system, it belongs to the
    // number and must stay.
    return valueOf_[code] < 0 && (code == ' ' || code == '\t' || code == 0xA0 || code == '\r' || code == '\n');
  };
  std::size_t begin = 0, end = text.size();
  while (begin < end && around(text[begin])) ++begin;
  while (end > begin && around(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

bool TNumberSystem::IsValid(const std::string& text) const {
  for (char ch : text) {
    if (valueOf_[static_cast<unsigned char>(ch)] < 0) return false;
  }
  return true;
}

int DezimalToBasis(const std::string& spec, double value, std::string& text) {
  text.clear();
  TNumberSystem system;
  int code = system.SetDigits(spec);
  if (code != nsOk) return code;
  if (system.Base < 2) return nsTooFewDigits;
  // NaN fails this comparison too; 2^63 and more do not fit the 64-bit truncation.
  if (!(std::fabs(value) < kTwoPow63)) return nsOutOfRange;
  text = system.FromDecimal(value);
  return nsOk;
}

int BasisToDezimal(const std::string& spec, const std::string& text, double& value) {
  value = 0.0;
  TNumberSystem system;
  int code = system.SetDigits(spec);
  if (code != nsOk) return code;
  if (system.Base < 2) return nsTooFewDigits;
  const std::string number = system.WithoutSpaceAround(text);
  const double v = system.ToDecimal(number);
  // A long text overflows double precision to infinity.
  if (!std::isfinite(v)) return nsOutOfRange;
  value = v;
  // The value is already set here, so a foreign character only warns; an overflow is reported
  // before it.
  return system.IsValid(number) ? nsOk : nsForeignCharacter;
}

namespace {

// The digit system of spec, or the code that refuses it.
int ExpandForExactUse(const std::string& spec, TNumberSystem& system) {
  const int code = system.SetDigits(spec);
  if (code != nsOk) return code;
  return system.Base < 2 ? nsTooFewDigits : nsOk;
}

}  // namespace

int DecimalDigitsToBasis(const std::string& spec, const std::string& decimalDigits, std::string& text) {
  text.clear();
  TNumberSystem system;
  const int code = ExpandForExactUse(spec, system);
  if (code != nsOk) return code;
  std::vector<uint32_t> values;
  values.reserve(decimalDigits.size());
  // Needs the characters 0 to 9 only, since the subtraction does not check them.
  for (char c : decimalDigits) values.push_back(static_cast<uint32_t>(c - '0'));
  const limbs::Magnitude magnitude = limbs::FromDigitValues(values, 10);
  for (uint32_t digit : limbs::ToDigitValues(magnitude, static_cast<limbs::Limb>(system.Base))) {
    text.push_back(system.Digits[digit]);
  }
  return nsOk;
}

int BasisToDecimalDigits(const std::string& spec, const std::string& text, std::string& decimalDigits) {
  decimalDigits.clear();
  TNumberSystem system;
  const int code = ExpandForExactUse(spec, system);
  if (code != nsOk) return code;
  const std::string number = system.WithoutSpaceAround(text);
  std::vector<uint32_t> values;
  values.reserve(number.size());
  for (char c : number) {
    // Digits holds no duplicates after SetDigits, so the position found is the digit's value.
    const std::size_t position = system.Digits.find(c);
    values.push_back(position == std::string::npos ? 0 : static_cast<uint32_t>(position));
  }
  const limbs::Magnitude magnitude = limbs::FromDigitValues(values, static_cast<limbs::Limb>(system.Base));
  decimalDigits = limbs::ToDecimal(magnitude.data(), magnitude.size());
  return system.IsValid(number) ? nsOk : nsForeignCharacter;
}

TDecimalWholePart WholePartOfDecimal(const std::string& text, std::size_t maxDigits) {
  TDecimalWholePart result;
  if (!IsDecimalNumberText(text)) return result;
  std::size_t i = 0;
  const bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') ++i;
  // All mantissa digits in a row, and where the point falls among them.
  std::string digits;
  // The number is 0.digits times 10^point. "0.0125e3" collects "00125" with point 1; the exponent
  // makes it 4, dropping two zeros makes it 2, and the whole part is "12" with a fraction dropped.
  long long point = 0;
  bool afterPoint = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      afterPoint = true;
    } else {
      digits.push_back(text[i]);
      if (!afterPoint) ++point;
    }
  }
  if (i < text.size()) {
    // Capped: any exponent beyond the cap gives a whole part far too long
    // or none at all, which the cap keeps.
    const bool minus = text[i + 1] == '-';
    long long exponent = 0;
    for (++i; i < text.size(); ++i) {
      if (text[i] >= '0' && text[i] <= '9') exponent = std::min<long long>(exponent * 10 + (text[i] - '0'), 1000000000LL);
    }
    point += minus ? -exponent : exponent;
  }
  // For digits that are all zeros the search gives npos, and the minimum turns that into the full
  // length, so nothing is left.
  const std::size_t leading = std::min(digits.find_first_not_of('0'), digits.size());
  digits.erase(0, leading);
  point -= static_cast<long long>(leading);
  if (digits.empty()) {  // zero, whatever its sign
    result.status = TDecimalWholePart::Ok;
    result.digits = "0";
    return result;
  }
  // Tested after zero, so "-0.0" gives "0", while "-0.5" is Negative although its whole part is
  // zero.
  if (negative) {
    result.status = TDecimalWholePart::Negative;
    return result;
  }
  // Refused before the zeros are written out, so a huge exponent cannot build a huge string.
  if (point > static_cast<long long>(maxDigits)) {
    result.status = TDecimalWholePart::TooLong;
    result.wholeDigits = static_cast<std::size_t>(point);
    return result;
  }
  const std::size_t whole = point > 0 ? static_cast<std::size_t>(point) : 0;
  result.status = TDecimalWholePart::Ok;
  if (whole == 0) {
    result.digits = "0";
  } else if (whole <= digits.size()) {
    result.digits = digits.substr(0, whole);
  } else {
    // The point lies beyond the last digit: "5e2" has the digit "5" and point 3, and two zeros
    // make it "500".
    result.digits = digits + std::string(whole - digits.size(), '0');
  }
  // Zeros after the point do not count: "12.00" drops nothing, "12.01" does.
  result.fractionDropped = whole < digits.size() && digits.find_first_not_of('0', whole) != std::string::npos;
  return result;
}

}  // namespace zelkor
