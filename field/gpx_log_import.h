// Building a visit log from a cache GPX file (a pocket query): one record per
// waypoint, written to a new log file while the file is read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "field/fast_gpx.h"
#include "field/log_book/log_book_change_set.h"
#include "framework/mixed_utf8.h"
#include "framework/unicode_text.h"
#include "field/log_book/visit_log_record.h"

namespace zelkor {

// A waypoint whose lat or lon attribute is no number.
class GpxPositionError : public std::runtime_error {
 public:
  GpxPositionError(std::string code, std::string position)
      : std::runtime_error("Waypoint " + code + ": \"" + position + "\" is no number"),
        Code(std::move(code)),
        Position(std::move(position)) {}
  std::string Code, Position;  // as the file writes them (UTF-8)
};

// A file that holds no gpx element: random bytes, another format.
class GpxFormatError : public std::runtime_error {
 public:
  explicit GpxFormatError(std::filesystem::path file) : GpxFormatError("No GPX file: ", std::move(file)) {}
  std::filesystem::path File;

 protected:
  GpxFormatError(const std::string& what, std::filesystem::path file)
      : std::runtime_error(what + file.string()), File(std::move(file)) {}
};

// A GPX file that ends before its root element closes: cut off by a broken
// download or copy. Its waypoints up to the cut are no whole list.
class GpxCutOffError : public GpxFormatError {
 public:
  explicit GpxCutOffError(std::filesystem::path file) : GpxFormatError("GPX file cut off: ", std::move(file)) {}
};

// A GPX file that goes on after its root element has closed (another
// waypoint after "</gpx>", two files joined): no whole list either. What
// names what came after the end: "<wpt>", or the start of a text.
class GpxTrailingError : public GpxFormatError {
 public:
  GpxTrailingError(std::filesystem::path file, std::string what)
      : GpxFormatError("GPX file goes on after its end (" + Utf16ToUtf8(XmlTrailingText(what)) + "): ", std::move(file)),
        What(std::move(what)) {}
  std::string What;  // as TFastXML::TrailingContent gives it; XmlTrailingText shows it
};

// A GPX file in an encoding it declares and the reader does not hold, with
// characters beyond ASCII: those cannot be read. Encoding: the name as the
// file declares it (XmlTrailingText shows it).
class GpxEncodingError : public GpxFormatError {
 public:
  GpxEncodingError(std::filesystem::path file, std::string encoding)
      : GpxFormatError("GPX file in an encoding not read (" + Utf16ToUtf8(XmlTrailingText(encoding)) + "): ",
                       std::move(file)),
        Encoding(std::move(encoding)) {}
  std::string Encoding;
};

// The record of a waypoint: number, code (up to 10 characters, without
// control characters and commas), position,
// the cache name (up to 31 characters), the visit time, rating 2, the import
// mark, everything else 0. Texts are read by NameBytesToUtf16. Throws
// GpxPositionError.
TPDALogRecord RecordFromWaypoint(const TFastWaypoint& waypoint, int32_t number, const TSystemTime& now,
                                 bool* other_bytes = nullptr);

struct TGpxLogBuild {
  int32_t Written = 0;
  bool Completed = false;  // false: progress asked to stop
  // Codes that several waypoints of different names share once cut to the
  // record's 10 characters (GCLONGCODE1A and GCLONGCODE1B give GCLONGCODE),
  // each once, in the order met: their records cannot be told apart by code.
  std::vector<std::u16string> SharedCodes;
  // The code and name of each waypoint whose code or name held bytes that
  // are no UTF-8, as read (those bytes as Windows-1252), in file order, and
  // the characters those bytes were read as, each once.
  std::vector<std::u16string> Windows1252Names;
  std::u16string Windows1252Chars;
  // The bytes the file's declared 8-bit code page leaves undefined, and the
  // code and name of each waypoint whose code or name held one (read as
  // U+FFFD), in file order; both empty when it held none.
  TUndefinedBytes UndefinedBytes;
  std::vector<std::u16string> UndefinedByteNames;
  // Codes that cannot be kept whole (longer than kMaxWholeCodeLength): their
  // records hold the first 10 characters, and no whole code is kept.
  std::vector<std::u16string> UnkeptCodes;
};

// Writes the waypoints of the GPX file as a log file, replacing it only when
// the whole file has been read: the records are collected first (472 bytes
// a waypoint) and written in one go. progress gets the percentage read each
// time the reader's buffer refills; false stops the build. A stopped or
// failed build leaves an existing log, its whole codes and its side files
// exactly as they were and creates none; the log replaced, its old side
// files go and the new whole codes are kept, all at once.
// Throws FileException (the GPX file cannot be read, the log cannot be
// written), GpxFormatError (no GPX at all), GpxEncodingError (an encoding
// declared and not read), GpxCutOffError (the file ends before its root
// element closes), GpxTrailingError (it goes on after) and GpxPositionError.
TGpxLogBuild BuildLogFromGpx(const std::filesystem::path& gpx, const std::filesystem::path& log_file,
                             const TSystemTime& now, const std::function<bool(int32_t percent)>& progress,
                             TLogBookFiles& files = SystemLogBookFiles());

}  // namespace zelkor
