// Radians and degrees, as the grid and projection formulas convert them.
#pragma once

#include <numbers>

namespace zelkor {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kDegPerRad = 180.0 / std::numbers::pi;
inline constexpr double kRadPerDeg = std::numbers::pi / 180.0;

}  // namespace zelkor
