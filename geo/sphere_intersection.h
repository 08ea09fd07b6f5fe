// Intersection of two great circles on the sphere of radius 6371000.8 m.
// Positions in decimal degrees (north and east positive).
#pragma once

#include <cstdint>

namespace zelkor {

// Radius of the great-circle routine's sphere, in metres.
inline constexpr double OrthodromeRadius = 6371000.8;

// Great circle A runs through points 1 and 2, great circle B through points 3
// and 4. Writes their two (antipodal) intersections and sets flag bit 1 when
// intersection 1, bit 2 when intersection 2 lies on the shorter arc from point
// 1 to point 2 (end points included); the arc from 3 to 4 is not tested.
// Coinciding circles give the point halfway between the directions of points
// 3 and 4. Returns false, with flags 0 and the intersections untouched, when a
// circle is not defined: its two points are the same or antipodal.
bool Orthodrome(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
                double lat4, double lon4, double& intersection1Lat, double& intersection1Lon,
                double& intersection2Lat, double& intersection2Lon, std::int32_t& flags);

}  // namespace zelkor
