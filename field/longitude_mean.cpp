/*
 * Averages longitudes as offsets from the first one added: 179 and -179 give offsets 0 and 2, mean
 * 1, and so 180 degrees.
 */
#include "field/longitude_mean.h"

#include <cmath>

namespace zelkor {

double NormalizedLongitude(double longitude) {
  double l = std::remainder(longitude, 360.0);  // -180 ..180, both ends possible
  // Only -180 itself is moved, to 180.
  if (l <= -180.0) l += 360.0;
  return l;
}

void TLongitudeMean::Clear() {
  reference_ = 0;
  offsets_.Clear();
}

void TLongitudeMean::Add(double longitude) {
  if (offsets_.Count == 0) reference_ = longitude;
  offsets_.Add(std::remainder(longitude - reference_, 360.0));
}

double TLongitudeMean::Mean() const {
  if (offsets_.Count == 0) return 0;
  return NormalizedLongitude(reference_ + offsets_.Mean);
}

}  // namespace zelkor
