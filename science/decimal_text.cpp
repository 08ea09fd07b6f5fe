/*
 * Parses a trimmed text as one finite number, independent of the locale.
 */
#include "science/decimal_text.h"

#include <charconv>
#include <cmath>

namespace zelkor {

std::optional<double> ParseDecimal(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // std::from_chars accepts no leading plus, so one is removed here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+' || text.front() == ' ') return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses trailing text such as "12abc"; the finite test refuses "inf" and "nan",
  // which from_chars accepts.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

double DecimalOr(std::string_view text, double fallback) { return ParseDecimal(text).value_or(fallback); }

}  // namespace zelkor
