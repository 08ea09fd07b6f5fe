// Positions in the forms of data standards, read by their fields rather than
// by the look of their numbers:
//   - NMEA 0183 sentences RMC, GGA and GLL ("$GPRMC,123519,A,4807.038,N,
//     01131.000,E,022.4,..."): latitude and longitude from their fields; a
//     sentence without a valid fix is refused, naming it;
//   - KML "<coordinates>lon,lat[,alt]</coordinates>" and the
//     "<longitude>..</longitude>" and "<latitude>..</latitude>" elements;
//   - WKT "POINT(x y)", also with Z, M or ZM ("POINT Z (x y z)"): x is the
//     longitude;
//   - the photo properties Windows Explorer shows ("Latitude<TAB>34; 36;
//     13.3999999999", "Longitude<TAB>58; 22; 53.72"): degrees; minutes;
//     seconds, north and east unless a hemisphere letter follows.
// What these forms hold is masked out of the text for the other readings, so
// that none of their fields (a speed, a time, an altitude) is read again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ciphers/coordinate_pair_finder.h"

namespace zelkor::pair_text {

struct StandardForms {
  // In text order; spans in the text given.
  std::vector<TCoordinatePair> readings;
  // The text with every character of a form read replaced by kMasked.
  std::u16string masked;
};

inline constexpr char16_t kMasked = u'\uFFFC';

StandardForms ReadStandardForms(std::u16string_view text);

}  // namespace zelkor::pair_text
