// The tests' measure of how far two directions lie apart.
#pragma once

#include <algorithm>
#include <cmath>

namespace zelkor::test {

// Difference of two angles in degrees, taking 359.9 and 0.1 as 0.2 apart.
inline double AngleGap(double a, double b) {
  const double d = std::fabs(std::fmod(a - b, 360.0));
  return std::min(d, 360 - d);
}

}  // namespace zelkor::test
