// NMEA 0183 logs as waypoints: every line that starts with a known position
// sentence gives one point, named after the sentence and its line, such as
// "$GPRMC-007" for the eighth line. Checksums, fix quality and status fields
// are not looked at.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "field/waypoint_file_text.h"
#include "field/waypoint_list.h"

namespace zelkor {

// A sentence with a position: its name after "$" and the talker ("GGA"; the
// proprietary one in full), and the numbers of its latitude and longitude
// fields (field n is the text after the n-th comma).
struct TNMEASentence {
  const char* Name;
  int LatitudeField;
  int LongitudeField;
};

inline constexpr TNMEASentence NMEASentences[] = {
    {"GGA", 2, 4}, {"RMC", 3, 5}, {"GLL", 1, 3}, {"WPL", 1, 3},
    {"BWC", 2, 4}, {"RMB", 6, 8}, {"PMGNTRK", 1, 3},
};

// The row of NMEASentences whose sentence stands at the very start of the
// line: "$", any two-letter talker (GP, GN, GL, GA...) and the name, or
// "$PMGNTRK"; case-sensitive. -1 for any other line.
int NMEASentenceIndex(std::string_view line);

// Field `field` as degrees and minutes without separator (two degree digits
// for latitudes, three for longitudes), negative when the letter after it is
// S or W. Nothing when the field is empty, no number, or not ended by a comma.
std::optional<double> ParseNMEACoordinate(std::string_view line, int field, int degree_digits);

// Appends a point for every recognised line. 0 when every recognised line
// gave one; 1 when at least one could not be read (the others are still
// added; error tells how many and the first line).
int ImportNMEAText(TWaypointList& list, std::string_view text, std::string* error = nullptr);

// ImportNMEAText on the file; 1 also when it cannot be read (nothing added).
int ImportNMEA(TWaypointList& list, const std::filesystem::path& path, TWaypointFileError* error = nullptr);

}  // namespace zelkor
