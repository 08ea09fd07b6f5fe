/*
 * Writes doubles as text in fixed, general, scientific and ten-digit form, and tells how many
 * significant digits a double can carry. The general and ten-digit forms first round the value
 * into sign, digits and exponent, then choose plain or exponent notation from the rounded parts.
 */
#include "science/value_text.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "framework/number_text.h"

namespace zelkor {
namespace {

// The value is the digits with a point after the first, times ten to the exponent: 1250 is "125"
// with exponent 3.
struct Decimal {
  bool negative = false;
  std::string digits;  // significant digits, trailing zeros dropped, at least one
  int exponent = 0;    // of the first digit
};

// The value rounded to `digits` significant digits (correctly rounded, as
// printf would), split into sign, digits and decimal exponent.
Decimal RoundToDigits(double value, int digits) {
  char buffer[64];
  // The precision counts digits after the point, hence one less. Rounding may raise the exponent:
  // 9.99 to two digits becomes "1" with exponent 1.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1);
  std::string text(buffer, result.ptr);
  Decimal d;
  size_t i = 0;
  if (text[i] == '-') {
    d.negative = true;
    ++i;
  }
  const size_t e = text.find('e');
  for (; i < e; ++i) {
    if (text[i] != '.') d.digits += text[i];
  }
  d.exponent = std::atoi(text.c_str() + e + 1);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  // Zero loses its sign here, so -0 prints as "0".
  if (d.digits == "0") {
    d.negative = false;
    d.exponent = 0;
  }
  return d;
}

std::string Plain(const Decimal& d) {
  std::string out = d.negative ? "-" : "";
  const int n = static_cast<int>(d.digits.size());
  // Digits "12" with exponent -3 give "0.0012"; "125" gives "12500" with exponent 4 and "12.5"
  // with exponent 1.
  if (d.exponent < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-d.exponent - 1), '0');
    out += d.digits;
  } else if (d.exponent + 1 >= n) {
    out += d.digits;
    out.append(static_cast<size_t>(d.exponent + 1 - n), '0');
  } else {
    out += d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
  }
  return out;
}

std::string Mantissa(const Decimal& d) {
  std::string out = d.negative ? "-" : "";
  out += d.digits[0];
  if (d.digits.size() > 1) out += "." + d.digits.substr(1);
  return out;
}

std::string NonFinite(double value) {
  // NaN must be tested first, since it fails every comparison and would come out as "INF".
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

}  // namespace

std::string FormatFixedShown(double value, int decimals) {
  std::string text = FormatFixed(value, decimals);
  // Drops the minus of a value rounded to nothing: -0.4 without decimals shows "0", not "-0".
  if (text.starts_with('-') && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
  return text;
}

std::string FormatGeneral(double value, int digits) {
  if (!std::isfinite(value)) return NonFinite(value);
  const Decimal d = RoundToDigits(value, digits);
  // The exponent after rounding decides: 99999.7 to five digits is "1E5", not "100000".
  if (d.digits == "0" || (d.exponent >= -5 && d.exponent < digits)) return Plain(d);
  return Mantissa(d) + "E" + std::to_string(d.exponent);
}

// Trailing zeros stay: 1500 with three decimals gives "1.500E+03".
std::string FormatScientific(double value, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0) value = 0;  // no "-0.000E+00"
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, decimals);
  std::string text(buffer, result.ptr);
  text[text.find('e')] = 'E';
  return text;
}

std::string FormatTenDigits(double value, int digits) {
  if (!std::isfinite(value)) return NonFinite(value);
  const Decimal d = RoundToDigits(value, std::clamp(digits, 1, 10));
  // The limit stays 10 even when fewer digits are asked for. Beyond it the exponent is padded to
  // three places, so 1.5E-7 becomes "1.5E-007".
  if (d.digits == "0" || (d.exponent >= -5 && d.exponent < 10)) return Plain(d);
  std::string exponent = std::to_string(std::abs(d.exponent));
  if (exponent.size() < 3) exponent = std::string(3 - exponent.size(), '0') + exponent;
  return Mantissa(d) + "E" + (d.exponent < 0 ? "-" : "") + exponent;
}

int DigitsHeld(double value) {
  constexpr int kAll = 17;
  if (!std::isfinite(value) || value == 0 || std::fabs(value) >= DBL_MIN) return kAll;
  // The spacing 2^-1074 lies between 1E-324 and 1E-323: a digit holds when
  // its unit is 1E-323 or more.
  for (int n = kAll; n >= 1; --n) {
    // Tests the place of the last digit: 1.5E-320 holds four, down to 1E-323. The exponent is
    // taken after rounding, so 9.88E-324 counts as 1E-323 and holds one.
    if (RoundToDigits(value, n).exponent - n + 1 >= -323) return n;
  }
  return 0;
}

}  // namespace zelkor
