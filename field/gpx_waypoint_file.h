// GPX 1.1 waypoint files, written and read through pugixml. The written file
// looks like a desktop map program's waypoint export (fixed creator, times and
// metadata link, a display-mode extension per point); reading takes the
// direct "wpt" children of "gpx" and ignores routes and tracks.
//
// Names are UTF-8 in the file and kept whole in the list: every name a file
// read held, a file written holds again (the script's Windows-1252 view of
// them changes nothing in the list).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "field/eight_bit_code_pages.h"
#include "field/waypoint_file_text.h"
#include "field/waypoint_list.h"

namespace pugi {
class xml_node;
}

namespace zelkor {

// The whole file (UTF-8, CR LF line ends). Control characters in names
// become blanks (XML 1.0 cannot hold most of them).
std::string WaypointsGpxText(const TWaypointList& list);

// What a read met that the user is told of, beside the points it added or
// the error it failed with.
struct TGpxReadNotes {
  // The encoding the file declares and this program does not read, as
  // declared (the read then fails: its names cannot be read).
  std::string UnreadEncoding;
  // The bytes its declared code page leaves undefined, and the name of each
  // waypoint that held one (read as U+FFFD), in file order.
  TUndefinedBytes UndefinedBytes;
  std::vector<std::u16string> UndefinedByteNames;
  // A file read as UTF-8 (declared so, or declaring nothing) whose names held
  // bytes that are no UTF-8: the characters those bytes were read as
  // (Windows-1252, each once) and the name of each waypoint that held one,
  // as read, in file order.
  std::u16string Windows1252Chars;
  std::vector<std::u16string> Windows1252Names;
};

// Appends the point of one "wpt" element: "lat" and "lon" attributes (a
// decimal comma accepted; 0 when missing or no number), the text of its last
// direct "name" child (none or empty: the automatic name). True when the
// name held bytes that are no UTF-8 (read as Windows-1252); windows1252_chars,
// when given, gets the characters they were read as that it lacks.
bool ReadGPXWaypoint(TWaypointList& list, const pugi::xml_node& wpt, std::u16string* windows1252_chars = nullptr);

// 0: read (an empty document adds nothing); 1: not well-formed XML, or a root
// element other than "gpx" (message "Profile Expected"). Nothing is added
// from a document that fails.
int ReadWaypointsGpxText(TWaypointList& list, std::string_view text, std::string* error = nullptr,
                         TGpxReadNotes* notes = nullptr);

// 0 written, 1 failed (error set when given).
int SaveWaypointsGPX(const TWaypointList& list, const std::filesystem::path& path, TWaypointFileError* error = nullptr);
// 0 read, 1 failed as ReadWaypointsGpxText or the file could not be read.
int LoadWaypointsGPX(TWaypointList& list, const std::filesystem::path& path, TWaypointFileError* error = nullptr,
                     TGpxReadNotes* notes = nullptr);

}  // namespace zelkor
