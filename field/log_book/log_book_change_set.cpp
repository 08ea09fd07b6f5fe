#include "field/log_book/log_book_change_set.h"

#include <algorithm>

#include "field/log_book/log_book_journal.h"
#include "framework/number_text.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

}  // namespace

void TFileChangeSet::Set(const fs::path& file, Kind kind, std::string bytes) {
  // A later change of a file replaces the one before.
  for (Change& change : changes_) {
    if (change.file == file && change.kind != Kind::Patch) {
      change.kind = kind;
      change.bytes = std::move(bytes);
      return;
    }
  }
  changes_.push_back({file, kind, std::move(bytes)});
}

void TFileChangeSet::Put(const fs::path& file, std::string bytes) { Set(file, Kind::Put, std::move(bytes)); }

void TFileChangeSet::Drop(const fs::path& file) { Set(file, Kind::Drop, {}); }

void TFileChangeSet::Patch(const fs::path& file, std::uint64_t offset, std::string bytes) {
  changes_.push_back({file, Kind::Patch, std::move(bytes), offset});
}

fs::path TFileChangeSet::FreeName(const fs::path& file, const std::vector<fs::path>& taken) {
  for (int n = 1;; ++n) {
    fs::path name = file;
    name += "." + FormatInteger(n) + ".new";
    if (!files_.Exists(name) && std::find(taken.begin(), taken.end(), name) == taken.end()) return name;
  }
}

void TFileChangeSet::Commit() {
  RecoverLogBook(files_, log_);
  // A file the user protected is never replaced by a writable one.
  for (const Change& change : changes_)
    if (files_.Exists(change.file) && files_.IsReadOnly(change.file))
      throw FileException(FileReadOnlyMessage(change.file), change.file);

  // The old state of each file the set changes; a file already as it is to
  // be is left alone.
  std::vector<TJournalEntry> entries;
  std::vector<const Change*> made;
  std::vector<fs::path> taken;
  for (const Change& change : changes_) {
    const bool exists = files_.Exists(change.file);
    TJournalEntry entry;
    entry.file = change.file;
    if (change.kind == Kind::Patch) {
      if (!exists) throw FileException(FileNotWrittenMessage(change.file), change.file);
      entry.kind = TJournalEntry::Patch;
      entry.old_size = files_.Size(change.file);
      entry.offset = change.offset;
      entry.old_bytes = files_.ReadRange(change.file, change.offset, change.bytes.size());
      if (entry.old_bytes == change.bytes) continue;
    } else {
      if (!exists && change.kind == Kind::Drop) continue;
      if (exists) {
        entry.old_bytes = files_.Read(change.file, kMaxJournalBytes);
        if (change.kind == Kind::Put && entry.old_bytes == change.bytes) continue;
        // A journal come back after the edit was made removes it again.
        if (change.kind == Kind::Drop) entry.kind = TJournalEntry::Removed;
      } else {
        entry.kind = TJournalEntry::Absent;
      }
      entry.staged = FreeName(change.file, taken);
      taken.push_back(entry.staged);
    }
    entries.push_back(std::move(entry));
    made.push_back(&change);
  }
  if (entries.empty()) {
    changes_.clear();
    return;
  }

  const fs::path folder = log_.parent_path(), journal = JournalFileName(log_);
  // The step under way: whether it writes a file (else it renames or
  // removes one), and the file of the log book it is for.
  bool writing = true, journal_made = false;
  fs::path at = journal;
  const auto step = [&](bool write, const fs::path& file) {
    writing = write;
    at = file;
  };
  try {
    step(true, journal);
    WriteJournal(files_, log_, entries);
    journal_made = true;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (made[i]->kind != Kind::Put) continue;
      step(true, made[i]->file);
      files_.WriteNew(entries[i].staged, made[i]->bytes);
    }
    for (size_t i = 0; i < entries.size(); ++i) {
      const Change& change = *made[i];
      step(change.kind == Kind::Patch, change.file);
      switch (change.kind) {
        case Kind::Put: files_.Replace(entries[i].staged, change.file); break;
        case Kind::Drop: files_.Remove(change.file); break;
        case Kind::Patch: files_.Patch(change.file, change.offset, change.bytes); break;
      }
    }
    // Every rename and removal of the edit is on the disk before the edit
    // counts as made, and the edit is made by the flushed write that says so.
    step(true, log_);
    files_.FlushFolder(folder);
    step(true, journal);
    MarkJournalMade(files_, log_);
  } catch (const FileException& error) {
    // A file another program holds open is named so, also where the step
    // was a write into it (an import appends to the whole-codes file).
    const bool held = FaultOf(error) == TFileFault::Held;
    const std::string message = writing && !held ? FileNotWrittenMessage(at) : FileNotMovedMessage(at);
    // The journal's own rename may have failed after the name was taken.
    journal_made = journal_made || files_.Exists(journal);
    if (!journal_made) {
      try {
        const fs::path temporary = JournalTemporaryName(log_);
        if (files_.Exists(temporary)) files_.Remove(temporary);
      } catch (const FileException&) {
        // Nothing was changed; the next edit writes over it.
      }
      throw FileException(message, at);
    }
    try {
      UndoJournal(files_, log_, entries);
    } catch (const FileException&) {
      throw LogBookUndoPendingException(UndoPendingMessage(at, log_), at);
    }
    throw FileException(message, at);
  }
  try {
    FinishJournal(files_, log_, entries);
  } catch (const FileException&) {
    // The edit is made; the journal another program holds now is finished
    // by the log book's next open.
  }
  changes_.clear();
}

}  // namespace zelkor
