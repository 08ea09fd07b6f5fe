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

bool HasDecimalComma(std::string_view text) {
  std::string pointed(TrimControlAndBlank(text));
  const size_t comma = pointed.find(',');
  if (comma == std::string::npos || pointed.find(',', comma + 1) != std::string::npos) return false;
  if (pointed.find('.') != std::string::npos) return false;
  pointed[comma] = '.';
  return IsDecimalNumberText(pointed);
}

std::string ShortNumberText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec == std::errc()) return std::string(buffer, result.ptr);
  return FormatFixed(value, 6);
}

}  // namespace zelkor
