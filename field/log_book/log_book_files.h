// The files of a log book (its record file, its whole-codes file and the side
// files of its long texts) change only through here: one object for the file
// steps, so that a test can put a double in its place that fails where a full
// disk or another program holding a file open would, or ends the program
// between two steps as a flat battery would, or reports the files' times as
// coarsely as FAT does. Edits of several files are made
// all or none by TFileChangeSet (log_book_change_set.h) with the journal of
// log_book_journal.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "field/log_book/log_book_file_stamp.h"
#include "framework/file_error.h"

namespace zelkor {

// Long work on a log book's files tells its progress at least every this many
// steps, each one or a few looks at or changes of files, so that it looks at
// a stop that often on a slow card or under load too.
inline constexpr std::uint64_t kMostStepsUntold = 16;

// The steps. Each throws FileException naming the file on failure.
class TLogBookFiles {
 public:
  virtual ~TLogBookFiles() = default;
  // The bytes as the whole file of that name (created, or an old one emptied
  // first), flushed to the disk before it returns.
  virtual void WriteNew(const std::filesystem::path& file, std::string_view bytes);
  // One rename that puts `from` in the place of `to`, replacing it: the name
  // `to` never stands empty (on Windows written through to the disk).
  virtual void Replace(const std::filesystem::path& from, const std::filesystem::path& to);
  virtual void Remove(const std::filesystem::path& file);
  // Writes the bytes at the offset of an existing file (at its end: an
  // append), flushed to the disk.
  virtual void Patch(const std::filesystem::path& file, std::uint64_t offset, std::string_view bytes);
  // Cuts an existing file to the size, flushed to the disk.
  virtual void Truncate(const std::filesystem::path& file, std::uint64_t size);
  // Makes the names made, replaced and removed in the folder last through a
  // power loss: the folder's own flush (POSIX; on Windows a handle of the
  // folder flushed, which Wine turns into the folder's fsync). Windows may
  // refuse it (a file system without it): renames are written through there,
  // and no edit rests on a removal reaching the disk, so that passes.
  virtual void FlushFolder(const std::filesystem::path& folder);

  virtual bool Exists(const std::filesystem::path& file);
  // A file that has the read-only mark (Windows) or no write permission for
  // anyone (POSIX): the user protected it, or it lies on a read-only card.
  virtual bool IsReadOnly(const std::filesystem::path& file);
  // At most `cap` bytes; a larger file is refused.
  virtual std::string Read(const std::filesystem::path& file, std::uintmax_t cap);
  // Up to `length` bytes from the offset (fewer where the file ends).
  virtual std::string ReadRange(const std::filesystem::path& file, std::uint64_t offset, std::uint64_t length);
  virtual std::uint64_t Size(const std::filesystem::path& file);
  // The file's stamp now (log_book_file_stamp.h): what tells the log book
  // that another program changed the file.
  virtual TLogBookFileStamp Stamp(const std::filesystem::path& file);
};

// The steps on the real files.
TLogBookFiles& SystemLogBookFiles();


// The messages of an edit that could not be made and was undone, naming the
// file: one that cannot be written (a full disk, a write-protected folder),
// one that cannot be renamed or removed (held open by another program), one
// that is read-only.
std::string FileNotWrittenMessage(const std::filesystem::path& file);
std::string FileNotMovedMessage(const std::filesystem::path& file);
std::string FileReadOnlyMessage(const std::filesystem::path& file);
// The message of an edit whose step at `file` failed (writing it, else
// renaming or removing it): the cause the system told, worded as every
// window words it (FileFaultText: the file or its folder is not there, the
// disk is full, a folder in its place), else the likely causes above.
std::string EditStepFailedMessage(const std::filesystem::path& file, bool writing, const FileException& failure);
// The failure of an edit that was to write into `file`, which is not there
// (renamed, moved, or its folder gone): it names the file or the folder.
FileException MissingFileError(const std::filesystem::path& file);

}  // namespace zelkor
