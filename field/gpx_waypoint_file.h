// GPX 1.1 waypoint files, written and read through pugixml. The written file
// looks like a desktop map program's waypoint export (fixed creator, times and
// metadata link, a display-mode extension per point); reading takes the
// direct "wpt" children of "gpx" and ignores routes and tracks.
//
// Names are Windows-1252 in the list and UTF-8 in the file: converted both
// ways, so every file written is well-formed XML and an umlaut survives.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "field/waypoint_list.h"

namespace pugi {
class xml_node;
}

namespace zelkor {

// The whole file (UTF-8, CR LF line ends). Control characters in names
// become blanks (XML 1.0 cannot hold most of them).
std::string WaypointsGpxText(const TWaypointList& list);

// Appends the point of one "wpt" element: "lat" and "lon" attributes (a
// decimal comma accepted; 0 when missing or no number), the text of its last
// direct "name" child (none or empty: the automatic name).
void ReadGPXWaypoint(TWaypointList& list, const pugi::xml_node& wpt);

// 0: read (an empty document adds nothing); 1: not well-formed XML, or a root
// element other than "gpx" (message "Profile Expected"). Nothing is added
// from a document that fails.
int ReadWaypointsGpxText(TWaypointList& list, std::string_view text, std::string* error = nullptr);

// 0 written, 1 failed (error set when given).
int SaveWaypointsGPX(const TWaypointList& list, const std::filesystem::path& path, std::string* error = nullptr);
// 0 read, 1 failed as ReadWaypointsGpxText or the file could not be read.
int LoadWaypointsGPX(TWaypointList& list, const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace zelkor
