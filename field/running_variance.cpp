#include "field/running_variance.h"

#include <cmath>

namespace zelkor {

void TVarianz::Clear() {
  Count = 0;
  Mean = Deviation = first_ = offsetMean_ = squaredDifferences_ = 0;
}

void TVarianz::Add(double x) {
  ++Count;
  if (Count <= 1) {
    Mean = first_ = x;
    return;
  }
  const double offset = x - first_;
  const double before = offset - offsetMean_;
  offsetMean_ += before / Count;
  // Never negative (both differences have the same sign), and exactly 0 for
  // equal values.
  squaredDifferences_ += before * (offset - offsetMean_);
  Mean = first_ + offsetMean_;
  Deviation = std::sqrt(squaredDifferences_ / Count);
}

}  // namespace zelkor
