/*
 * Turns a silent NaN or infinity into an exception.
 */
#include "science/checked.h"

#include <cmath>

namespace zelkor {

double Checked(double x) {
  if (!std::isfinite(x)) throw NonFiniteResult();
  return x;
}

}  // namespace zelkor
