/*
 * Turns numbers into text and text into numbers through std::to_chars and std::from_chars, so the
 * process locale plays no part. The readers judge the form of the text as well as its value, and
 * text of the wrong form gives an empty optional. IsDecimalNumberText holds the grammar that
 * IsWholeNumberText narrows and that ParseDecimalNumber and ParseInt32Within check before they
 * convert. No function keeps state between calls.
 */
#include "framework/number_text.h"

#include <charconv>
#include <cmath>
#include <algorithm>
#include <limits>

namespace zelkor {

std::string FormatFixed(double value, int decimals) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // Big enough for DBL_MAX (309 digits) plus a sign, a dot and the decimals.
  char buffer[330 + 64];
  // Held in 0..60, the longest result has 309 digits, a sign, a point and 60 decimals, 371
  // characters in all, which fits the buffer. That is why result.ec needs no check below.
  if (decimals < 0) decimals = 0;
  if (decimals > 60) decimals = 60;
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

std::string FormatInteger(int64_t value, int min_digits) {
  char buffer[24];
  // Negating as unsigned keeps the lowest int64_t defined, since its magnitude 2^63 has no signed
  // form. The sign stays apart so that the zeros go behind it: -5 with min_digits 3 gives "-005".
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  std::string digits(buffer, result.ptr);
  std::string text = value < 0 ? "-" : "";
  if (static_cast<int>(digits.size()) < min_digits) text.append(min_digits - digits.size(), '0');
  return text + digits;
}

std::optional<int32_t> ParseInt32(std::string_view text) {
  size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return std::nullopt;
  size_t end = text.find_last_not_of(" \t") + 1;
  std::string_view body = text.substr(begin, end - begin);
  // from_chars takes a "-" but no "+", so the plus is dropped here. A digit must follow it, or
  // "+-5" would be read as -5.
  if (!body.empty() && body.front() == '+') {
    body.remove_prefix(1);
    if (body.empty() || body.front() < '0' || body.front() > '9') return std::nullopt;
  }
  int32_t value = 0;
  auto result = std::from_chars(body.data(), body.data() + body.size(), value);
  if (result.ec != std::errc() || result.ptr != body.data() + body.size()) return std::nullopt;
  return value;
}

std::optional<int32_t> ParseInt32Within(std::string_view text, int32_t low, int32_t high) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return std::nullopt;
  std::string_view body = text.substr(begin, text.find_last_not_of(" \t") + 1 - begin);
  if (!IsWholeNumberText(body)) return std::nullopt;
  const bool negative = body.front() == '-';
  if (body.front() == '-' || body.front() == '+') body.remove_prefix(1);
  // Without leading zeros the length tells the size: "0000000000012" leaves "12". For "000" the
  // search gives npos, min turns that into the whole length, and value stays 0.
  body.remove_prefix(std::min(body.find_first_not_of('0'), body.size()));
  // Eleven digits and more lie beyond every 32-bit range, on its side.
  if (body.size() > 10) return negative ? low : high;
  // At most ten digits are left, and 9999999999 fits an int64_t, so the clamp sees the exact
  // number. It needs low <= high.
  int64_t value = 0;
  std::from_chars(body.data(), body.data() + body.size(), value);
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, low, high));
}

namespace {

bool IsNumberDigit(char c) { return c >= '0' && c <= '9'; }

// Roughly the power of ten of a well-formed unsigned number text: positive
// for large values, negative for small ones (only its sign is used).
long long DecimalMagnitude(std::string_view t) {
  // "123.4" gives 3, "0.001" gives -2, "1e400" gives 1 + 400 = 401 and "1e-400" gives 1 - 400 =
  // -399.
  long long magnitude = 0;
  bool afterPoint = false, found = false;
  size_t i = 0;
  for (; i < t.size() && t[i] != 'e' && t[i] != 'E'; ++i) {
    if (t[i] == '.') {
      afterPoint = true;
    } else if (found) {
      if (!afterPoint) ++magnitude;
    } else if (t[i] != '0') {
      found = true;
      magnitude = afterPoint ? magnitude : 1;
    } else if (afterPoint) {
      --magnitude;  // a zero between the point and the first digit
    }
  }
  if (!found) return -1;
  long long exponent = 0;
  if (i < t.size()) {
    ++i;
    const bool minus = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    // The cap keeps a very long exponent from overflowing.
    for (; i < t.size(); ++i) exponent = std::min<long long>(exponent * 10 + (t[i] - '0'), 1000000000LL);
    if (minus) exponent = -exponent;
  }
  return magnitude + exponent;
}

}  // namespace

bool IsDecimalNumberText(std::string_view t) {
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  while (i < t.size() && IsNumberDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsNumberDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exponent = 0;
    while (i < t.size() && IsNumberDigit(t[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  // Anything left over, such as the "x" of "5x", refuses the text.
  return i == t.size();
}

bool IsWholeNumberText(std::string_view text) {
  return IsDecimalNumberText(text) && text.find_first_of(".eE") == std::string_view::npos;
}

std::optional<double> ParseDecimalNumber(std::string_view text) {
  if (!IsDecimalNumberText(text)) return std::nullopt;
  // from_chars takes no "+"; the form is checked above, so it only ever sees
  // digits, the point and the exponent.
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    // Out of range one way or the other: tiny values are 0, huge ones fail.
    if (DecimalMagnitude(text) > 0) return std::nullopt;
    value = 0;
  } else if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  // The sign is put back last, so "-1e-400" gives negative zero.
  return negative ? -value : value;
}

}  // namespace zelkor
