// Changes to several files of one log book, made all or none, also when the
// program is ended or the power fails in the middle (log_book_journal.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "field/log_book/log_book_files.h"
#include "framework/file_error.h"
#include "framework/work_progress.h"

namespace zelkor {

// An edit stopped at a file and could not be undone at once (the file that
// has to be put back is held too): its journal stays, and the log book's
// next open undoes it. Nothing may read the log book until then.
class LogBookUndoPendingException : public FileException {
 public:
  using FileException::FileException;
};

// Commit, in this order: an interrupted edit of the log book is undone (a
// made one finished) first; a read-only file among those the set changes
// refuses the set (nothing changed); the journal with the old state of every
// file the set changes is written, flushed, put in place and the folder
// flushed; the new contents are staged beside their files
// ("<file>.<n>.new") and flushed; each is put in place by one rename,
// removals and patches are made, the folder is flushed; then one flushed
// write into the journal makes the edit (log_book_journal.h), and the
// journal is removed. A failure at any step before that write undoes what
// was done from the journal and throws FileException naming the file that
// stopped it (cannot be written, or cannot be renamed or removed); when the
// undo fails too, it throws LogBookUndoPendingException and the journal
// stays.
class TFileChangeSet {
 public:
  // `log`: the record file of the log book the files belong to.
  TFileChangeSet(TLogBookFiles& files, std::filesystem::path log) : files_(files), log_(std::move(log)) {}
  // The file's new bytes, or its removal; a later one for a file replaces
  // the earlier.
  void Put(const std::filesystem::path& file, std::string bytes);
  void Drop(const std::filesystem::path& file);
  // Bytes written into the file as it stands at the offset (at its end: an
  // append); the file is not replaced.
  void Patch(const std::filesystem::path& file, std::uint64_t offset, std::string bytes);
  bool Empty() const { return changes_.empty(); }
  // True when the edit is made. The progress is told through every step
  // and asked at each whether to go on: asked to stop before the edit is
  // made, Commit undoes what it did and returns false, every file as it
  // was; once the edit is made it finishes and returns true.
  bool Commit(const TWorkProgress& progress = {});

 private:
  enum class Kind { Put, Drop, Patch };
  struct Change {
    std::filesystem::path file;
    Kind kind;
    std::string bytes;
    std::uint64_t offset = 0;
  };
  void Set(const std::filesystem::path& file, Kind kind, std::string bytes);
  void Clear();

  TLogBookFiles& files_;
  std::filesystem::path log_;
  std::vector<Change> changes_;
  // The place in changes_ of each file's Put or Drop.
  std::map<std::filesystem::path, size_t> whole_;
};

}  // namespace zelkor
