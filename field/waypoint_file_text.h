// What the waypoint file readers and writers share: line splitting, number
// fields, names kept on one line, and the file wrappers that turn every
// failure into result 1 with a message.
//
// Results follow one rule for all formats: 0 done, 1 failed. A reader appends
// to the list it is given and keeps what it added before a failure.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "field/waypoint_list.h"

namespace zelkor {

inline constexpr int kWaypointFileDone = 0;
inline constexpr int kWaypointFileFailed = 1;

// The lines of a text: split at CR LF, LF or a lone CR; a last line without a
// line end counts, an empty text has no lines.
std::vector<std::string_view> SplitFileLines(std::string_view text);

// The text without blanks and tabs at either end.
std::string_view TrimBlanks(std::string_view text);

// A number field: blanks and tabs around it allowed, "." as the decimal
// separator whatever the machine's settings. Nothing when it is no number.
std::optional<double> ParseFileNumber(std::string_view field);

// The name with every control character (below 32: CR, LF, tab, NUL...) as a
// blank, so that a name never breaks a line of a file or the XML rules.
std::string NameOnOneLine(std::string_view name);

// Appends a point read from a file: with its name, or with the automatic
// name ("P" + number) when the file gives none.
void AddReadWaypoint(TWaypointList& list, double latitude, double longitude, std::string_view name);

// Sets *error (when given) and returns kWaypointFileFailed.
int WaypointFileFailure(std::string* error, std::string message);

// Reads the whole file and hands it to the parser, which returns 0 or 1 and
// may set the error. A file that cannot be read gives 1 with its message.
int LoadWaypointFile(const std::filesystem::path& path, std::string* error,
                     const std::function<int(std::string_view text, std::string* error)>& parse);

// Writes the text made by make_text, replacing the file; 1 with the message
// when that fails (the old file then stays whole).
int SaveWaypointFile(const std::filesystem::path& path, std::string* error,
                     const std::function<std::string()>& make_text);

}  // namespace zelkor
