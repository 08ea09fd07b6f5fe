#include "field/ozi_waypoint_file.h"

#include <algorithm>
#include <array>

#include "field/waypoint_file_text.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"

namespace zelkor {
namespace {

// The fixed fields of a point as the handheld map program writes them:
// symbol 117, status, display format, colours, altitude -777 (none), font and
// symbol sizes.
std::string OziLine(const TWaypoint& point) {
  const std::array<std::string, 24> fields = {
      "-1", Cp1252NameOnOneLine(point.Name), FormatFixed(point.Latitude, 7), FormatFixed(point.Longitude, 7), "", "117",
      "1", "4", "255", "16777215", "", "", "", "", "-777", "8", "0", "17", "", "", "", "", "", ""};
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    for (char c : fields[i])
      if (c != ',') line += c;
  }
  line.erase(std::remove(line.begin(), line.end(), '\''), line.end());
  return line;
}

// The next comma-separated field; the rest after its comma stays in line.
// Nothing when the line has no more fields.
bool CutField(std::string_view& line, bool& more, std::string_view& field) {
  if (!more) return false;
  const size_t comma = line.find(',');
  field = line.substr(0, comma);
  more = comma != std::string_view::npos;
  line = more ? line.substr(comma + 1) : std::string_view();
  return true;
}

}  // namespace

std::string WaypointsOziText(const TWaypointList& list) {
  std::string text = "CE Waypoint File Version 1.2\r\nWGS 84\r\nReserved 2\r\nReserved 3\r\n";
  for (const TWaypoint& point : list) text += OziLine(point) + "\r\n";
  return text;
}

void ReadWaypointsOziText(TWaypointList& list, std::string_view text) {
  size_t header = 4;  // the format's four fixed lines
  for (std::string_view rest : TLinesOfText(text)) {
    if (header > 0) {
      --header;
      continue;
    }
    bool more = true;
    std::string_view number, name, latitude_field, longitude_field;
    if (!CutField(rest, more, number) || !CutField(rest, more, name) || !CutField(rest, more, latitude_field) ||
        !CutField(rest, more, longitude_field)) {
      continue;
    }
    const auto latitude = ParseFileNumber(latitude_field);
    const auto longitude = ParseFileNumber(longitude_field);
    if (!latitude || !longitude) continue;
    AddReadWaypoint(list, *latitude, *longitude, Cp1252ToUtf16(name));
  }
}

int SaveWaypointsOzi(const TWaypointList& list, const std::filesystem::path& path, TWaypointFileError* error) {
  return SaveWaypointFile(path, error, [&] { return WaypointsOziText(list); });
}

int LoadWaypointsOzi(TWaypointList& list, const std::filesystem::path& path, TWaypointFileError* error) {
  return LoadWaypointFile(path, error, [&](std::string_view text, std::string*) {
    ReadWaypointsOziText(list, text);
    return kWaypointFileDone;
  });
}

int OziTransferWaypoints(const TWaypointList&) { return 2; }

}  // namespace zelkor
