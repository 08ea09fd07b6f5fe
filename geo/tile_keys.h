#pragma once
// Quadtree keys of the spherical Mercator map tiling: "t" followed by one of
// "qrts" per level (q top left, r top right, t bottom left, s bottom right of
// the tile one level up). Positions are WGS84 decimal degrees.

#include <string>

namespace zelkor {

inline constexpr int QuadKeyLevels = 27;
// The latitude where the Mercator map of the tiling ends (atan(sinh(pi))).
inline constexpr double QuadKeyMaxLatitude = 85.05112877980659;

// Normalised Mercator y: 0 at the top (north), 1 at the bottom. Raises
// GeoMathError at the poles, where it is infinite.
double MercatorY(double latitude);
double InverseMercatorY(double y);

// "t" and 27 letters. Latitudes between QuadKeyMaxLatitude and the pole count
// as that latitude. Raises GeoMathError for a pole, a latitude beyond it or a
// non-finite position.
std::u16string WGS84ToQuadKey(double latitude, double longitude);
// The centre of the tile the key names. The first character is not looked at;
// the others may be q, r, s, t in either case. On any other character the
// result is false and both outputs are left as they were.
bool QuadKeyToWGS84(const std::u16string& key, double& latitude, double& longitude);

}  // namespace zelkor
