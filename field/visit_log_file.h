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
#include <unordered_map>
#include <vector>

#include "field/cache_table.h"
#include "field/visit_log_record.h"
#include "framework/file_error.h"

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

// The code's part of its side file name, one name per code: the capitals A-Z
// and the digits stay (so a usual code such as GC1A2B3 names its file as it
// always did), a small letter a-z becomes "-" and its capital, every other
// character "_" and its four hexadecimal digits. Two codes never share a
// name, also on a file system that ignores letter case ("GC1" stays "GC1",
// "gc1" becomes "-G-C1", "GC:1" "GC_003A1"), and no code leads out of the
// folder or names a device.
std::u16string SideFileCodePart(std::u16string_view code);

// A cache code from outside text (a GPX waypoint name, a field-notes line, a
// stored record) without control characters and commas: written as the first
// field of a field-notes line it can neither start another line nor shift the
// columns (a line break in it would log a visit on another cache).
std::u16string CacheCodeFromOutside(std::u16string_view code);

// The stored description page of a cache: "<log's name without extension>_
// <code>_D.htm" beside the log, made by other programs with the code as it
// stands; empty when the code cannot stand in a file name as it is (another
// cache's page would open) or that names no ordinary file.
std::filesystem::path CacheDescriptionPage(const std::filesystem::path& log, std::u16string_view code);

// A file that is no visit log: its size is no whole number of records. It is
// never opened as one, so nothing is written into it.
class LogFormatException : public FileException {
 public:
  explicit LogFormatException(const std::filesystem::path& file)
      : FileException("\"" + PathToText(file) + "\" is no visit log", file) {}
};

// A log text of this many characters or more lives in the side file too.
inline constexpr size_t kLongTextLength = 127;

class TPDALogFile {
 public:
  TPDALogFile() = default;
  TPDALogFile(const TPDALogFile&) = delete;
  TPDALogFile& operator=(const TPDALogFile&) = delete;

  // False when the file does not exist (the open log stays). Throws
  // LogFormatException when its size is no whole number of records, and
  // FileException when it cannot be opened for reading and writing or its
  // records cannot be read to the end; the open log then stays open too.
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
  // Index Count appends. False without a log, outside 0..Count, when the
  // write fails, and for an append when the file no longer ends on a whole
  // record (another program wrote to it): its last bytes are never overwritten.
  bool WriteRecord(int32_t index, const TPDALogRecord& record);
  // A new record for the code (at most 10 characters): RecordNo = its index,
  // Rating 2, the given visit time, everything else 0. Its index, or -1
  // without a log.
  int32_t AppendRecord(std::u16string_view code, const TSystemTime& now);

  // Edits that move records: the records after a deleted or inserted one
  // move by one place, a moved record takes its new place. Each record keeps
  // its long text (its side file follows it, as it follows every change of a
  // record's code by WriteRecord) and its whole code; RecordNo becomes the
  // record's new index. False without a log, outside the records, or when
  // the log cannot be written (it then stays as it was).
  bool DeleteRecord(int32_t index);
  bool InsertRecord(int32_t index, const TPDALogRecord& record);
  bool MoveRecord(int32_t from, int32_t to);

  // The record's whole cache code (see visit_log_full_codes.h): the one kept
  // for it, else its own code when that is shorter than a record holds (so
  // it was never cut); nothing when the record's code may have been cut and
  // its whole code is not known (a log of an older build, another program).
  std::optional<std::u16string> FullCode(int32_t index);
  // Keeps the whole code of the record, whose own code must be its first 10
  // characters (else nothing is kept). Throws FileException.
  void SetFullCode(int32_t index, std::u16string_view full_code);
  // The side file name of every record, in record order.
  std::vector<std::filesystem::path> SideFiles();

  // Circular searches starting after start_index: start+1 .. Count-1, 0 ..
  // start. The code must equal the record's code exactly; the name search
  // finds records whose name, as Windows-1252 upper-cased like the callers'
  // texts (a-z and the umlauts), contains the text. An empty text finds
  // nothing. -1 when nothing is found.
  int32_t FindCode(std::u16string_view code, int32_t start_index);
  int32_t FindName(std::string_view upper_text, int32_t start_index);

  // Side files of long texts. A code longer than a record holds (a GPX name
  // cut to 10 characters) can leave several records with one code; each
  // keeps a text of its own: the first record of a code (and every caller
  // that passes no index) has "<log>.<code>.txt" next to the log, the code as
  // SideFileCodePart gives it; a later record of the same code has
  // "<log>.<code>.<index + 1>.txt". Empty (no side file) when that names no
  // ordinary file (a log whose own name is a device name).
  static constexpr int32_t kFirstOfCode = -1;
  std::filesystem::path LongTextFileName(std::u16string_view code, int32_t index = kFirstOfCode);
  // Texts of kLongTextLength characters or more go to the side file (8-bit
  // Windows-1252, every line followed by CR LF); a shorter text deletes it.
  // A side file of the earlier naming ("<log>.<code as typed>.txt") that
  // belongs to this record alone is removed once the new one is written.
  // Throws FileException when the side file cannot be written, or a long
  // text's code names no side file.
  void SaveLongText(std::u16string_view code, std::u16string_view text, int32_t index = kFirstOfCode);
  // The side file's text when it exists (exactly as saved: the CR LF after
  // its last line is not part of the text), else the text of a side file of
  // the earlier naming that no other record of the log can claim, else the
  // text unchanged.
  std::u16string LoadLongText(std::u16string_view code, std::u16string_view text, int32_t index = kFirstOfCode);
  // The record's full log text: the side file wins over the record.
  std::u16string FullLogText(const TPDALogRecord& record, int32_t index = kFirstOfCode);

 private:
  // The file's size in bytes, -1 without a log.
  int64_t Size();

  // Every record's code and whole code, read once and kept with the writes;
  // the first record of each code, built when asked after a code changed.
  const std::vector<std::u16string>& Codes();
  int32_t FirstRecordOf(std::u16string_view code);
  void ForgetCodes();
  // The side file of a code, numbered for a later record of the code.
  std::filesystem::path SideFileName(std::u16string_view code, int32_t numbered_index);
  std::vector<std::filesystem::path> SideFilesOf(const std::vector<std::u16string>& codes);
  // Side files after the records changed places or codes: origin[i] is the
  // earlier index of the record now at i (-1 for a new one).
  void MoveSideFiles(const std::vector<std::u16string>& before, const std::vector<std::u16string>& after,
                     const std::vector<int32_t>& origin);
  // The whole codes kept with the records: rewritten when the file exists or
  // when keep_file says a record's whole code is longer than its own.
  void KeepFullCodes(bool keep_file);
  // Writes the records as the whole log (origin as for MoveSideFiles).
  bool Rearrange(std::vector<TPDALogRecord> records, const std::vector<int32_t>& origin);
  // The side file of the earlier naming when it exists, differs from the
  // current one and no other record's code names it too; else empty.
  std::filesystem::path OwnEarlierSideFile(std::u16string_view code, const std::filesystem::path& current);

  std::filesystem::path file_name_;
  std::fstream stream_;
  std::vector<std::u16string> codes_;
  std::vector<std::u16string> full_codes_;  // "" where not known
  bool full_codes_file_ = false;
  size_t full_codes_lines_ = 0;  // lines of the codes file
  bool codes_read_ = false;
  std::unordered_map<std::u16string, int32_t> first_of_code_;
  bool first_of_code_built_ = false;
};

}  // namespace zelkor
