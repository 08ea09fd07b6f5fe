// The visit log file (".kvlg"): headerless 472-byte records, one per cache,
// with searches by code and name, side files for long log texts and the
// cache-list lookup. The only code that reads and writes the file.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "field/cache_table.h"
#include "field/visit_log_record.h"

namespace zelkor {

inline constexpr char kLogFileExtension[] = ".kvlg";

// The field-note names of the log types, in table order, with their numbers.
struct TLogTypeName {
  std::u16string_view Name;
  int32_t Type;
};
extern const std::array<TLogTypeName, 8> LogTypeNames;
// 0 for an unknown name (exact, case-sensitive).
int32_t LogTypeFromName(std::u16string_view name);
// Empty for the types that have no field-note name (0, 6, out of range).
std::u16string_view LogTypeName(int32_t type);

// A cache code from outside (GPX, field notes) reduced to a plain file name
// part: no folder separators, drive colons or characters a file name cannot
// hold, so it never leads out of the log's folder.
std::u16string PlainFileNamePart(std::u16string_view code);

// A cache code from outside text (a GPX waypoint name, a field-notes line, a
// stored record) without control characters and commas: written as the first
// field of a field-notes line it can neither start another line nor shift the
// columns (a line break in it would log a visit on another cache).
std::u16string CacheCodeFromOutside(std::u16string_view code);

// The stored description page of a cache: "<log's name without extension>_
// <code>_D.htm" beside the log, the code reduced to a plain name; empty when
// that names no ordinary file.
std::filesystem::path CacheDescriptionPage(const std::filesystem::path& log, std::u16string_view code);

// A log text of this many characters or more lives in the side file too.
inline constexpr size_t kLongTextLength = 127;

class TPDALogFile {
 public:
  TPDALogFile() = default;
  TPDALogFile(const TPDALogFile&) = delete;
  TPDALogFile& operator=(const TPDALogFile&) = delete;

  // False when the file does not exist (the open log stays). Throws
  // FileException when it exists but cannot be opened for reading and
  // writing; the open log then stays open too.
  bool Open(const std::filesystem::path& file);
  // Creates the file empty (an existing one is truncated). Throws
  // FileException; the open log then stays.
  void CreateFile(const std::filesystem::path& file);
  void CloseFile();
  bool IsOpen() const { return stream_.is_open(); }
  const std::filesystem::path& FileName() const { return file_name_; }

  int32_t Count();
  // False (record unchanged) without a log or outside 0..Count-1.
  bool ReadRecord(int32_t index, TPDALogRecord& record);
  // Index Count appends. False without a log, outside 0..Count or when the
  // write fails.
  bool WriteRecord(int32_t index, const TPDALogRecord& record);
  // A new record for the code (at most 10 characters): RecordNo = its index,
  // Rating 2, the given visit time, everything else 0. Its index, or -1
  // without a log.
  int32_t AppendRecord(std::u16string_view code, const TSystemTime& now);

  // Circular searches starting after start_index: start+1 .. Count-1, 0 ..
  // start. The code must equal the record's code exactly; the name search
  // finds records whose name, as Windows-1252 upper-cased like the callers'
  // texts (a-z and the umlauts), contains the text. An empty text finds
  // nothing. -1 when nothing is found.
  int32_t FindCode(std::u16string_view code, int32_t start_index);
  int32_t FindName(std::string_view upper_text, int32_t start_index);

  // "<log>.<code>.txt" next to the log, the code reduced to a plain name;
  // empty (no side file) when that names no ordinary file (a damaged
  // record's code with an unpaired surrogate, a device name).
  std::filesystem::path LongTextFileName(std::u16string_view code) const;
  // Texts of kLongTextLength characters or more go to the side file (8-bit
  // Windows-1252, every line followed by CR LF); a shorter text deletes it.
  // Throws FileException when the side file cannot be written, or a long
  // text's code names no side file.
  void SaveLongText(std::u16string_view code, std::u16string_view text);
  // The side file's text when it exists (exactly as saved: the CR LF after
  // its last line is not part of the text), else the text unchanged.
  std::u16string LoadLongText(std::u16string_view code, std::u16string_view text) const;
  // The record's full log text: the side file wins over the record.
  std::u16string FullLogText(const TPDALogRecord& record) const;

 private:
  std::filesystem::path file_name_;
  std::fstream stream_;
};

}  // namespace zelkor
