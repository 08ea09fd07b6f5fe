#include "field/log_book/visit_log_file.h"

#include <optional>
#include <vector>

#include "field/log_book/log_book_files.h"
#include "field/log_book/visit_log_full_codes.h"
#include "framework/file_error.h"
#include "framework/language_message.h"
#include "framework/text_encoding.h"

namespace zelkor {
namespace {

// "%s was changed by another program while this change was being prepared..."
constexpr int kChangedMeanwhileText = 2321;

}  // namespace

void TLogBookEdit::Append(const TPDALogRecord& record, std::u16string_view full_code,
                          std::optional<std::u16string> text) {
  records.push_back(record);
  full_codes.emplace_back(full_code);
  origin.push_back(-1);
  texts.push_back(std::move(text));
}

TLogBookEdit TPDALogFile::BeginEdit() {
  const TCommand command(*this);
  TLogBookEdit edit;
  Codes();
  ReadUnreadFullCodes();
  edit.records = AllRecords();
  edit.full_codes = full_codes_;
  edit.full_codes.resize(edit.records.size());
  for (size_t i = 0; i < edit.records.size(); ++i) edit.origin.push_back(static_cast<int32_t>(i));
  edit.texts.resize(edit.records.size());
  edit.reading = reading_;
  return edit;
}

bool TPDALogFile::CommitChanges(TFileChangeSet& changes, const TWorkProgress& progress) {
  // Written or not, the record file's size is asked again.
  size_in_command_.reset();
  try {
    const bool made = changes.Commit(progress);
    size_in_command_.reset();
    return made;
  } catch (const LogBookUndoPendingException&) {
    // Half an edit stands on the disk until the next open undoes it.
    CloseFile();
    throw;
  }
}

int32_t TPDALogFile::AppendRecord(std::u16string_view code, const TSystemTime& now) {
  const TCommand command(*this);
  if (!stream_.is_open() || Size() % static_cast<int64_t>(kLogRecordSize) != 0) return -1;
  TPDALogRecord record;
  record.RecordNo = Count();
  SetFieldText(record.CacheCode, code);
  record.Rating = kDefaultRating;
  record.VisitTime = now;
  return AddRecord(record, code);
}

int32_t TPDALogFile::AddRecord(const TPDALogRecord& record, std::u16string_view full_code) {
  const TCommand command(*this);
  if (!stream_.is_open()) return -1;
  const int32_t index = Count();
  EditRecord(index, record, std::nullopt, std::u16string(full_code));
  return index;
}

void TPDALogFile::StoreRecord(int32_t index, const TPDALogRecord& record, std::u16string_view full_text,
                              std::optional<std::u16string_view> full_code) {
  const TCommand command(*this);
  if (!stream_.is_open() || index < 0 || index >= Count()) return;
  EditRecord(index, record, std::u16string(full_text),
             full_code ? std::optional<std::u16string>(*full_code) : std::nullopt);
}

namespace {

// The records renumbered after records changed places.
void Renumber(TLogBookEdit& edit) {
  for (size_t i = 0; i < edit.records.size(); ++i) edit.records[i].RecordNo = static_cast<int32_t>(i);
}

template <typename T>
void MoveItem(std::vector<T>& items, int32_t from, int32_t to) {
  T item = std::move(items[static_cast<size_t>(from)]);
  items.erase(items.begin() + from);
  items.insert(items.begin() + to, std::move(item));
}

}  // namespace

bool TPDALogFile::DeleteRecord(int32_t index) {
  const TCommand command(*this);
  if (!stream_.is_open() || index < 0 || index >= Count()) return false;
  TLogBookEdit edit = BeginEdit();
  edit.records.erase(edit.records.begin() + index);
  edit.full_codes.erase(edit.full_codes.begin() + index);
  edit.origin.erase(edit.origin.begin() + index);
  edit.texts.erase(edit.texts.begin() + index);
  Renumber(edit);
  Commit(std::move(edit));
  return true;
}

bool TPDALogFile::InsertRecord(int32_t index, const TPDALogRecord& record) {
  const TCommand command(*this);
  if (!stream_.is_open() || index < 0 || index > Count()) return false;
  TLogBookEdit edit = BeginEdit();
  edit.records.insert(edit.records.begin() + index, record);
  edit.full_codes.insert(edit.full_codes.begin() + index, u"");
  edit.origin.insert(edit.origin.begin() + index, -1);
  edit.texts.insert(edit.texts.begin() + index, std::nullopt);
  Renumber(edit);
  Commit(std::move(edit));
  return true;
}

bool TPDALogFile::MoveRecord(int32_t from, int32_t to) {
  const TCommand command(*this);
  const int32_t count = Count();
  if (!stream_.is_open() || from < 0 || from >= count || to < 0 || to >= count) return false;
  TLogBookEdit edit = BeginEdit();
  MoveItem(edit.records, from, to);
  MoveItem(edit.full_codes, from, to);
  MoveItem(edit.origin, from, to);
  MoveItem(edit.texts, from, to);
  Renumber(edit);
  Commit(std::move(edit));
  return true;
}

void TPDALogFile::Commit(TLogBookEdit edit) {
  const TCommand command(*this);
  if (!stream_.is_open()) throw FileException(FileNotWrittenMessage(file_name_), file_name_);
  // The edit's records, places and texts were planned on the files as they
  // were: written over what another program changed since, they would undo
  // its change or put a record's visit into another's place.
  if (edit.reading != reading_) {
    throw FileException(Utf16ToCp1252(LanguageFormat(kChangedMeanwhileText, {file_name_.u16string()})), file_name_);
  }
  const std::vector<TPDALogRecord> current = AllRecords();
  // Records added would be written over a partial record at the end, and
  // fewer records would replace the file without it.
  if (edit.records.size() != current.size()) RefuseUnlessWholeRecords();
  Codes();
  const size_t n = edit.records.size();
  edit.full_codes.resize(n);
  edit.origin.resize(n, -1);
  edit.texts.resize(n);
  std::vector<std::u16string> after;
  for (size_t i = 0; i < n; ++i) {
    after.push_back(FieldText(edit.records[i].CacheCode));
    // A whole code counts only for the record whose code is its start.
    if (RecordCodeOf(edit.full_codes[i]) != after[i]) edit.full_codes[i].clear();
  }
  TFileChangeSet changes(files_, file_name_);
  PlanSideFiles(edit, after, changes);
  const std::filesystem::path codes_file = FullCodesFileName(file_name_);
  const bool needed = FullCodesNeeded(edit.records, edit.full_codes);
  const bool records_same = edit.records == current;
  bool codes_written = false;
  // A codes file that could not be read or was refused holds what the log
  // book cannot know otherwise: an edit that would have to write it anew
  // (a whole code to keep, records it would no longer agree with) is
  // refused before anything changes, naming it and why it is not used.
  if (full_codes_state_ == TFullCodesRead::Refused && (needed || !FullCodesStillAgree(current, edit.records))) {
    throw FileException(
        Utf16ToCp1252(LanguageFormat(kFullCodesKeptText, {full_codes_refusal_})), codes_file);
  }
  if (needed) {
    std::string bytes = FullCodesBytes(edit.records, edit.full_codes);
    if (full_codes_state_ != TFullCodesRead::Used || bytes != FullCodesBytes(current, full_codes_)) {
      changes.Put(codes_file, std::move(bytes));
      codes_written = true;
    }
  } else if (full_codes_state_ == TFullCodesRead::Used) {
    // Nothing to keep any more; a refused file is left as it was.
    changes.Drop(codes_file);
  }
  if (records_same && changes.Empty()) return;
  // Records changed in their places or added after them are written into
  // the file, from the first that changed to the last (an added cache: its
  // record alone); fewer records replace the file.
  const bool replacing = n < current.size();
  if (!records_same && !replacing) {
    size_t first = 0, end = n;
    while (first < current.size() && edit.records[first] == current[first]) ++first;
    while (end == current.size() && end > first && edit.records[end - 1] == current[end - 1]) --end;
    changes.Patch(file_name_, static_cast<uint64_t>(first) * kLogRecordSize,
                  RecordsBytes(edit.records.begin() + static_cast<std::ptrdiff_t>(first),
                               edit.records.begin() + static_cast<std::ptrdiff_t>(end)));
  } else if (replacing) {
    changes.Put(file_name_, RecordsBytes(edit.records.begin(), edit.records.end()));
  }
  // A record file replaced is closed meanwhile (Windows renames no open
  // file) and opened again after, on the old or the new content.
  if (replacing) stream_.close();
  const auto reopen = [&] {
    if (!replacing) return;
    stream_.clear();
    stream_.open(file_name_, std::ios::in | std::ios::out | std::ios::binary);
  };
  size_in_command_.reset();
  try {
    changes.Commit();
  } catch (const LogBookUndoPendingException&) {
    CloseFile();
    throw;
  } catch (const FileException&) {
    size_in_command_.reset();
    reopen();
    throw;
  }
  reopen();
  TakeStamps();
  codes_ = std::move(after);
  full_codes_ = std::move(edit.full_codes);
  codes_read_ = true;
  if (needed) {
    full_codes_state_ = TFullCodesRead::Used;
    full_codes_refusal_.clear();
    if (codes_written) full_codes_current_ = true;
  } else if (full_codes_state_ == TFullCodesRead::Used) {
    full_codes_state_ = TFullCodesRead::Absent;
  }
  BuildCodeIndexes();
  if (!stream_) throw FileException("Cannot open \"" + PathToText(file_name_) + "\"", file_name_, FileAction::Open);
}

}  // namespace zelkor
