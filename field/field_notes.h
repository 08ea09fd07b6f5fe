// Field notes: the plain-text exchange format in which visits go from a device
// to the cache listing web site, one entry per visit:
//   CODE,yyyy-mm-ddThh:nn:ssZ,Type name,"header log text signature"
// Written as UTF-8 with a byte-order mark and CR LF lines, times in UTC.
// Read back from any such file, whatever its encoding (UTF-16 or UTF-32 with a
// byte-order mark, UTF-8 with or without one, else Windows-1252).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "field/log_book/visit_log_file.h"
#include "field/visit_time.h"
#include "framework/text_utils.h"
#include "framework/work_progress.h"

namespace zelkor {

inline constexpr char kFieldNoteTopFile[] = "FieldNoteTop.txt";
inline constexpr char kFieldNoteSigFile[] = "FieldNoteSig.txt";

// The language texts the export fills in: the four placeholders (the find
// number, the visit time "hh:nn", the rating "n/5", the rating word), each in
// every spelling that counts (one per language), and the five rating words.
struct TFieldNoteTexts {
  std::array<std::vector<std::u16string>, 4> Placeholders;
  std::array<std::u16string, kRatingCount> RatingWords;
};

struct TFieldNoteExportResult {
  // False: the progress asked to stop, and no file was written.
  bool Completed = true;
  int32_t Written = 0;
  // Records whose stored visit time is no date and time (a damaged log).
  int32_t Skipped = 0;
  int32_t FirstSkippedIndex = -1;
  // Why the whole-codes file was not used (the log book's words, naming it):
  // the records of cut codes were written with their first 10 characters.
  std::u16string FullCodesRefusal;
};

// Writes the visits of types 1-5 and 7-9 to the file (replacing it; the old
// file stays whole when writing fails). Header and signature come from the
// two template files in work_dir (missing: empty). find_number counts the
// finds so far and is advanced only when the file was written. Throws
// FileException. Each record, its whole code and its long text are read once
// (the side files found in one listing of the log's folder). progress gets
// the percentage of the records written; false stops the export before the
// file is written (find_number unchanged).
TFieldNoteExportResult ExportFieldNotes(TPDALogFile& log, const std::filesystem::path& file,
                                        const std::filesystem::path& work_dir, const TFieldNoteTexts& texts,
                                        int32_t& find_number, const TTimeConversion& local_to_utc = LocalToUtc,
                                        const TWorkProgress& progress = {});

struct TFieldNoteImportResult {
  // False: the progress asked to stop, and the log book was not changed.
  // True after a stop asked too late: the visits are stored.
  bool Completed = true;
  int32_t Updated = 0;
  int32_t Appended = 0;
  // Lines that are no field note (no valid time); the rest is still read.
  int32_t Skipped = 0;
  int32_t FirstSkippedLine = 0;  // 1-based
  // Whole codes of visits not imported: the log holds a record of their
  // code's first 10 characters whose whole code it does not know, so it
  // cannot tell whether the record is their cache's.
  std::vector<std::u16string> Unplaced;
  // How the file's bytes were read (the window says so when not plain text).
  TTextDecoding Decoding = TTextDecoding::Plain;
};

// Updates the visit of each cache the log knows by its whole code (a code
// longer than a record holds finds the record of its whole code), appends the
// others (name and
// position from the cache list in app_dir when it lists them). A text that
// opens a quote and does not close it on its line continues on the next lines
// (so an export with templates reads back). All visits are stored with their
// records, whole codes and long texts at once, reading and writing only the
// records of the visits (TPDALogFile::StoreRecords). progress gets the
// percentage of the whole import, moving while the file is read and while
// its visits are stored (planned, written, committed); false stops the
// import and leaves the log book as it was, unless the edit is already made
// by then (it then finishes: Completed stays true). Throws FileException when the
// file cannot be read or is larger than kMaxFieldNotesBytes, or the log book
// cannot be written (nothing changed: no visit was imported).
inline constexpr std::uintmax_t kMaxFieldNotesBytes = 4u << 20;
// A header or signature template larger than this is refused by the export.
inline constexpr std::uintmax_t kMaxFieldNoteTemplateBytes = 64u << 10;
TFieldNoteImportResult ImportFieldNotes(TPDALogFile& log, const std::filesystem::path& file,
                                        const std::filesystem::path& app_dir,
                                        const TTimeConversion& utc_to_local = UtcToLocal,
                                        const TWorkProgress& progress = {});

// "yyyy-mm-ddThh:nn:ssZ".
std::u16string FieldNoteTime(const TSystemTime& utc);
// The time by fixed positions (characters that form no number count as 0, so
// a time without seconds works). Not checked.
TSystemTime ParseFieldNoteTime(std::u16string_view text);

}  // namespace zelkor
