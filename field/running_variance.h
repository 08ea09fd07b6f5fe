// TVarianz: running mean and population standard deviation of a series of
// values, as the position page averages latitude, longitude and HDOP.
#pragma once

#include <cstdint>

namespace zelkor {

class TVarianz {
 public:
  TVarianz() { Clear(); }
  void Clear();
  void Add(double x);

  int32_t Count = 0;
  double Mean = 0;
  double Deviation = 0;
  double Sum = 0;
  double SumOfSquares = 0;
};

}  // namespace zelkor
