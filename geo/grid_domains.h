// Where each grid of the coordinate converter is defined, for checking typed
// values before anything is computed from them. Metres, as the grids use them.
#pragma once

#include <cstdint>
#include <optional>

namespace zelkor {

struct TGridRange {
  double low, high;
  bool Contains(double v) const { return v >= low && v <= high; }
};

// WGS84 positions in degrees, north and east positive, as every coordinate
// field takes them.
inline constexpr TGridRange LatitudeRange{-90, 90};
inline constexpr TGridRange LongitudeRange{-180, 180};
inline bool IsWGS84Position(double latitude, double longitude) {
  return LatitudeRange.Contains(latitude) && LongitudeRange.Contains(longitude);
}

// UTM: eastings of every zone lie well inside 0..1,000,000 m; northings count
// from the equator north and from 10,000,000 m at it south.
inline constexpr TGridRange UTMEastingRange{0, 1000000};
inline constexpr TGridRange UTMNorthingRange{0, 10000000};
inline constexpr std::int32_t UTMFirstZone = 1, UTMLastZone = 60;

// Gauss-Krueger: the right value names its 3-degree zone in its millions
// (zones 1 to 60 cover 3 to 180 degrees east); the high value is metres north
// of the equator.
inline constexpr TGridRange GKRightRange{1000000, 60999999.999};
inline constexpr TGridRange GKHighRange{0, 10000000};
// The zones of every longitude (GKZoneOf of -180 .. 180): the script's
// geometry and its grid built-ins use Gauss-Krueger west of Greenwich and
// south of the equator too, where right values and high values go negative.
inline constexpr std::int32_t GKWorldFirstZone = -60, GKWorldLastZone = 60;
inline constexpr TGridRange GKWorldRightRange{GKWorldFirstZone * 1000000.0, GKWorldLastZone * 1000000.0 + 999999.999};
inline constexpr TGridRange GKWorldHighRange{-10000000, 10000000};

// Dutch RD: the grid's own bounds around the Netherlands.
inline constexpr TGridRange RDXRange{-7000, 300000};
inline constexpr TGridRange RDYRange{289000, 629000};

// Swiss grid: Switzerland and Liechtenstein with some 100 km around them.
inline constexpr TGridRange SwissNorthRange{0, 400000};
inline constexpr TGridRange SwissEastRange{400000, 900000};

// The band letter in upper case when it is one of UTMBandLetters (either case
// accepted), nothing otherwise.
std::optional<char> UTMBandLetter(char c);

// Whether grid values computed from a WGS84 position stand for it: each value
// inside its range above (a band letter of the table) and the values,
// converted back, within two metres of the position. Away from a grid's area, and
// at the poles, the formulas give numbers that name another place (or none,
// NaN); no such value is shown as the position's.
bool UTMValuesStandFor(std::int32_t zone, char band, double easting, double northing, double latitude,
                       double longitude);
bool GKValuesStandFor(double right, double high, double latitude, double longitude);
bool RDValuesStandFor(double x, double y, double latitude, double longitude);
bool SwissValuesStandFor(double north, double east, double latitude, double longitude);
// Whether typed Gauss-Krueger values and the position GKToWGS84 made of them
// stand for each other: the position converts, in the zone the right value
// names, back to within two metres of them. Far from a zone's meridian, and
// near the pole, the series lead to places that convert back kilometres away.
// The process-wide zone state is left as it was.
bool GKPositionLeadsBack(double right, double high, double latitude, double longitude);
// The tile keys' Mercator map ends at QuadKeyMaxLatitude north and south.
bool QuadKeyCovers(double latitude);

}  // namespace zelkor
