/*
 * Passes the text unchanged to the shared decimal parser and returns its answer.
 */
#include "geo/grid_value_text.h"

#include "framework/number_text.h"

namespace zelkor {

std::optional<double> ParseGridValue(std::string_view text) { return ParseDecimalNumber(text); }

}  // namespace zelkor
