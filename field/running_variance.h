// TVarianz: running mean and population standard deviation of a series of
// values, as the position page averages latitude, longitude and HDOP.
#pragma once

#include <cstdint>

namespace zelkor {

// Each value is taken as its difference to the first one (exact for values
// near each other), and those differences go through Welford's running
// update: the mean moves by each difference to it, and the sum of squared
// differences from the mean grows by the product of that difference before
// and after the move. Nothing is squared at the values' own size, so fixes
// that differ in their last digits (a spread of 1e-7 degrees at 71 degrees)
// keep their spread, which the sum of squares minus the squared mean would
// cancel away.
class TVarianz {
 public:
  TVarianz() { Clear(); }
  void Clear();
  void Add(double x);

  int32_t Count = 0;
  double Mean = 0;
  double Deviation = 0;

 private:
  double first_ = 0;          // the first value
  double offsetMean_ = 0;     // the mean of the differences to it
  double squaredDifferences_ = 0;  // their squared differences from that mean, summed
};

}  // namespace zelkor
