/*
 * Carries out the file operations of a log book and makes changes to several files take effect
 * together. Put and Drop only collect entries in memory; the disk is first touched by Commit,
 * which goes through the TLogBookFiles object it was given. Failures must arrive there as
 * FileException, because that is what starts the way back, so the error codes of the standard
 * library are turned into it here.
 */
#include "field/log_book_files.h"

#include <system_error>

#include "framework/file_error.h"
#include "framework/language_message.h"
#include "framework/number_text.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

// "The file %s cannot be written ... Nothing was changed."
constexpr int kNotWrittenText = 2033;
// "The file %s cannot be renamed or removed ... Nothing was changed."
constexpr int kNotMovedText = 2034;

class TSystemLogBookFiles final : public TLogBookFiles {};

[[noreturn]] void Fail(const std::string& what, const fs::path& file, const std::error_code& error) {
  throw FileException(what + " \"" + PathToText(file) + "\": " + error.message(), file);
}

}  // namespace

std::string FileNotWrittenMessage(const fs::path& file) {
  return LanguageMessageAnsi(kNotWrittenText,
                             "The file %s cannot be written (the disk may be full or the folder write-protected). "
                             "Nothing was changed.",
                             {file.u16string()});
}

std::string FileNotMovedMessage(const fs::path& file) {
  return LanguageMessageAnsi(kNotMovedText,
                             "The file %s cannot be renamed or removed (another program may hold it open). "
                             "Nothing was changed.",
                             {file.u16string()});
}

void TLogBookFiles::Write(const fs::path& file, std::string_view bytes) { WriteFileBytes(file, bytes); }

void TLogBookFiles::Rename(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error) Fail("Cannot rename", from, error);
}

void TLogBookFiles::Remove(const fs::path& file) {
  std::error_code error;
  // A file that is already gone sets no error, so removing it counts as done.
  fs::remove(file, error);
  if (error) Fail("Cannot remove", file, error);
}

bool TLogBookFiles::Exists(const fs::path& file) {
  std::error_code error;
  // The link itself is looked at, not its target: a link leading nowhere still occupies its name.
  return fs::exists(fs::symlink_status(file, error));
}

std::string TLogBookFiles::Read(const fs::path& file, std::uintmax_t cap) {
  return ReadFileBytes(file, TFileCap{cap, "file of the log book"});
}

TLogBookFiles& SystemLogBookFiles() {
  static TSystemLogBookFiles files;
  return files;
}

void TFileChangeSet::Set(const fs::path& file, std::optional<std::string> bytes) {
  // A later change of a file replaces the one before.
  for (Change& change : changes_) {
    // Paths are compared as written, not by the file they reach, so callers must spell a file the
    // same way each time.
    if (change.file == file) {
      change.bytes = std::move(bytes);
      return;
    }
  }
  changes_.push_back({file, std::move(bytes)});
}

void TFileChangeSet::Put(const fs::path& file, std::string bytes) { Set(file, std::move(bytes)); }

void TFileChangeSet::Drop(const fs::path& file) { Set(file, std::nullopt); }

// Counts up until a name is unused: "a.kvlg" gives "a.kvlg.1.old", or "a.kvlg.2.old" where the
// first is taken.
fs::path TFileChangeSet::FreeName(const fs::path& file, const char* kind) {
  for (int n = 1;; ++n) {
    fs::path name = file;
    name += "." + FormatInteger(n) + kind;
    if (!files_.Exists(name)) return name;
  }
}

void TFileChangeSet::Commit() {
  const size_t n = changes_.size();
  // One slot per change records how far it got; an empty path means there is nothing to undo for
  // that step.
  std::vector<fs::path> staged(n), aside(n);
  std::vector<bool> placed(n, false);
  size_t at = 0;
  bool moving = false;
  try {
    for (at = 0; at < n; ++at) {
      // A removal stages nothing: its file is moved aside below and deleted with the other old
      // copies at the end.
      if (!changes_[at].bytes) continue;
      const fs::path name = FreeName(changes_[at].file, ".new");
      files_.Write(name, *changes_[at].bytes);
      staged[at] = name;
    }
    moving = true;
    for (at = 0; at < n; ++at) {
      if (!files_.Exists(changes_[at].file)) continue;
      const fs::path name = FreeName(changes_[at].file, ".old");
      files_.Rename(changes_[at].file, name);
      aside[at] = name;
    }
    for (at = 0; at < n; ++at) {
      if (staged[at].empty()) continue;
      files_.Rename(staged[at], changes_[at].file);
      // The staged name no longer exists; from here the way back goes by placed instead.
      staged[at].clear();
      placed[at] = true;
    }
  } catch (const FileException&) {
    // Back as it was, the last change first; these steps undo what has just
    // been done to files nobody else holds, so they do not fail for the
    // reasons the first ones did.
    for (size_t i = n; i-- > 0;) {
      try {
        // The new file must go first, to free the name for the old one.
        if (placed[i]) files_.Remove(changes_[i].file);
        if (!aside[i].empty()) files_.Rename(aside[i], changes_[i].file);
        if (!staged[i].empty()) files_.Remove(staged[i]);
      } catch (const FileException&) {
      }
    }
    // The loop above counts with its own index, so at still points to the change that failed.
    const fs::path& file = changes_[at].file;
    throw FileException(moving ? FileNotMovedMessage(file) : FileNotWrittenMessage(file), file);
  }
  for (const fs::path& name : aside) {
    try {
      if (!name.empty()) files_.Remove(name);
    } catch (const FileException&) {
      // A copy of the old content is left beside the file; the change is made.
    }
  }
  // Reached only on success; after a failure the set keeps its changes.
  changes_.clear();
}

}  // namespace zelkor
