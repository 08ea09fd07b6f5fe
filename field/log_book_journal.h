// The rollback journal of a log book: before an edit changes any file of the
// log book, the old state of every file it touches is written beside the log
// as "<log>-journal" (no other file of a log book ends so: theirs are the log's
// name followed by a dot). Whoever finds a journal undoes the edit from it
// before reading anything: every touched file back to its old bytes, files
// that were not there removed, staged new contents removed, then the
// journal. Each undo step first looks whether it is still needed, so an undo
// cut off by another kill is finished by the next.
//
// Format (little-endian), written to "<log>-journal.tmp", flushed, renamed to
// its name and the folder flushed before the edit's first change:
//
//   "ZELKOR LOG BOOK JOURNAL 1\r\n"
//   u32 number of entries, then per entry:
//     u8  kind: 0 the file's old bytes, 1 the file was absent, 2 a patch
//     u32 n, n UTF-16 units: the file's name after the log's own name
//         ("" the record file, ".codes", ".GC1A2B3.txt")
//     u32 n, n UTF-16 units: the staged name the same way (".codes.1.new"),
//         none for a patch
//     kind 0: u64 n, n bytes: the file as it was
//     kind 2: u64 the file's size before, u64 offset, u64 n, n bytes: the
//             bytes at the offset before (fewer where the file ended)
//   u64 FNV-1a (64 bits) of every byte before it
//
// Names are kept after the log's own name, so a journal can only ever touch
// files of its own log book in its own folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "field/log_book_files.h"

namespace zelkor {

// The most bytes a journal, and so the old content of a file it keeps, may hold.
inline constexpr std::uintmax_t kMaxJournalBytes = std::uintmax_t{1} << 30;

struct TJournalEntry {
  enum Kind : std::uint8_t { OldBytes = 0, Absent = 1, Patch = 2 } kind = OldBytes;
  std::filesystem::path file;
  // OldBytes and Absent: the name the new content is staged under and the
  // old one when it is put back.
  std::filesystem::path staged;
  std::string old_bytes;
  std::uint64_t old_size = 0, offset = 0;  // a patch
};

std::filesystem::path JournalFileName(const std::filesystem::path& log);
std::filesystem::path JournalTemporaryName(const std::filesystem::path& log);

std::string EncodeJournal(const std::filesystem::path& log, const std::vector<TJournalEntry>& entries);
// Nothing when the bytes are no whole journal of this log (cut, damaged,
// naming files of another log or another folder).
std::optional<std::vector<TJournalEntry>> DecodeJournal(const std::filesystem::path& log, std::string_view bytes);

// Writes the journal to its temporary, flushed, renames it to its name and
// flushes the folder. Throws FileException of the step that failed; the
// journal then exists from the rename on.
void WriteJournal(TLogBookFiles& files, const std::filesystem::path& log, const std::vector<TJournalEntry>& entries);

// Puts every file back as the entries say, removes the staged names, the
// journal's temporary and the journal. Throws FileException naming the file
// that could not be put back (the journal stays).
void UndoJournal(TLogBookFiles& files, const std::filesystem::path& log, const std::vector<TJournalEntry>& entries);

// Before a log book is read or made: an edit that was cut off is undone from
// its journal. Throws FileException when the journal cannot be read or is
// damaged (naming it) or the undo cannot be made now (naming the file); the
// journal then stays for the next open.
void RecoverLogBook(TLogBookFiles& files, const std::filesystem::path& log);

// The message of an edit that stopped at the file and could not be undone at
// once.
std::string UndoPendingMessage(const std::filesystem::path& file, const std::filesystem::path& log);

}  // namespace zelkor
