// What the waypoint file readers and writers share: line splitting, number
// fields, names kept on one line, and the file wrappers that turn every
// failure into result 1 with a message.
//
// Results follow one rule for all formats: 0 done, 1 failed. A reader appends
// to the list it is given and keeps what it added before a failure.
#pragma once

#include <filesystem>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "field/waypoint_list.h"
#include "framework/file_error.h"

namespace zelkor {

inline constexpr int kWaypointFileDone = 0;
inline constexpr int kWaypointFileFailed = 1;

// The lines of a text, one at a time: split at CR LF, LF or a lone CR; a
// last line without a line end counts, an empty text has no lines. Nothing
// is stored, so a file of millions of empty lines costs no memory beyond its
// own bytes:  for (std::string_view line : TLinesOfText(text)) ...
class TLinesOfText {
 public:
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = std::string_view;

    Iterator() = default;  // the end
    explicit Iterator(std::string_view text) : rest_(text), done_(false) { ++*this; }
    std::string_view operator*() const { return line_; }
    Iterator& operator++();
    bool operator==(const Iterator& other) const { return done_ == other.done_; }  // only against the end
    bool operator!=(const Iterator& other) const { return !(*this == other); }

   private:
    std::string_view rest_;
    std::string_view line_;
    bool done_ = true;
  };

  explicit TLinesOfText(std::string_view text) : text_(text) {}
  Iterator begin() const { return Iterator(text_); }
  Iterator end() const { return Iterator(); }

 private:
  std::string_view text_;
};

// The lines of a short text all at once (16 bytes a line: for tests and
// small texts, never for a file of unknown size).
std::vector<std::string_view> SplitFileLines(std::string_view text);

// The text without blanks and tabs at either end.
std::string_view TrimBlanks(std::string_view text);

// A number field: blanks and tabs around it allowed, "." as the decimal
// separator whatever the machine's settings. Nothing when it is no number.
std::optional<double> ParseFileNumber(std::string_view field);

// The name with every control character (below 32: CR, LF, tab, NUL...) as a
// blank, so that a name never breaks a line of a file or the XML rules.
std::string NameOnOneLine(std::string_view name);
std::u16string NameOnOneLine(std::u16string_view name);

// The first waypoint whose name holds a character Windows-1252 cannot hold:
// what a file of 8-bit Windows-1252 text (OziExplorer, CSV) cannot be
// written with, for it would hold "?" where the name held a letter.
struct TNameOutsideCp1252 {
  size_t index = 0;  // 0-based, as WPTSNAME takes it
  char32_t character = 0;
};
std::optional<TNameOutsideCp1252> FirstNameOutsideCp1252(const TWaypointList& list);

// The name as a line of such a file: Windows-1252, on one line. Throws
// std::invalid_argument for a name FirstNameOutsideCp1252 finds.
std::string Cp1252NameOnOneLine(std::u16string_view name);

// What a waypoint file may hold: a larger file is refused before it is read,
// and reading stops at the most points a list takes (memory stays bounded
// whatever a file holds; 128 MB is a week of NMEA at one fix a second).
inline constexpr std::uintmax_t kMaxWaypointFileBytes = 128u << 20;
inline constexpr size_t kMaxReadWaypoints = kMaxWaypoints;

// Appends a point read from a file: with its name, or with the automatic
// name ("P" + number) when the file gives none. Throws std::length_error with
// the message for the user when the list holds kMaxReadWaypoints points.
void AddReadWaypoint(TWaypointList& list, double latitude, double longitude, std::u16string_view name);

// Sets *error (when given) and returns kWaypointFileFailed.
int WaypointFileFailure(std::string* error, std::string message);

// Why a waypoint file was not read or written: the message, and, when a step
// on the file itself failed, that step (the whole path, what failed and the
// cause the system gave), for a box that names both.
struct TWaypointFileError {
  std::string message;
  std::optional<FileException> file;
};

// Reads the whole file and hands it to the parser, which returns 0 or 1 and
// may set the error. A file that cannot be read, a file larger than
// kMaxWaypointFileBytes and a parser that throws give 1 with the message.
int LoadWaypointFile(const std::filesystem::path& path, TWaypointFileError* error,
                     const std::function<int(std::string_view text, std::string* error)>& parse);

// Writes the text made by make_text, replacing the file; 1 with the message
// when that fails (the old file then stays whole).
int SaveWaypointFile(const std::filesystem::path& path, TWaypointFileError* error,
                     const std::function<std::string()>& make_text);

}  // namespace zelkor
