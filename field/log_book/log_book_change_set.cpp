#include "field/log_book/log_book_change_set.h"

#include <algorithm>
#include <optional>
#include <set>

#include "field/log_book/log_book_folder_names.h"
#include "field/log_book/log_book_hold.h"
#include "field/log_book/log_book_journal.h"
#include "framework/number_text.h"
#include "framework/work_progress.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

// From this many changes on, the folder's names are listed once for the
// edit: a listing costs about as much as asking for a few tens of names
// that are not there, and an edit of one record changes one to four files.
constexpr size_t kListFolderFrom = 16;

// The shares of the progress of a commit's passes: reading the old state of
// each file up to the first, writing the new contents (each flushed to the
// disk) up to the second, putting them in place the rest.
constexpr int32_t kJournalingPercent = 15, kStagingPercent = 80;

}  // namespace

void TFileChangeSet::Set(const fs::path& file, Kind kind, std::string bytes) {
  // A later change of a file replaces the one before.
  if (const auto known = whole_.find(file); known != whole_.end()) {
    Change& change = changes_[known->second];
    change.kind = kind;
    change.bytes = std::move(bytes);
    return;
  }
  whole_.emplace(file, changes_.size());
  changes_.push_back({file, kind, std::move(bytes)});
}

void TFileChangeSet::Put(const fs::path& file, std::string bytes) { Set(file, Kind::Put, std::move(bytes)); }

void TFileChangeSet::Drop(const fs::path& file) { Set(file, Kind::Drop, {}); }

void TFileChangeSet::Patch(const fs::path& file, std::uint64_t offset, std::string bytes) {
  changes_.push_back({file, Kind::Patch, std::move(bytes), offset});
}

bool TFileChangeSet::Commit(const TWorkProgress& progress) {
  // Each change is looked at and read, written and put in place: three
  // passes, a step a change in each, the progress asked whether to go on
  // between any two steps. Each pass has a share of the progress by what its
  // steps cost: a write flushed to the disk the most.
  const TWorkProgress reading = ProgressPart(progress, 0, kJournalingPercent);
  TProgressSteps steps(reading, changes_.size(), kMostStepsUntold);
  uint64_t done = 0;
  const auto go_on = [&] { return steps.At(++done); };
  // From the undo of an earlier cut-off edit to the removal of this one's
  // journal no other program reads or writes the log book's files.
  TLogBookHold hold(log_);
  RecoverLogBook(files_, log_);
  const fs::path folder = log_.parent_path(), journal = JournalFileName(log_);
  // An edit of many files (an import) asks the system only for names its
  // listing of the folder may hold.
  std::optional<TFolderNames> names;
  if (changes_.size() >= kListFolderFrom) names.emplace(folder);
  const auto exists = [&](const fs::path& file) { return (!names || names->MayHold(file)) && files_.Exists(file); };

  // The old state of each file the set changes; a file already as it is to
  // be is left alone. A file the user protected is never replaced by a
  // writable one: found before anything changes, it refuses the set.
  std::vector<TJournalEntry> entries;
  std::vector<const Change*> made;
  std::set<fs::path> taken;
  const auto free_name = [&](const fs::path& file) {
    for (int n = 1;; ++n) {
      fs::path name = file;
      name += "." + FormatInteger(n) + ".new";
      if (!exists(name) && taken.insert(name).second) return name;
    }
  };
  for (const Change& change : changes_) {
    if (!go_on()) {
      Clear();
      return false;
    }
    const bool exists_now = exists(change.file);
    if (exists_now && files_.IsReadOnly(change.file))
      throw FileException(FileReadOnlyMessage(change.file), change.file);
    TJournalEntry entry;
    entry.file = change.file;
    if (change.kind == Kind::Patch) {
      if (!exists_now) throw MissingFileError(change.file);
      entry.kind = TJournalEntry::Patch;
      entry.old_size = files_.Size(change.file);
      entry.offset = change.offset;
      entry.old_bytes = files_.ReadRange(change.file, change.offset, change.bytes.size());
      if (entry.old_bytes == change.bytes) continue;
    } else {
      if (!exists_now && change.kind == Kind::Drop) continue;
      if (exists_now) {
        entry.old_bytes = files_.Read(change.file, kMaxJournalBytes);
        if (change.kind == Kind::Put && entry.old_bytes == change.bytes) continue;
        // A journal come back after the edit was made removes it again.
        if (change.kind == Kind::Drop) entry.kind = TJournalEntry::Removed;
      } else {
        entry.kind = TJournalEntry::Absent;
      }
      entry.staged = free_name(change.file);
    }
    entries.push_back(std::move(entry));
    made.push_back(&change);
  }
  if (entries.empty()) {
    Clear();
    return true;
  }
  const TWorkProgress writing_part = ProgressPart(progress, kJournalingPercent, kStagingPercent);
  const TWorkProgress renaming_part = ProgressPart(progress, kStagingPercent, 100);
  TProgressSteps writes(writing_part, entries.size(), kMostStepsUntold),
      renames(renaming_part, entries.size(), kMostStepsUntold);

  // The step under way: whether it writes a file (else it renames or
  // removes one), and the file of the log book it is for.
  bool writing = true, journal_made = false;
  fs::path at = journal;
  const auto step = [&](bool write, const fs::path& file) {
    writing = write;
    at = file;
  };
  // Asked to stop before the edit is made: it is undone from the journal.
  struct TStopped {};
  try {
    step(true, journal);
    WriteJournal(files_, log_, entries);
    journal_made = true;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (!writes.At(i)) throw TStopped();
      if (made[i]->kind != Kind::Put) continue;
      step(true, made[i]->file);
      files_.WriteNew(entries[i].staged, made[i]->bytes);
    }
    for (size_t i = 0; i < entries.size(); ++i) {
      if (!renames.At(i)) throw TStopped();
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
    if (!renames.At(entries.size())) throw TStopped();
    step(true, journal);
    MarkJournalMade(files_, log_);
    hold.CountEdit();
  } catch (const TStopped&) {
    try {
      UndoJournal(files_, log_, entries, progress);
    } catch (const FileException&) {
      throw LogBookUndoPendingException(UndoPendingMessage(at, log_), at);
    }
    Clear();
    return false;
  } catch (const FileException& error) {
    // A file another program holds open is named so, also where the step
    // was a write into it (an import appends to the whole-codes file).
    const std::string message = EditStepFailedMessage(at, writing, error);
    // The journal's own rename may have failed after the name was taken.
    journal_made = journal_made || files_.Exists(journal);
    if (!journal_made) {
      try {
        const fs::path temporary = JournalTemporaryName(log_);
        if (files_.Exists(temporary)) files_.Remove(temporary);
      } catch (const FileException&) {
        // Nothing was changed; the next edit writes over it.
      }
      throw FileException(message, at, FileAction::Other, error.error());
    }
    try {
      UndoJournal(files_, log_, entries, progress);
    } catch (const FileException&) {
      throw LogBookUndoPendingException(UndoPendingMessage(at, log_), at);
    }
    throw FileException(message, at, FileAction::Other, error.error());
  }
  try {
    // Every staged name was renamed into its file and every removal made:
    // only the journal is left to go (asking for each gone name again would
    // cost a look through the folder each).
    FinishJournal(files_, log_, {});
  } catch (const FileException&) {
    // The edit is made; the journal another program holds now is finished
    // by the log book's next open.
  }
  Clear();
  return true;
}

void TFileChangeSet::Clear() {
  changes_.clear();
  whole_.clear();
}

}  // namespace zelkor
