#pragma once
// Plain decimal numbers typed into the coordinate tools' fields (grid values,
// distances, radii): "." as the decimal separator whatever the machine's
// settings, an optional sign and exponent. "nan", "inf", hexadecimal forms, a
// decimal comma and stray characters are not numbers.
#include <optional>
#include <string_view>

#include "framework/number_field.h"  // TrimControlAndBlank

namespace zelkor {

// The whole text must be the number; nothing when it is not one (or empty).
std::optional<double> ParseGridValue(std::string_view text);

}  // namespace zelkor
