// CSV waypoint files: one line "latitude,longitude,name" per point, the
// numbers with ten decimals, no header, no quoting. 8-bit Windows-1252 text,
// CR LF line ends written, CR LF and LF read.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "field/waypoint_file_text.h"
#include "field/waypoint_list.h"

namespace zelkor {

// The whole file. Control characters in names become blanks; commas stay
// (the reader takes the rest of the line as the name). Throws
// std::invalid_argument for a name Windows-1252 cannot hold
// (FirstNameOutsideCp1252): the file would hold "?" for it.
std::string WaypointsCsvText(const TWaypointList& list);

// The text before the first comma, leaving the rest after it in line; the
// whole line, leaving it empty, when there is no comma.
std::string_view NextWaypointCSVField(std::string_view& line);

// Appends a point for every line whose first two fields are numbers; the name
// is the rest of the line after the second comma, commas included, blanks
// around it dropped (other programs write ", " between fields); an empty name
// gets the automatic one. Other lines (a header, an empty line) are skipped.
void ReadWaypointsCsvText(TWaypointList& list, std::string_view text);

// 0 written, 1 failed (error set when given).
int SaveWaypointsCSV(const TWaypointList& list, const std::filesystem::path& path, TWaypointFileError* error = nullptr);
// 0 read, 1 the file could not be read (error set when given).
int LoadWaypointsCSV(TWaypointList& list, const std::filesystem::path& path, TWaypointFileError* error = nullptr);

}  // namespace zelkor
