/*
 * Holds the steps that waypoint file formats share: cutting text into lines, making names fit one
 * line, appending points under a cap, and loading or saving through a callback. The load and save
 * wrappers turn a standard exception into the failure code and a message, so a parser may let
 * AddReadWaypoint throw to end its work.
 */
#include "field/waypoint_file_text.h"

#include <exception>
#include <stdexcept>
#include <system_error>

#include "framework/file_error.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"
#include "framework/typed_8bit.h"
#include "framework/unicode_text.h"
#include "geo/grid_value_text.h"

namespace zelkor {

TLinesOfText::Iterator& TLinesOfText::Iterator::operator++() {
  // The end is reported one step after the last line, so that line is still visited. Text that
  // ends in a line end leaves nothing here, so "a\n" gives the single line "a" and no empty one
  // after it.
  if (rest_.empty()) {
    done_ = true;
    return *this;
  }
  size_t end = 0;  // a plain scan: find_first_of would search the set of line ends for every byte
  while (end < rest_.size() && rest_[end] != '\n' && rest_[end] != '\r') ++end;
  line_ = rest_.substr(0, end);
  if (end == rest_.size()) {
    rest_ = {};
  } else {
    // In "a\r\nb" the scan stops at 1 and three characters are dropped, leaving "b". Taking only
    // the CR would make the LF end an extra empty line.
    const bool crlf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
    rest_.remove_prefix(end + (crlf ? 2 : 1));
  }
  return *this;
}

std::vector<std::string_view> SplitFileLines(std::string_view text) {
  // The views point into the caller's text, which must outlive the returned vector.
  const TLinesOfText lines(text);
  return {lines.begin(), lines.end()};
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<double> ParseFileNumber(std::string_view field) { return ParseGridValue(TrimBlanks(field)); }

std::string NameOnOneLine(std::string_view name) {
  std::string out(name);
  // Where char is signed, bytes from 128 up are negative; without the cast they would count as
  // below 32 and accented letters would turn into blanks.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return out;
}

std::u16string NameOnOneLine(std::u16string_view name) {
  std::u16string out(name);
  for (char16_t& c : out)
    if (c < 32) c = u' ';
  return out;
}

std::optional<TNameOutsideCp1252> FirstNameOutsideCp1252(const TWaypointList& list) {
  size_t index = 0;
  for (const TWaypoint& point : list) {
    if (const std::optional<TCharOutsideCp1252> outside = FirstCharOutsideCp1252(point.Name))
      return TNameOutsideCp1252{index, outside->code};
    ++index;
  }
  return std::nullopt;
}

std::string Cp1252NameOnOneLine(std::u16string_view name) {
  if (FirstCharOutsideCp1252(name))
    throw std::invalid_argument("A name holds a character that Windows-1252 cannot hold: " + Utf16ToUtf8(name));
  // Control characters become plain blanks, which Windows-1252 has, so the check above still holds
  // for the changed name.
  return Utf16ToCp1252(NameOnOneLine(name));
}

void AddReadWaypoint(TWaypointList& list, double latitude, double longitude, std::u16string_view name) {
  // Tested ahead of the list's own cap, so the message can say that the rest of the file was not
  // read. Points added before stay in the list.
  if (list.Count() >= kMaxReadWaypoints) {
    throw std::length_error("The list holds " + FormatInteger(static_cast<int64_t>(kMaxReadWaypoints)) +
                            " waypoints, the most it may; the rest of the file was not read");
  }
  if (name.empty()) {
    AddWaypoint(list, latitude, longitude);
  } else {
    AddNamedWaypoint(list, latitude, longitude, std::u16string(name));
  }
}

int WaypointFileFailure(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return kWaypointFileFailed;
}

namespace {

int FileStepFailure(TWaypointFileError* error, const FileException& failure) {
  if (error) error->file = failure;
  return WaypointFileFailure(error ? &error->message : nullptr, failure.what());
}

}  // namespace

int LoadWaypointFile(const std::filesystem::path& path, TWaypointFileError* error,
                     const std::function<int(std::string_view text, std::string* error)>& parse) {
  try {
    const std::string bytes = ReadFileBytes(path, TFileCap{kMaxWaypointFileBytes, "waypoint file"});
    // The bytes live only until the parser returns, so it must copy whatever it keeps. Its result
    // is passed on unchanged.
    return parse(bytes, error ? &error->message : nullptr);
  } catch (const FileException& e) {
    // Caught ahead of the general handler so that the failed file step is kept along with its
    // message.
    return FileStepFailure(error, e);
  } catch (const std::exception& e) {
    return WaypointFileFailure(error ? &error->message : nullptr, e.what());
  }
}

int SaveWaypointFile(const std::filesystem::path& path, TWaypointFileError* error,
                     const std::function<std::string()>& make_text) {
  try {
    // The text is complete before the write starts, so an exception from make_text leaves the file
    // untouched.
    WriteFileBytes(path, make_text());
    return kWaypointFileDone;
  } catch (const FileException& e) {
    return FileStepFailure(error, e);
  } catch (const std::exception& e) {
    return WaypointFileFailure(error ? &error->message : nullptr, e.what());
  }
}

}  // namespace zelkor
