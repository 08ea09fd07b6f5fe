// TLongitudeMean: running mean and spread of longitudes taken on the circle,
// so that fixes on both sides of the date line average to the date line (and
// spread by their true distance) rather than to Greenwich.
#pragma once

#include "field/running_variance.h"

namespace zelkor {

class TLongitudeMean {
 public:
  void Clear();
  void Add(double longitude);  // degrees, any turn

  // Degrees in -180 < Mean <= 180 (0 before the first value).
  double Mean() const;
  // Population standard deviation in degrees.
  double Deviation() const { return offsets_.Deviation; }
  int Count() const { return offsets_.Count; }

 private:
  // Each longitude as its short-way difference to the first one: within a
  // half turn of it the statistics are those of a straight line.
  double reference_ = 0;
  TVarianz offsets_;
};

// The longitude brought into -180 < result <= 180.
double NormalizedLongitude(double longitude);

}  // namespace zelkor
