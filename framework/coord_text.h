// Angles in degrees as texts: the three display notations and the one parser
// that reads all of them. Texts are Windows-1252: the degree sign is byte 0xB0,
// minutes are marked by "'" and seconds by '"'. "." is always the decimal
// separator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zelkor {

enum TCoordDisplayMode : int32_t {
  cdmDegrees = 0,         // 52.500000"
  cdmMinutes = 1,         // 52° 30.000
  cdmMinutesSeconds = 2,  // 52° 30' 0.0"
};

// The notation every coordinate is shown in, for the whole process. Each start
// begins with degrees and decimal minutes; the value is never stored.
inline int32_t CoordDisplayMode = cdmMinutes;

inline constexpr char kDegreeSign = '\xB0';

// precise chooses the finer of two resolutions:
//   decimal degrees  "%.8f°" or "%.6f" + '"'
//   minutes          1/10000 or 1/1000 of a minute
//   seconds          1/100 or 1/10 of a second
// Minutes and seconds are counted in whole steps of the resolution, so the
// text never shows 60 minutes or 60 seconds, and a negative value keeps its
// sign also between -1 and 0 degrees ("-0° 30.000"). Values that are not
// finite are written "nan", "inf" or "-inf" in every notation.
std::string FormatDegreesDecimal(double value, bool precise);
std::string FormatDegreesMinutes(double value, bool precise);
std::string FormatDegreesMinutesSeconds(double value, bool precise);

// In the notation of CoordDisplayMode (any value other than 0 and 2 counts as 1).
std::string FormatDegrees(double value, bool precise = false);
std::string FormatDegrees(double value, bool precise, int32_t mode);

// "N "/"S " and "E "/"W " followed by the value without its sign; zero and
// negative zero are north and east.
std::string FormatLatitude(double value, bool precise = false);
std::string FormatLongitude(double value, bool precise = false);
// The same without any blank ("N52°30.000").
std::string FormatLatitudeCompact(double value, bool precise = false);
std::string FormatLongitudeCompact(double value, bool precise = false);

// Reads a coordinate typed or pasted in any of the notations above, compact or
// not, or a plain signed decimal number:
//   - "-", "S" and "W" make the value negative, "N" and "E" positive; the last
//     one seen wins;
//   - up to three numbers (digits with a fraction after "." or ",", or a
//     fraction alone after ".") are degrees, minutes and seconds; further
//     numbers are read over and ignored;
//   - every other byte is skipped, also "O" (German east), so "O 12" is 12;
//     a zero byte ends the text.
// A text without numbers gives 0. The result is false only when the value
// would not be finite (a number of hundreds of digits); the value is then 0.
bool ParseCoordinate(std::string_view text, double& value);

}  // namespace zelkor
