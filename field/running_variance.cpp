#include "field/running_variance.h"

#include <cmath>

namespace zelkor {

void TVarianz::Clear() {
  Count = 0;
  Mean = Deviation = Sum = SumOfSquares = 0;
}

void TVarianz::Add(double x) {
  ++Count;
  Sum += x;
  SumOfSquares += x * x;
  if (Count <= 1) {
    Mean = x;
    return;
  }
  Mean = Sum / Count;
  // Rounding can make the variance of equal values slightly negative.
  const double v = SumOfSquares / Count - (Sum / Count) * (Sum / Count);
  Deviation = v > 0 ? std::sqrt(v) : 0;
}

}  // namespace zelkor
