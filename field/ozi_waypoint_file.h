// OziExplorer waypoint files (".wpt"): four header lines, then one line of 24
// comma-separated fields per point. 8-bit Windows-1252 text, CR LF line ends
// written, CR LF and LF read.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "field/waypoint_file_text.h"
#include "field/waypoint_list.h"

namespace zelkor {

// The whole file. Names lose every comma and apostrophe (the format has no
// quoting); control characters in them become blanks. Throws
// std::invalid_argument for a name Windows-1252 cannot hold
// (FirstNameOutsideCp1252): the file would hold "?" for it.
std::string WaypointsOziText(const TWaypointList& list);

// Appends a point for every line after the first four whose fields 3 and 4
// are numbers (field 2 is the name; an empty one gets the automatic name).
// Other lines are skipped.
void ReadWaypointsOziText(TWaypointList& list, std::string_view text);

// 0 written, 1 failed (error set when given).
int SaveWaypointsOzi(const TWaypointList& list, const std::filesystem::path& path, TWaypointFileError* error = nullptr);
// 0 read, 1 the file could not be read (error set when given).
int LoadWaypointsOzi(TWaypointList& list, const std::filesystem::path& path, TWaypointFileError* error = nullptr);

// Handing a whole list to the map program is not offered: always 2 (not
// available).
int OziTransferWaypoints(const TWaypointList& list);

}  // namespace zelkor
