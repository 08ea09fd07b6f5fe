#pragma once
// Reading a number typed into a field: "." is the decimal separator whatever
// the locale; blanks around the number are allowed.
#include <optional>
#include <string_view>

namespace zelkor {

// The whole text as a finite decimal number ("12", "-3.5", "+2", "1e3"), or
// empty when it is anything else.
std::optional<double> ParseDecimal(std::string_view text);
// The number, or `fallback` when the text is not one.
double DecimalOr(std::string_view text, double fallback);

}  // namespace zelkor
