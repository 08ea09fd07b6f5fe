// The rollback journal of a log book: before an edit changes any file of the
// log book, the old state of every file it touches is written beside the log
// as "<log>-journal" (no other file of a log book ends so: theirs are the log's
// name followed by a dot). Whoever finds a journal of an edit under way undoes
// the edit from it before reading anything: every touched file back to its old
// bytes, files that were not there removed, staged new contents removed, then
// the journal. Each undo step first looks whether it is still needed, so an
// undo cut off by another kill is finished by the next.
//
// No step rests on a name reaching the disk by itself: a removal or a rename
// may be lost in a power loss unless the folder was flushed (POSIX, Wine) or
// the rename was written through (Windows), while the bytes of a flushed file
// stay. So the journal is put in place by a rename written through and a
// folder flush before anything changes, and the edit is made by a flushed
// write into the journal itself (its state byte, "made"), after the folder
// flush that makes the edit's renames and removals last. A journal come back
// after that, because its removal never reached the disk, is finished, not
// undone: the files the edit removed are removed again, the staged names and
// the journal go.
//
// Format (little-endian), written to "<log>-journal.tmp", flushed, renamed to
// its name and the folder flushed before the edit's first change:
//
//   "ZELKOR LOG BOOK JOURNAL 2\r\n"
//   u8  state: 1 the edit is under way, 2 the edit is made
//   u32 number of entries, then per entry:
//     u8  kind: 0 the file's old bytes, 1 the file was absent, 2 a patch,
//               3 the file's old bytes, and the edit removes it
//     u32 n, n UTF-16 units: the file's name after the log's own name
//         ("" the record file, ".codes", ".GC1A2B3.txt")
//     u32 n, n UTF-16 units: the staged name the same way (".codes.1.new"),
//         none for a patch
//     kind 0, 3: u64 n, n bytes: the file as it was
//     kind 2: u64 the file's size before, u64 offset, u64 n, n bytes: the
//             bytes at the offset before (fewer where the file ended)
//   u64 FNV-1a (64 bits) of every byte before it but the state byte
//
// A journal of version 1 (no state byte, no kind 3) from an earlier build is
// read as an edit under way.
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

#include "field/log_book/log_book_files.h"
#include "framework/file_error.h"
#include "framework/work_progress.h"

namespace zelkor {

// The most bytes a journal, and so the old content of a file it keeps, may hold.
inline constexpr std::uintmax_t kMaxJournalBytes = std::uintmax_t{1} << 30;

struct TJournalEntry {
  enum Kind : std::uint8_t { OldBytes = 0, Absent = 1, Patch = 2, Removed = 3 } kind = OldBytes;
  std::filesystem::path file;
  // OldBytes, Absent and Removed: the name the new content is staged under
  // and the old one when it is put back.
  std::filesystem::path staged;
  std::string old_bytes;
  std::uint64_t old_size = 0, offset = 0;  // a patch
};

struct TJournal {
  bool made = false;  // the edit is made: finish it, never undo it
  std::vector<TJournalEntry> entries;
};

std::filesystem::path JournalFileName(const std::filesystem::path& log);
std::filesystem::path JournalTemporaryName(const std::filesystem::path& log);

// The journal of an edit under way.
std::string EncodeJournal(const std::filesystem::path& log, const std::vector<TJournalEntry>& entries);
// Nothing when the bytes are no whole journal of this log (cut, damaged,
// naming files of another log or another folder).
std::optional<TJournal> DecodeJournal(const std::filesystem::path& log, std::string_view bytes);

// Writes the journal to its temporary, flushed, renames it to its name and
// flushes the folder. Throws FileException of the step that failed; the
// journal then exists from the rename on.
void WriteJournal(TLogBookFiles& files, const std::filesystem::path& log, const std::vector<TJournalEntry>& entries);

// Marks the journal's edit as made by one flushed write of its state byte:
// from then on a journal that comes back is finished, not undone.
void MarkJournalMade(TLogBookFiles& files, const std::filesystem::path& log);

// After the edit is made: the files it removed are gone for good, the staged
// names, the journal's temporary and the journal are removed.
void FinishJournal(TLogBookFiles& files, const std::filesystem::path& log, const std::vector<TJournalEntry>& entries);

// Puts every file back as the entries say, removes the staged names, the
// journal's temporary and the journal. Throws FileException naming the file
// that could not be put back (the journal stays). The progress hears the
// undo's percentage (UndoProgress) from its start to its end, also between
// steps of no change to its percentage, at most kMostStepsUntold apart.
void UndoJournal(TLogBookFiles& files, const std::filesystem::path& log, const std::vector<TJournalEntry>& entries,
                 const TWorkProgress& progress = {});

// Before a log book is read or made: an edit that was cut off is undone from
// its journal, one that was made is finished. Throws FileException when the
// journal is no ordinary file, cannot be read (held by another program) or
// is damaged, or the undo cannot be made now (another program holds a file,
// the disk is full or write-protected), each naming the file and saying what
// frees it; the journal then stays for the next open. A journal under way
// whose record file the user removed (it was there before the edit) is set
// aside under a name of its own, so that nothing it holds is lost and the
// name is free again; LogBookJournalSetAsideException says so.
void RecoverLogBook(TLogBookFiles& files, const std::filesystem::path& log);

class LogBookJournalSetAsideException : public FileException {
 public:
  using FileException::FileException;
};

// The message of an edit that stopped at the file and could not be undone at
// once.
std::string UndoPendingMessage(const std::filesystem::path& file, const std::filesystem::path& log);

}  // namespace zelkor
