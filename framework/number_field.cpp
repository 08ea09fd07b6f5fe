#include "framework/number_field.h"

#include <charconv>
#include <cmath>

#include "framework/decimal_comma.h"
#include "framework/number_text.h"

namespace zelkor {

namespace {

// Control bytes, blanks and the no-break space (0xA0 in Windows-1252, which
// a number copied from a web page or a word processor often brings along).
bool IsSpaceAround(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code <= 32 || code == 0xA0;
}

}  // namespace

std::string_view TrimControlAndBlank(std::string_view text) {
  while (!text.empty() && IsSpaceAround(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpaceAround(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<double> ReadNumberField(std::string_view text, TNumberDomain domain) {
  const std::optional<double> value = ParseDecimalNumber(TrimControlAndBlank(text));
  if (!value || !domain.Contains(*value)) return std::nullopt;
  return value;
}

std::optional<int32_t> ReadIntegerField(std::string_view text, int32_t low, int32_t high) {
  const std::optional<int32_t> value = ParseInt32(TrimControlAndBlank(text));
  if (!value || *value < low || *value > high) return std::nullopt;
  return value;
}

// A second comma, or a point beside the comma, leaves a text that is no
// decimal number: only a lone comma in place of the point is told apart.
bool HasDecimalComma(std::string_view text) {
  std::string pointed(TrimControlAndBlank(text));
  const size_t comma = pointed.find(',');
  if (comma == std::string::npos) return false;
  pointed[comma] = '.';
  return IsDecimalNumberText(pointed);
}

namespace {

bool IsFieldDigit(char c) { return c >= '0' && c <= '9'; }

// A byte that can be part of a decimal number text somewhere.
bool IsNumberByte(char c) { return IsFieldDigit(c) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'; }

// Where [+-]digits[.digits][(e|E)[+-]digits] (one mantissa digit at least)
// stops being readable: the first byte it cannot go on with, or the last
// byte of a text that ends too early ("1e", "-").
size_t FirstUnreadable(std::string_view text) {
  size_t i = 0;
  bool digits = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  for (; i < text.size() && IsFieldDigit(text[i]); ++i) digits = true;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsFieldDigit(text[i]); ++i) digits = true;
  }
  if (!digits) return i < text.size() ? i : text.size() - 1;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    const size_t mark = i++;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size() || !IsFieldDigit(text[i])) return i < text.size() ? i : mark;
    while (i < text.size() && IsFieldDigit(text[i])) ++i;
  }
  return i;
}

}  // namespace

TFieldRefusal WhyNumberRefused(std::string_view text, TNumberDomain domain, TNumberForm form) {
  const std::string_view typed = TrimControlAndBlank(text);
  const bool whole = form == TNumberForm::Whole;
  const bool taken = whole ? ReadIntegerField(typed, static_cast<int32_t>(domain.low),
                                              static_cast<int32_t>(domain.high)).has_value()
                           : ReadNumberField(typed, domain).has_value();
  if (taken) return {};
  if (typed.empty()) return {TRefusalCause::Domain};
  const bool decimal = IsDecimalNumberText(typed);
  if (whole && (HasDecimalComma(typed) || (decimal && !IsWholeNumberText(typed)))) {
    return {TRefusalCause::WholeNumber};
  }
  const size_t start = static_cast<size_t>(typed.data() - text.data());
  if (HasDecimalComma(typed)) return {TRefusalCause::DecimalComma, start + typed.find(',')};
  if (decimal) return {TRefusalCause::Domain};
  for (size_t i = 0; i < typed.size(); ++i) {
    if (static_cast<unsigned char>(typed[i]) > 32 && !IsNumberByte(typed[i])) {
      return {TRefusalCause::Character, start + i};
    }
  }
  const size_t i = FirstUnreadable(typed);
  if (i >= typed.size()) return {TRefusalCause::Domain};
  const bool blank = static_cast<unsigned char>(typed[i]) <= 32;
  return {blank ? TRefusalCause::Blank : TRefusalCause::Character, start + i};
}

std::string ShortNumberText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec == std::errc()) return std::string(buffer, result.ptr);
  return FormatFixed(value, 6);
}

}  // namespace zelkor
