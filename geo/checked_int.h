#pragma once
// Double-to-integer conversions for values that come from user input. A plain
// cast of NaN or of a value beyond the integer range is undefined behaviour in
// C++; these clamp to the 32-bit range and give 0 for NaN instead.

#include <cmath>
#include <cstdint>
#include <limits>

namespace zelkor {

inline std::int32_t ClampToInt32(double wholeValue) {
  if (std::isnan(wholeValue)) return 0;
  constexpr double lo = static_cast<double>(std::numeric_limits<std::int32_t>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<std::int32_t>::max());
  if (wholeValue <= lo) return std::numeric_limits<std::int32_t>::min();
  if (wholeValue >= hi) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(wholeValue);
}

// Towards zero, like the integer part of a number.
inline std::int32_t TruncToInt32(double value) { return ClampToInt32(std::trunc(value)); }
// Towards minus infinity.
inline std::int32_t FloorToInt32(double value) { return ClampToInt32(std::floor(value)); }

}  // namespace zelkor
