#include "field/log_book/log_book_journal.h"

#include <algorithm>
#include <functional>

#include "framework/file_error.h"
#include "framework/file_kind.h"
#include "framework/unicode_text.h"
#include "framework/language_message.h"
#include "framework/text_encoding.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMagic = "ZELKOR LOG BOOK JOURNAL 2\r\n";
constexpr std::string_view kMagicV1 = "ZELKOR LOG BOOK JOURNAL 1\r\n";
// The state byte right after the magic, in the journal's first sector: one
// flushed write of it is whole or not at all.
constexpr std::uint64_t kStateOffset = kMagic.size();
constexpr char kUnderWay = 1, kMade = 2;

// "The edit stopped at the file %s ... undone when the log book %s is next opened."
constexpr int kUndoPendingText = 2066;
// "The log book %s is not opened: the journal %s ... cannot be read or is damaged..."
constexpr int kJournalDamagedText = 2068;
// "The log book %s is not opened: an interrupted edit cannot be undone now ... the file %s ..."
constexpr int kRecoveryBlockedText = 2069;
// "... %s, where the journal of an interrupted edit would be, is no ordinary file ..."
constexpr int kJournalNoFileText = 2300;
// "... the journal %s ... cannot be read now: another program holds it ..."
constexpr int kJournalHeldText = 2301;
// "... cannot be undone now, because the disk or card that holds %s is full ..."
constexpr int kRecoveryFullText = 2302;
// "... cannot be undone now, because %s cannot be changed: write-protected ..."
constexpr int kRecoveryProtectedText = 2303;
// "The log book %s is not there, but the journal ... set aside as %s ..."
constexpr int kJournalSetAsideText = 2304;

uint64_t Fnv1a(std::string_view bytes, uint64_t hash = 0xcbf29ce484222325ULL) {
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// The check of a journal's bytes: every byte but the state byte, which
// changes alone (the whole journal is never copied for it).
uint64_t CheckOf(std::string_view body, bool has_state) {
  if (!has_state) return Fnv1a(body);
  return Fnv1a(body.substr(kStateOffset + 1), Fnv1a(body.substr(0, kStateOffset)));
}

void PutNumber(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The file's name after the log's own name.
std::u16string Suffix(const fs::path& log, const fs::path& file) {
  const std::u16string own = log.filename().u16string(), name = file.filename().u16string();
  return name.substr(std::min(own.size(), name.size()));
}

void PutName(std::string& out, const std::u16string& suffix) {
  PutNumber(out, suffix.size(), 4);
  for (const char16_t c : suffix) PutNumber(out, c, 2);
}

class TReader {
 public:
  explicit TReader(std::string_view bytes) : bytes_(bytes) {}
  bool Number(uint64_t& value, int bytes) {
    if (bytes_.size() - at_ < static_cast<size_t>(bytes)) return false;
    value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes_[at_ + i]);
    at_ += static_cast<size_t>(bytes);
    return true;
  }
  bool Bytes(std::string& out) {
    uint64_t n = 0;
    if (!Number(n, 8) || n > bytes_.size() - at_) return false;
    out.assign(bytes_.substr(at_, n));
    at_ += n;
    return true;
  }
  // A name after the log's: empty or starting with a dot, never leading to
  // another folder or a stream of a file.
  bool Name(std::u16string& suffix) {
    uint64_t n = 0, c = 0;
    if (!Number(n, 4) || n > (bytes_.size() - at_) / 2) return false;
    suffix.clear();
    for (uint64_t i = 0; i < n; ++i) {
      Number(c, 2);
      if (c < 32 || c == u'/' || c == u'\\' || c == u':') return false;
      suffix += static_cast<char16_t>(c);
    }
    return suffix.empty() || suffix[0] == u'.';
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

fs::path Beside(const fs::path& log, const std::u16string& suffix) {
  return log.parent_path() / fs::path(log.filename().u16string() + suffix);
}

bool SameBytes(TLogBookFiles& files, const fs::path& file, const std::string& bytes) {
  return files.Exists(file) && files.Size(file) == bytes.size() && files.Read(file, bytes.size()) == bytes;
}

void UndoEntry(TLogBookFiles& files, const TJournalEntry& entry) {
  switch (entry.kind) {
    case TJournalEntry::OldBytes:
    case TJournalEntry::Removed:
      if (SameBytes(files, entry.file, entry.old_bytes)) return;
      // Staged and put in place by one rename: the name never stands empty.
      files.WriteNew(entry.staged, entry.old_bytes);
      files.Replace(entry.staged, entry.file);
      return;
    case TJournalEntry::Absent:
      if (files.Exists(entry.file)) files.Remove(entry.file);
      return;
    case TJournalEntry::Patch:
      if (!files.Exists(entry.file)) {
        throw FileException("Cannot open \"" + PathToText(entry.file) + "\"", entry.file, FileAction::Open);
      }
      if (files.ReadRange(entry.file, entry.offset, entry.old_bytes.size()) != entry.old_bytes)
        files.Patch(entry.file, entry.offset, entry.old_bytes);
      if (files.Size(entry.file) != entry.old_size) files.Truncate(entry.file, entry.old_size);
      return;
  }
}

}  // namespace

fs::path JournalFileName(const fs::path& log) { return Beside(log, u"-journal"); }

fs::path JournalTemporaryName(const fs::path& log) { return Beside(log, u"-journal.tmp"); }

std::string UndoPendingMessage(const fs::path& file, const fs::path& log) {
  return Utf16ToCp1252(LanguageFormat(kUndoPendingText, {file.u16string(), log.u16string()}));
}

std::string EncodeJournal(const fs::path& log, const std::vector<TJournalEntry>& entries) {
  std::string out(kMagic);
  out += kUnderWay;
  PutNumber(out, entries.size(), 4);
  for (const TJournalEntry& entry : entries) {
    out += static_cast<char>(entry.kind);
    PutName(out, Suffix(log, entry.file));
    PutName(out, entry.kind == TJournalEntry::Patch ? u"" : Suffix(log, entry.staged));
    if (entry.kind == TJournalEntry::Patch) {
      PutNumber(out, entry.old_size, 8);
      PutNumber(out, entry.offset, 8);
    }
    if (entry.kind != TJournalEntry::Absent) {
      PutNumber(out, entry.old_bytes.size(), 8);
      out += entry.old_bytes;
    }
  }
  PutNumber(out, CheckOf(out, true), 8);
  return out;
}

std::optional<TJournal> DecodeJournal(const fs::path& log, std::string_view bytes) {
  const bool v1 = bytes.starts_with(kMagicV1);
  if (!v1 && !bytes.starts_with(kMagic)) return std::nullopt;
  const size_t head = kMagic.size() + (v1 ? 0 : 1);
  if (bytes.size() < head + 12) return std::nullopt;
  TJournal journal;
  if (!v1) {
    const char state = bytes[kStateOffset];
    if (state != kUnderWay && state != kMade) return std::nullopt;
    journal.made = state == kMade;
  }
  // The check covers every byte but the state byte, which changes alone.
  const std::string_view body = bytes.substr(0, bytes.size() - 8);
  uint64_t check = 0;
  TReader tail(bytes.substr(body.size()));
  if (!tail.Number(check, 8) || check != CheckOf(body, !v1)) return std::nullopt;
  TReader in(body.substr(head));
  uint64_t count = 0;
  if (!in.Number(count, 4)) return std::nullopt;
  const uint64_t last_kind = v1 ? TJournalEntry::Patch : TJournalEntry::Removed;
  for (uint64_t i = 0; i < count; ++i) {
    TJournalEntry entry;
    uint64_t kind = 0;
    std::u16string file, staged;
    if (!in.Number(kind, 1) || kind > last_kind || !in.Name(file) || !in.Name(staged)) return std::nullopt;
    entry.kind = static_cast<TJournalEntry::Kind>(kind);
    // A staged name is always a new name: never the log's own or the journal's.
    if ((entry.kind == TJournalEntry::Patch) != staged.empty() || (!staged.empty() && !staged.ends_with(u".new")))
      return std::nullopt;
    entry.file = Beside(log, file);
    if (!staged.empty()) entry.staged = Beside(log, staged);
    if (entry.kind == TJournalEntry::Patch && (!in.Number(entry.old_size, 8) || !in.Number(entry.offset, 8)))
      return std::nullopt;
    if (entry.kind != TJournalEntry::Absent && !in.Bytes(entry.old_bytes)) return std::nullopt;
    journal.entries.push_back(std::move(entry));
  }
  if (!in.AtEnd()) return std::nullopt;
  return journal;
}

void WriteJournal(TLogBookFiles& files, const fs::path& log, const std::vector<TJournalEntry>& entries) {
  const fs::path temporary = JournalTemporaryName(log);
  files.WriteNew(temporary, EncodeJournal(log, entries));
  files.Replace(temporary, JournalFileName(log));
  files.FlushFolder(log.parent_path());
}

void MarkJournalMade(TLogBookFiles& files, const fs::path& log) {
  files.Patch(JournalFileName(log), kStateOffset, std::string(1, kMade));
}

namespace {

// The staged names, the journal's temporary and then the journal go, once
// every file is as the journal leaves it. A removal that does not reach the
// disk brings back a journal that finds nothing more to do.
void RemoveJournal(TLogBookFiles& files, const fs::path& log, const std::vector<TJournalEntry>& entries,
                   const std::function<void()>& step = {}) {
  for (const TJournalEntry& entry : entries) {
    if (step) step();
    if (!entry.staged.empty() && files.Exists(entry.staged)) files.Remove(entry.staged);
  }
  const fs::path temporary = JournalTemporaryName(log), journal = JournalFileName(log);
  if (files.Exists(temporary)) files.Remove(temporary);
  // Every file is as it is to be on the disk before the journal goes.
  files.FlushFolder(log.parent_path());
  if (files.Exists(journal)) files.Remove(journal);
  try {
    files.FlushFolder(log.parent_path());
  } catch (const FileException&) {
    // The files are as they are to be; a journal come back after a power
    // loss finds nothing more to do.
  }
}

}  // namespace

void FinishJournal(TLogBookFiles& files, const fs::path& log, const std::vector<TJournalEntry>& entries) {
  for (const TJournalEntry& entry : entries)
    if (entry.kind == TJournalEntry::Removed && files.Exists(entry.file)) files.Remove(entry.file);
  RemoveJournal(files, log, entries);
}

void UndoJournal(TLogBookFiles& files, const fs::path& log, const std::vector<TJournalEntry>& entries,
                 const TWorkProgress& progress) {
  // Two steps an entry: its file put back, its staged name removed. The
  // undo is never stopped: a log book half undone would be no log book.
  const TWorkProgress undo = progress ? TWorkProgress([&](int32_t percent) {
    progress(UndoProgress(percent));
    return true;
  })
                                      : TWorkProgress();
  TProgressSteps steps(undo, 2 * static_cast<uint64_t>(entries.size()), kMostStepsUntold);
  uint64_t done = 0;
  steps.At(done);
  const auto step = [&] { steps.At(++done); };
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    step();
    try {
      UndoEntry(files, *entry);
    } catch (const FileException& e) {
      // Named by the file of the log book, not by the staged name.
      throw FileException(e.what(), entry->file, e.action(), e.error());
    }
  }
  RemoveJournal(files, log, entries, step);
  steps.At(2 * static_cast<uint64_t>(entries.size()));
}

namespace {

std::string LogBookText(int text, std::initializer_list<TFormatArg> args) {
  return Utf16ToCp1252(LanguageFormat(text, args));
}

// The journal under way of a log whose record file is gone: the user removed
// the log book (an edit never removes a record file that was there). Set
// aside under the first free "<log>-journal.<n>.kept", never undone into a
// folder that no longer holds the log.
[[noreturn]] void SetAside(TLogBookFiles& files, const fs::path& log) {
  const fs::path journal = JournalFileName(log);
  fs::path kept;
  for (int n = 1;; ++n) {
    kept = Beside(log, u"-journal." + Utf8ToUtf16(std::to_string(n)) + u".kept");
    if (!files.Exists(kept)) break;
  }
  files.Replace(journal, kept);
  files.FlushFolder(log.parent_path());
  throw LogBookJournalSetAsideException(
      LogBookText(kJournalSetAsideText, {log.u16string(), journal.u16string(), kept.u16string()}), kept);
}

bool RecordFileWasThere(const fs::path& log, const std::vector<TJournalEntry>& entries) {
  for (const TJournalEntry& entry : entries)
    if (entry.file == log) return entry.kind != TJournalEntry::Absent;
  return true;
}

// Why the undo could not be made, and what frees it.
std::string RecoveryBlockedMessage(TLogBookFiles& files, const fs::path& log, const FileException& e) {
  int text = kRecoveryBlockedText;
  switch (FaultOf(e)) {
    case TFileFault::Full: text = kRecoveryFullText; break;
    case TFileFault::WriteProtected: text = kRecoveryProtectedText; break;
    case TFileFault::Other:
    case TFileFault::FileMissing:
    case TFileFault::FolderMissing:
    case TFileFault::Held:
    case TFileFault::IsFolder:
      if (files.Exists(e.path()) && files.IsReadOnly(e.path())) text = kRecoveryProtectedText;
      break;
  }
  return LogBookText(text, {log.u16string(), e.path().u16string()});
}

}  // namespace

void RecoverLogBook(TLogBookFiles& files, const fs::path& log) {
  const fs::path journal = JournalFileName(log);
  if (!files.Exists(journal)) {
    // A journal cut off while it was written: no file was changed yet.
    const fs::path temporary = JournalTemporaryName(log);
    try {
      if (files.Exists(temporary)) files.Remove(temporary);
    } catch (const FileException&) {
      // The next edit writes over it.
    }
    return;
  }
  // A pipe would stop the open for good, waiting for a writer; a device may
  // never end: refused before a byte is read.
  if (FileKindOf(journal) != TFileKind::Ordinary)
    throw FileException(LogBookText(kJournalNoFileText, {log.u16string(), journal.u16string()}), journal);
  std::optional<TJournal> read;
  try {
    read = DecodeJournal(log, files.Read(journal, kMaxJournalBytes));
  } catch (const FileException& e) {
    throw FileException(LogBookText(kJournalHeldText, {log.u16string(), journal.u16string()}), journal,
                        FileAction::Other, e.error());
  }
  if (!read)
    throw FileException(LogBookText(kJournalDamagedText, {log.u16string(), journal.u16string()}), journal);
  try {
    if (read->made) {
      FinishJournal(files, log, read->entries);
      return;
    }
    if (!files.Exists(log) && RecordFileWasThere(log, read->entries)) SetAside(files, log);
    UndoJournal(files, log, read->entries);
  } catch (const LogBookJournalSetAsideException&) {
    throw;
  } catch (const FileException& e) {
    throw FileException(RecoveryBlockedMessage(files, log, e), e.path(), FileAction::Other, e.error());
  }
}

}  // namespace zelkor
