#include "field/waypoint_file_text.h"

#include <exception>

#include "framework/file_error.h"
#include "geo/grid_value_text.h"

namespace zelkor {

std::vector<std::string_view> SplitFileLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<double> ParseFileNumber(std::string_view field) { return ParseGridValue(TrimBlanks(field)); }

std::string NameOnOneLine(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return out;
}

void AddReadWaypoint(TWaypointList& list, double latitude, double longitude, std::string_view name) {
  if (name.empty()) {
    AddWaypoint(list, latitude, longitude);
  } else {
    AddNamedWaypoint(list, latitude, longitude, std::string(name));
  }
}

int WaypointFileFailure(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return kWaypointFileFailed;
}

int LoadWaypointFile(const std::filesystem::path& path, std::string* error,
                     const std::function<int(std::string_view text, std::string* error)>& parse) {
  try {
    const std::string bytes = ReadFileBytes(path);
    return parse(bytes, error);
  } catch (const std::exception& e) {
    return WaypointFileFailure(error, e.what());
  }
}

int SaveWaypointFile(const std::filesystem::path& path, std::string* error,
                     const std::function<std::string()>& make_text) {
  try {
    WriteFileBytes(path, make_text());
    return kWaypointFileDone;
  } catch (const std::exception& e) {
    return WaypointFileFailure(error, e.what());
  }
}

}  // namespace zelkor
