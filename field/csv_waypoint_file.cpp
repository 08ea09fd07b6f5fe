/*
 * Writes waypoints as comma-separated lines and reads them back, the name last so that its commas
 * need no quoting. The save and load functions hand the text functions to shared file helpers as
 * callbacks.
 */
#include "field/csv_waypoint_file.h"

#include "field/waypoint_file_text.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"

namespace zelkor {
std::string WaypointsCsvText(const TWaypointList& list) {
  std::string text;
  for (const TWaypoint& p : list) {
    text += FormatFixed(p.Latitude, 10) + ',' + FormatFixed(p.Longitude, 10) + ',' + Cp1252NameOnOneLine(p.Name) + "\r\n";
  }
  return text;
}

std::string_view NextWaypointCSVField(std::string_view& line) {
  const size_t comma = line.find(',');
  std::string_view field = line.substr(0, comma);
  // Tested for npos because npos + 1 wraps to 0, which would hand out the same line again.
  line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
  return field;
}

void ReadWaypointsCsvText(TWaypointList& list, std::string_view text) {
  for (std::string_view line : TLinesOfText(text)) {
    // Each call shortens line, so latitude must be taken first: 47.5,8.25,A,B leaves A,B for the
    // name.
    const auto latitude = ParseFileNumber(NextWaypointCSVField(line));
    const auto longitude = ParseFileNumber(NextWaypointCSVField(line));
    // The name is the last field: the rest of the line, commas included, so a
    // name A,B that was written comes back whole.
    const std::string_view name = TrimBlanks(line);
    if (!latitude || !longitude) continue;
    AddReadWaypoint(list, *latitude, *longitude, Cp1252ToUtf16(name));
  }
}

int SaveWaypointsCSV(const TWaypointList& list, const std::filesystem::path& path, TWaypointFileError* error) {
  return SaveWaypointFile(path, error, [&] { return WaypointsCsvText(list); });
}

int LoadWaypointsCSV(TWaypointList& list, const std::filesystem::path& path, TWaypointFileError* error) {
  return LoadWaypointFile(path, error, [&](std::string_view text, std::string*) {
    // Points are added to those the list already holds; skipped lines do not make the load fail.
    ReadWaypointsCsvText(list, text);
    return kWaypointFileDone;
  });
}

}  // namespace zelkor
