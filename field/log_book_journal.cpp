#include "field/log_book_journal.h"

#include <algorithm>

#include "framework/file_error.h"
#include "framework/language_message.h"
#include "framework/text_encoding.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMagic = "ZELKOR LOG BOOK JOURNAL 1\r\n";

// "The edit stopped at the file %s ... undone when the log book %s is next opened."
constexpr int kUndoPendingText = 2066;
// "The log book %s is not opened: the journal %s ... cannot be read or is damaged..."
constexpr int kJournalDamagedText = 2068;
// "The log book %s is not opened: an interrupted edit cannot be undone now ... the file %s ..."
constexpr int kRecoveryBlockedText = 2069;

uint64_t Fnv1a(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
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
  PutNumber(out, Fnv1a(out), 8);
  return out;
}

std::optional<std::vector<TJournalEntry>> DecodeJournal(const fs::path& log, std::string_view bytes) {
  if (bytes.size() < kMagic.size() + 12 || !bytes.starts_with(kMagic)) return std::nullopt;
  const std::string_view body = bytes.substr(0, bytes.size() - 8);
  uint64_t check = 0;
  TReader tail(bytes.substr(body.size()));
  if (!tail.Number(check, 8) || check != Fnv1a(body)) return std::nullopt;
  TReader in(body.substr(kMagic.size()));
  uint64_t count = 0;
  if (!in.Number(count, 4)) return std::nullopt;
  std::vector<TJournalEntry> entries;
  for (uint64_t i = 0; i < count; ++i) {
    TJournalEntry entry;
    uint64_t kind = 0;
    std::u16string file, staged;
    if (!in.Number(kind, 1) || kind > TJournalEntry::Patch || !in.Name(file) || !in.Name(staged)) return std::nullopt;
    entry.kind = static_cast<TJournalEntry::Kind>(kind);
    // A staged name is always a new name: never the log's own or the journal's.
    if ((entry.kind == TJournalEntry::Patch) != staged.empty() || (!staged.empty() && !staged.ends_with(u".new")))
      return std::nullopt;
    entry.file = Beside(log, file);
    if (!staged.empty()) entry.staged = Beside(log, staged);
    if (entry.kind == TJournalEntry::Patch && (!in.Number(entry.old_size, 8) || !in.Number(entry.offset, 8)))
      return std::nullopt;
    if (entry.kind != TJournalEntry::Absent && !in.Bytes(entry.old_bytes)) return std::nullopt;
    entries.push_back(std::move(entry));
  }
  if (!in.AtEnd()) return std::nullopt;
  return entries;
}

void WriteJournal(TLogBookFiles& files, const fs::path& log, const std::vector<TJournalEntry>& entries) {
  const fs::path temporary = JournalTemporaryName(log);
  files.WriteNew(temporary, EncodeJournal(log, entries));
  files.Replace(temporary, JournalFileName(log));
  files.FlushFolder(log.parent_path());
}

void UndoJournal(TLogBookFiles& files, const fs::path& log, const std::vector<TJournalEntry>& entries) {
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    try {
      UndoEntry(files, *entry);
    } catch (const FileException& e) {
      // Named by the file of the log book, not by the staged name.
      throw FileException(e.what(), entry->file, e.action());
    }
  }
  for (const TJournalEntry& entry : entries)
    if (!entry.staged.empty() && files.Exists(entry.staged)) files.Remove(entry.staged);
  const fs::path temporary = JournalTemporaryName(log), journal = JournalFileName(log);
  if (files.Exists(temporary)) files.Remove(temporary);
  // Every file is back on the disk before the journal that puts it back goes.
  files.FlushFolder(log.parent_path());
  if (files.Exists(journal)) files.Remove(journal);
  try {
    files.FlushFolder(log.parent_path());
  } catch (const FileException&) {
    // The files are as they were; a journal come back after a power loss
    // finds nothing more to undo.
  }
}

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
  const auto damaged = [&] {
    return FileException(Utf16ToCp1252(LanguageFormat(kJournalDamagedText, {log.u16string(), journal.u16string()})),
                         journal);
  };
  std::optional<std::vector<TJournalEntry>> entries;
  try {
    entries = DecodeJournal(log, files.Read(journal, kMaxJournalBytes));
  } catch (const FileException&) {
    throw damaged();
  }
  if (!entries) throw damaged();
  try {
    UndoJournal(files, log, *entries);
  } catch (const FileException& e) {
    throw FileException(Utf16ToCp1252(LanguageFormat(kRecoveryBlockedText, {log.u16string(), e.path().u16string()})),
                        e.path());
  }
}

}  // namespace zelkor
