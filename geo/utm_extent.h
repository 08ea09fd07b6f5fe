// What a UTM zone holds, for reading typed grid values: the northings of each
// hemisphere that lead to a place the zone can stand for, and the latitudes
// each band letter names. Values outside are refused with a message naming
// the extent, rather than converted into a place far from what was meant.
#pragma once

#include <cstdint>
#include <string>

#include "geo/grid_domains.h"

namespace zelkor {

// North of the equator a zone reaches from the equator to about 86.4 degrees
// north, south of it from about 81.9 degrees south to the equator (the bands
// end at 84 N and 80 S; the rest is their margin).
inline constexpr TGridRange UTMNorthernNorthings{0, 9600000};
inline constexpr TGridRange UTMSouthernNorthings{900000, 10000000};

// The northings of the hemisphere the values lie in (UTMIsSouthern: 'C' to
// 'M' south, '*' by the northing).
TGridRange UTMNorthingExtent(char band, double northing);

// Latitudes (degrees) of a band letter of UTMBandLetters, either case: 8
// degrees each from 80 S, X 12 degrees. The outermost bands C and X go on to
// their pole, where the northing extent ends them.
TGridRange UTMBandLatitudes(char band);

// Empty when the northing lies in its hemisphere's extent; else the message
// naming the zone and the extent.
std::string UTMNorthingRefusal(std::int32_t zone, char band, double northing);
// Empty when the latitude the values lead to lies in the band (within a metre
// or so, the rounding of shown values); else the message naming the band's
// latitudes and the one the values lead to. band is one of UTMBandLetters.
std::string UTMBandRefusal(char band, double latitude);

}  // namespace zelkor
