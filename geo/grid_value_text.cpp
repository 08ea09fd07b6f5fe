#include "geo/grid_value_text.h"

#include "framework/number_text.h"

namespace zelkor {

std::optional<double> ParseGridValue(std::string_view text) { return ParseDecimalNumber(text); }

std::string_view TrimControlAndBlank(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}

}  // namespace zelkor
