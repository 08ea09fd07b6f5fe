#include "field/visit_log_file.h"
#include "field/log_book_journal.h"
#include "field/visit_log_full_codes.h"
#include "framework/language_message.h"

#include "framework/unicode_text.h"

#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "framework/file_error.h"
#include "framework/file_kind.h"
#include "framework/file_name_check.h"
#include "framework/language_message.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"
#include "framework/text_utils.h"

namespace zelkor {
namespace {

// "%s holds %d bytes, more than the whole codes of %d records take (%d bytes)..."
constexpr int kFullCodesTooLargeText = 2035;
// "%s does not agree with the log book's records (line %d)..."
constexpr int kFullCodesDisagreeText = 2036;
// "%s cannot be read..."
constexpr int kFullCodesUnreadText = 2037;
// "%s [why the file is not used] This change would replace that file and was not made..."
constexpr int kFullCodesKeptText = 2113;
// "%s holds one whole code a line, the earlier form, which cannot be read safely here..."
constexpr int kFullCodesEarlierFormText = 2114;
// "%s is no ordinary file (a pipe, a device or a folder) and is not read."
constexpr int kNoOrdinaryFileText = 2115;

}  // namespace

// The content of a long log text's side file: every character of the log text
// (a text file as the tools save them: Windows-1252 when it fits, else UTF-8
// after a byte-order mark), each line followed by CR LF, the last one too, so
// that a text ending in a line break gets an empty last line and loading
// gives it back.
namespace {

std::string LongTextContent(std::u16string_view text) { return UnicodeTextFileBytes(std::u16string(text) + u"\r\n"); }

std::u16string ReadLongTextContent(const std::filesystem::path& side_file) {
  std::u16string lines = LoadUnicodeTextFile(side_file);
  if (lines.ends_with(u"\r\n")) lines.resize(lines.size() - 2);
  return lines;
}

}  // namespace

const std::array<TLogTypeName, 8> LogTypeNames = {{
    {u"Didn't find it", 2},
    {u"Found it", 1},
    {u"Write Note", 3},
    {u"Needs Maintenance", 5},
    {u"Needs Archived", 7},
    {u"Will Attend", 8},
    {u"Attended", 4},
    {u"Webcam Photo Taken", 9},
}};

int32_t LogTypeFromName(std::u16string_view name) {
  for (const auto& entry : LogTypeNames)
    if (entry.Name == name) return entry.Type;
  return 0;
}

std::u16string_view LogTypeName(int32_t type) {
  for (const auto& entry : LogTypeNames)
    if (entry.Type == type) return entry.Name;
  return {};
}

std::u16string PlainFileNamePart(std::u16string_view code) {
  std::u16string out;
  for (char16_t c : code) {
    if (c < 32 || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos) continue;
    out += c;
  }
  return out;
}

std::u16string SideFileCodePart(std::u16string_view code) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string out;
  for (char16_t c : code) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) {
      out += c;
    } else if (c >= u'a' && c <= u'z') {
      out += u'-';
      out += static_cast<char16_t>(c - u'a' + u'A');
    } else {
      out += u'_';
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
    }
  }
  return out;
}

std::u16string CacheCodeFromOutside(std::u16string_view code) {
  std::u16string out;
  for (char16_t c : code) {
    const bool control = c < 32 || (c >= 0x7F && c <= 0x9F);
    if (!control && c != u',') out += c;
  }
  return out;
}

std::filesystem::path CacheDescriptionPage(const std::filesystem::path& log, std::u16string_view code) {
  // A code that had to lose characters would name another cache's page.
  if (PlainFileNamePart(code) != code) return {};
  const std::u16string name = log.stem().u16string() + u"_" + std::u16string(code) + u"_D.htm";
  if (!NamesOrdinaryFile(name)) return {};
  return log.parent_path() / name;
}

bool TPDALogFile::Open(const std::filesystem::path& file) {
  // An edit cut off by a kill or a power loss is undone before anything is read.
  RecoverLogBook(files_, file);
  // A folder is no log; a pipe or a device of the name would never end its
  // open or its reads: refused, naming it.
  const TFileKind kind = FileKindOf(file);
  if (kind == TFileKind::Missing || kind == TFileKind::Folder) return false;
  RefuseUnlessOrdinaryFile(file);
  // Opened first, swapped in after: a file that cannot be opened leaves the
  // current log as it was.
  std::fstream opened(file, std::ios::in | std::ios::out | std::ios::binary);
  if (!opened) throw FileException("Cannot open \"" + PathToText(file) + "\"", file, FileAction::Open);
  // Only a file of whole records is a log: anything else (another file given
  // the extension, a log cut off in a copy) would have its end overwritten
  // by the next record appended. Every record is read once, so that a file
  // whose records cannot be read is refused now and not while it is in use.
  opened.seekg(0, std::ios::end);
  const auto size = static_cast<int64_t>(opened.tellg());
  if (size < 0) throw FileException("Cannot read \"" + PathToText(file) + "\"", file, FileAction::Read);
  if (size % static_cast<int64_t>(kLogRecordSize) != 0) throw LogFormatException(file);
  opened.seekg(0);
  std::vector<char> buffer(64 * kLogRecordSize);
  int64_t read = 0;
  while (read < size && opened.read(buffer.data(), static_cast<std::streamsize>(buffer.size())).gcount() > 0) {
    read += opened.gcount();
  }
  if (read != size || opened.bad()) {
    throw FileException("Cannot read \"" + PathToText(file) + "\"", file, FileAction::Read);
  }
  opened.clear();
  stream_ = std::move(opened);
  file_name_ = file;
  ForgetCodes();
  return true;
}

void DropLogBookFiles(TLogBookFiles& files, const std::filesystem::path& log, TFileChangeSet& changes) {
  TPDALogFile old_log(files);
  try {
    if (old_log.Open(log)) {
      for (const auto& side_file : old_log.SideFiles())
        if (!side_file.empty() && files.Exists(side_file)) changes.Drop(side_file);
    }
  } catch (const FileException&) {
    // No log of ours: it has no side files.
  }
  const std::filesystem::path codes = FullCodesFileName(log);
  if (files.Exists(codes)) changes.Drop(codes);
}

void TPDALogFile::CreateFile(const std::filesystem::path& file) {
  // The records of a log this one replaces are gone, and so are their long
  // texts and whole codes, which would else show on new records of their
  // codes: all of it goes at once, or nothing does.
  TFileChangeSet changes(files_, file);
  DropLogBookFiles(files_, file, changes);
  changes.Put(file, {});
  // Windows replaces no file that is open.
  const bool own = stream_.is_open() && file == file_name_;
  if (own) stream_.close();
  try {
    changes.Commit();
  } catch (const LogBookUndoPendingException&) {
    if (own) CloseFile();
    throw;
  } catch (const FileException&) {
    if (own) stream_.open(file_name_, std::ios::in | std::ios::out | std::ios::binary);
    throw;
  }
  std::fstream created(file, std::ios::in | std::ios::out | std::ios::binary);
  if (!created) throw FileException("Cannot create \"" + PathToText(file) + "\"", file, FileAction::Create);
  stream_ = std::move(created);
  file_name_ = file;
  ForgetCodes();
}

void TPDALogFile::CloseFile() {
  if (stream_.is_open()) stream_.close();
  stream_.clear();
  ForgetCodes();
}

int64_t TPDALogFile::Size() {
  if (!stream_.is_open()) return -1;
  stream_.clear();
  stream_.seekg(0, std::ios::end);
  return static_cast<int64_t>(stream_.tellg());
}

int32_t TPDALogFile::Count() {
  const int64_t size = Size();
  if (size < 0) return 0;
  const int64_t count = size / static_cast<int64_t>(kLogRecordSize);
  return count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
}

bool TPDALogFile::ReadRecord(int32_t index, TPDALogRecord& record) {
  if (!stream_.is_open() || index < 0 || index >= Count()) return false;
  TLogRecordBytes bytes;
  stream_.clear();
  stream_.seekg(static_cast<std::streamoff>(int64_t{index} * kLogRecordSize));
  stream_.read(reinterpret_cast<char*>(bytes.data()), kLogRecordSize);
  if (stream_.gcount() != static_cast<std::streamsize>(kLogRecordSize)) return false;
  record = DecodeLogRecord(bytes.data());
  return true;
}

std::vector<TPDALogRecord> TPDALogFile::AllRecords() {
  std::vector<TPDALogRecord> records(static_cast<size_t>(Count()));
  for (size_t i = 0; i < records.size(); ++i) ReadRecord(static_cast<int32_t>(i), records[i]);
  return records;
}

void TLogBookEdit::Append(const TPDALogRecord& record, std::u16string_view full_code,
                          std::optional<std::u16string> text) {
  records.push_back(record);
  full_codes.emplace_back(full_code);
  origin.push_back(-1);
  texts.push_back(std::move(text));
}

TLogBookEdit TPDALogFile::BeginEdit() {
  TLogBookEdit edit;
  Codes();
  ReadUnreadFullCodes();
  edit.records = AllRecords();
  edit.full_codes = full_codes_;
  edit.full_codes.resize(edit.records.size());
  for (size_t i = 0; i < edit.records.size(); ++i) edit.origin.push_back(static_cast<int32_t>(i));
  edit.texts.resize(edit.records.size());
  return edit;
}

void TPDALogFile::CommitChanges(TFileChangeSet& changes) {
  try {
    changes.Commit();
  } catch (const LogBookUndoPendingException&) {
    // Half an edit stands on the disk until the next open undoes it.
    CloseFile();
    throw;
  }
}

namespace {

std::string RecordsBytes(std::vector<TPDALogRecord>::const_iterator from, std::vector<TPDALogRecord>::const_iterator to) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(to - from) * kLogRecordSize);
  for (; from != to; ++from) {
    const TLogRecordBytes b = EncodeLogRecord(*from);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return bytes;
}

}  // namespace

void TPDALogFile::WriteInPlace(int32_t index, const TPDALogRecord& record) {
  // Journaled like every edit: a kill in the middle of the record's bytes
  // leaves no torn record, an append no part of one.
  const std::vector<TPDALogRecord> one = {record};
  TFileChangeSet changes(files_, file_name_);
  changes.Patch(file_name_, static_cast<uint64_t>(index) * kLogRecordSize, RecordsBytes(one.begin(), one.end()));
  CommitChanges(changes);
}

bool TPDALogFile::NeedsCommit(int32_t index, const TPDALogRecord& record) {
  // A codes file beside the log, used or not, is kept agreeing with the
  // records, or the edit is refused: Commit decides.
  const auto at = static_cast<size_t>(index);
  if (at == codes_.size()) return full_codes_state_ != TFullCodesRead::Absent;
  if (codes_[at] != FieldText(record.CacheCode)) return true;
  if (full_codes_state_ == TFullCodesRead::Absent) return false;
  TPDALogRecord current;
  return !ReadRecord(index, current) || EncodeLogRecord(current) != EncodeLogRecord(record);
}

bool TPDALogFile::WriteRecord(int32_t index, const TPDALogRecord& record) {
  if (!stream_.is_open() || index < 0 || index > Count()) return false;
  if (index == Count() && Size() % static_cast<int64_t>(kLogRecordSize) != 0) return false;
  Codes();
  ReadUnreadFullCodes();
  const auto at = static_cast<size_t>(index);
  if (NeedsCommit(index, record)) {
    TLogBookEdit edit = BeginEdit();
    if (at == edit.records.size()) {
      edit.Append(record, u"");
    } else {
      // A new code is whole only where the record can hold it whole.
      if (codes_[at] != FieldText(record.CacheCode)) edit.full_codes[at].clear();
      edit.records[at] = record;
    }
    Commit(std::move(edit));
    return true;
  }
  WriteInPlace(index, record);
  if (at == codes_.size()) {
    codes_.push_back(FieldText(record.CacheCode));
    full_codes_.push_back(u"");
    if (first_of_code_built_) first_of_code_.emplace(codes_.back(), index);
  }
  return true;
}

int32_t TPDALogFile::AppendRecord(std::u16string_view code, const TSystemTime& now) {
  if (!stream_.is_open() || Size() % static_cast<int64_t>(kLogRecordSize) != 0) return -1;
  TPDALogRecord record;
  const int32_t index = Count();
  record.RecordNo = index;
  SetFieldText(record.CacheCode, code);
  record.Rating = kDefaultRating;
  record.VisitTime = now;
  TLogBookEdit edit = BeginEdit();
  edit.Append(record, code);
  Commit(std::move(edit));
  return index;
}

void TPDALogFile::StoreRecord(int32_t index, const TPDALogRecord& record, std::u16string_view full_text,
                              std::optional<std::u16string_view> full_code) {
  if (!stream_.is_open() || index < 0 || index >= Count()) return;
  TLogBookEdit edit = BeginEdit();
  const auto at = static_cast<size_t>(index);
  if (full_code) {
    edit.full_codes[at] = std::u16string(*full_code);
  } else if (FieldText(edit.records[at].CacheCode) != FieldText(record.CacheCode)) {
    edit.full_codes[at].clear();
  }
  edit.records[at] = record;
  edit.texts[at] = std::u16string(full_text);
  Commit(std::move(edit));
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
  if (!stream_.is_open()) throw FileException(FileNotWrittenMessage(file_name_), file_name_);
  const std::vector<TPDALogRecord> current = AllRecords();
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
    if (full_codes_state_ != TFullCodesRead::Used || bytes != FullCodesBytes(current, full_codes_))
      changes.Put(codes_file, std::move(bytes));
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
  try {
    changes.Commit();
  } catch (const LogBookUndoPendingException&) {
    CloseFile();
    throw;
  } catch (const FileException&) {
    reopen();
    throw;
  }
  reopen();
  codes_ = std::move(after);
  full_codes_ = std::move(edit.full_codes);
  codes_read_ = true;
  first_of_code_built_ = false;
  if (needed) {
    full_codes_state_ = TFullCodesRead::Used;
    full_codes_refusal_.clear();
  } else if (full_codes_state_ == TFullCodesRead::Used) {
    full_codes_state_ = TFullCodesRead::Absent;
  }
  if (!stream_) throw FileException("Cannot open \"" + PathToText(file_name_) + "\"", file_name_, FileAction::Open);
}

std::optional<std::u16string> TPDALogFile::FullCode(int32_t index) {
  const auto& codes = Codes();
  if (index < 0 || static_cast<size_t>(index) >= codes.size()) return std::nullopt;
  const auto at = static_cast<size_t>(index);
  if (!full_codes_[at].empty()) return full_codes_[at];
  // A code shorter than a record holds was never cut.
  if (!RecordCodeMayBeCut(codes[at])) return codes[at];
  return std::nullopt;
}

namespace {

// start+1 .. n-1, 0 .. start; a start outside the records visits 0 .. n-1.
template <typename Match>
int32_t CircularSearch(int32_t n, int32_t start, Match match) {
  if (n == 0) return -1;
  if (start < 0 || start >= n) start = n - 1;
  int32_t i = start;
  do {
    if (++i >= n) i = 0;
    if (match(i)) return i;
  } while (i != start);
  return -1;
}

}  // namespace

int32_t TPDALogFile::FindCode(std::u16string_view code, int32_t start_index) {
  if (code.empty()) return -1;
  const auto& codes = Codes();
  return CircularSearch(static_cast<int32_t>(codes.size()), start_index, [&](int32_t i) {
    const std::optional<std::u16string> full = FullCode(i);
    return full ? *full == code : codes[static_cast<size_t>(i)] == code;
  });
}

int32_t TPDALogFile::FindCutCode(std::u16string_view code) {
  const std::u16string start = RecordCodeOf(code);
  if (start == code) return -1;
  const auto& codes = Codes();
  for (size_t i = 0; i < codes.size(); ++i)
    if (codes[i] == start && !FullCode(static_cast<int32_t>(i))) return static_cast<int32_t>(i);
  return -1;
}

int32_t TPDALogFile::FindName(std::string_view upper_text, int32_t start_index) {
  if (upper_text.empty()) return -1;
  TPDALogRecord record;
  return CircularSearch(Count(), start_index, [&](int32_t i) {
    return ReadRecord(i, record) &&
           UpperCaseGerman(Utf16ToCp1252(FieldText(record.CacheName))).find(upper_text) != std::string::npos;
  });
}

const std::vector<std::u16string>& TPDALogFile::Codes() {
  const int32_t count = Count();
  if (!codes_read_ || codes_.size() != static_cast<size_t>(count)) {
    // Read anew (also when another program changed the file's length).
    const std::vector<TPDALogRecord> records = AllRecords();
    codes_.clear();
    for (const TPDALogRecord& record : records) codes_.push_back(FieldText(record.CacheCode));
    ReadFullCodes(records);
    codes_read_ = true;
    first_of_code_built_ = false;
  }
  return codes_;
}

void TPDALogFile::ReadUnreadFullCodes() {
  if (full_codes_unread_) ReadFullCodes(AllRecords());
}

void TPDALogFile::ReadFullCodes(const std::vector<TPDALogRecord>& records) {
  full_codes_.assign(records.size(), u"");
  full_codes_state_ = TFullCodesRead::Absent;
  full_codes_refusal_.clear();
  full_codes_unread_ = false;
  if (file_name_.empty()) return;
  const std::filesystem::path file = FullCodesFileName(file_name_);
  const TFileKind kind = FileKindOf(file);
  if (kind == TFileKind::Missing && !files_.Exists(file)) return;
  full_codes_state_ = TFullCodesRead::Refused;
  // A pipe would stop the log's open for good, waiting for a writer.
  if (kind == TFileKind::Folder || kind == TFileKind::Other) {
    full_codes_refusal_ = LanguageFormat(kNoOrdinaryFileText, {file.u16string()});
    return;
  }
  // No more than the records' whole codes can take is read: a file larger
  // than that belongs to no version of this log.
  const std::uintmax_t cap = MaxFullCodesBytes(records.size());
  std::error_code unknown;
  const std::uintmax_t size = std::filesystem::file_size(file, unknown);
  const auto too_large = [&](std::uintmax_t bytes) {
    full_codes_refusal_ = LanguageFormat(kFullCodesTooLargeText,
                                         {file.u16string(), static_cast<int64_t>(bytes),
                                          static_cast<int64_t>(records.size()), static_cast<int64_t>(cap)});
  };
  if (!unknown && size > cap) {
    too_large(size);
    return;
  }
  std::string bytes;
  try {
    bytes = files_.Read(file, cap);
  } catch (const FileException&) {
    // Held by another program, a read error: read again before an edit.
    full_codes_refusal_ = LanguageFormat(kFullCodesUnreadText, {file.u16string()});
    full_codes_unread_ = true;
    return;
  }
  const TFullCodesRead read = ParseFullCodes(bytes, records);
  if (read.earlier_form_ambiguous) {
    full_codes_refusal_ = LanguageFormat(
        kFullCodesEarlierFormText, {file.u16string(), static_cast<int64_t>(read.first_record) + 1,
                                    static_cast<int64_t>(read.second_record) + 1, read.shared_code});
    return;
  }
  if (read.state != TFullCodesRead::Used) {
    full_codes_refusal_ = LanguageFormat(kFullCodesDisagreeText, {file.u16string(), static_cast<int64_t>(read.line)});
    return;
  }
  full_codes_ = read.codes;
  full_codes_state_ = TFullCodesRead::Used;
}

int32_t TPDALogFile::FirstRecordOf(std::u16string_view code) {
  const auto& codes = Codes();
  if (!first_of_code_built_) {
    first_of_code_.clear();
    for (size_t i = 0; i < codes.size(); ++i) first_of_code_.emplace(codes[i], static_cast<int32_t>(i));
    first_of_code_built_ = true;
  }
  const auto found = first_of_code_.find(std::u16string(code));
  return found == first_of_code_.end() ? -1 : found->second;
}

void TPDALogFile::ForgetCodes() {
  codes_.clear();
  full_codes_.clear();
  full_codes_state_ = TFullCodesRead::Absent;
  full_codes_refusal_.clear();
  full_codes_unread_ = false;
  codes_read_ = false;
  first_of_code_.clear();
  first_of_code_built_ = false;
}

std::filesystem::path TPDALogFile::SideFileName(std::u16string_view code, int32_t numbered_index) {
  if (file_name_.empty()) return {};
  std::u16string name = file_name_.filename().u16string() + u"." + SideFileCodePart(code);
  if (numbered_index >= 0) name += u"." + Cp1252ToUtf16(FormatInteger(int64_t{numbered_index} + 1));
  name += u".txt";
  if (!NamesOrdinaryFile(name)) return {};
  return file_name_.parent_path() / name;
}

std::filesystem::path TPDALogFile::LongTextFileName(std::u16string_view code, int32_t index) {
  const int32_t first = index >= 0 ? FirstRecordOf(code) : -1;
  return SideFileName(code, first >= 0 && first < index ? index : -1);
}

std::vector<std::filesystem::path> TPDALogFile::SideFilesOf(const std::vector<std::u16string>& codes) {
  std::vector<std::filesystem::path> names;
  std::unordered_map<std::u16string, bool> seen;
  for (size_t i = 0; i < codes.size(); ++i) {
    const bool later = !seen.emplace(codes[i], true).second;
    names.push_back(SideFileName(codes[i], later ? static_cast<int32_t>(i) : -1));
  }
  return names;
}

std::vector<std::filesystem::path> TPDALogFile::SideFiles() { return SideFilesOf(Codes()); }

namespace {

// The code whose side file SideFileCodePart names so; none when no code's is.
std::optional<std::u16string> CodeOfSideFilePart(std::u16string_view part) {
  std::u16string code;
  for (size_t i = 0; i < part.size(); ++i) {
    const char16_t c = part[i];
    if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) {
      code += c;
    } else if (c == u'-' && i + 1 < part.size() && part[i + 1] >= u'A' && part[i + 1] <= u'Z') {
      code += static_cast<char16_t>(part[++i] - u'A' + u'a');
    } else if (c == u'_' && i + 4 < part.size()) {
      char16_t value = 0;
      for (size_t k = 1; k <= 4; ++k) {
        const char16_t h = part[i + k];
        const int digit = h >= u'0' && h <= u'9' ? h - u'0' : h >= u'A' && h <= u'F' ? h - u'A' + 10 : -1;
        if (digit < 0) return std::nullopt;
        value = static_cast<char16_t>(value * 16 + digit);
      }
      code += value;
      i += 4;
    } else {
      return std::nullopt;
    }
  }
  return code;
}

bool IsRegularFile(const std::filesystem::path& file) {
  return !file.empty() && FileKindOf(file) == TFileKind::Ordinary;
}

}  // namespace

void TPDALogFile::PlanSideFiles(const TLogBookEdit& edit, const std::vector<std::u16string>& after,
                                TFileChangeSet& changes) {
  const std::vector<std::u16string>& before = Codes();
  const std::vector<std::filesystem::path> old_names = SideFilesOf(before);
  const std::vector<std::filesystem::path> new_names = SideFilesOf(after);
  // What becomes of each side file name: kept as it is, given new bytes, or
  // gone. Every record's file goes unless a record keeps it or takes it.
  enum class Fate { Keep, Put, Drop };
  std::map<std::filesystem::path, std::pair<Fate, std::string>> plan;
  std::vector<std::filesystem::path> earlier(before.size());
  std::unordered_map<std::u16string, bool> seen;
  for (size_t i = 0; i < before.size(); ++i) {
    if (!old_names[i].empty()) plan[old_names[i]] = {Fate::Drop, {}};
    if (!seen.emplace(before[i], true).second) continue;
    earlier[i] = OwnEarlierSideFile(before[i], old_names[i]);
    if (!earlier[i].empty()) plan[earlier[i]] = {Fate::Drop, {}};
  }
  const auto no_name = [&] {
    return FileException(
        LanguageMessageAnsi(1480, "The cache code names no file: the long log text cannot be kept"), file_name_);
  };
  for (size_t i = 0; i < after.size(); ++i) {
    const std::filesystem::path& name = new_names[i];
    const int32_t from = edit.origin[i];
    std::optional<std::string> bytes;
    if (edit.texts[i]) {
      if (edit.texts[i]->size() >= kLongTextLength) bytes = LongTextContent(*edit.texts[i]);
    } else if (from >= 0) {
      const auto at = static_cast<size_t>(from);
      if (!old_names[at].empty() && old_names[at] == name && earlier[at].empty()) {
        plan[name] = {Fate::Keep, {}};
        continue;
      }
      const std::filesystem::path source = IsRegularFile(old_names[at]) ? old_names[at] : earlier[at];
      if (IsRegularFile(source)) bytes = files_.Read(source, kMaxTextFileBytes);
    }
    if (bytes && name.empty()) throw no_name();
    if (!name.empty()) plan[name] = bytes ? std::pair(Fate::Put, std::move(*bytes)) : std::pair(Fate::Drop, std::string());
  }
  for (auto& [name, fate] : plan) {
    const bool exists = files_.Exists(name);
    // A pipe or a device of a side file's name is never read nor replaced.
    if (exists && fate.first != Fate::Keep) RefuseUnlessOrdinaryFile(name);
    if (fate.first == Fate::Drop && exists) changes.Drop(name);
    if (fate.first == Fate::Put && (!exists || files_.Read(name, kMaxTextFileBytes) != fate.second))
      changes.Put(name, std::move(fate.second));
  }
}

std::filesystem::path TPDALogFile::OwnEarlierSideFile(std::u16string_view code,
                                                      const std::filesystem::path& current) {
  // The earlier naming took the code as it stands, less what a file name
  // cannot hold: codes that differ only there, or in letter case, or several
  // records of one code, shared that name, and such a file is nobody's. Nor
  // is a file that the current naming gives another code ("GC_003A1" is the
  // current name of "GC:1") or another record's code where letter case
  // does not count.
  const std::u16string part = PlainFileNamePart(code);
  if (part.empty() || current.empty()) return {};
  if (const auto owner = CodeOfSideFilePart(part); owner && *owner != code) return {};
  const std::u16string name = file_name_.filename().u16string() + u"." + part + u".txt";
  if (AsciiUpperCase(name) == AsciiUpperCase(current.filename().u16string()) || !NamesOrdinaryFile(name)) return {};
  const std::filesystem::path earlier = file_name_.parent_path() / name;
  if (!IsRegularFile(earlier)) return {};
  const std::u16string key = AsciiUpperCase(part);
  int same = 0;
  for (const std::u16string& other : Codes()) {
    if (other == code) {
      ++same;
    } else if (AsciiUpperCase(PlainFileNamePart(other)) == key || AsciiUpperCase(SideFileCodePart(other)) == key) {
      return {};
    }
  }
  return same <= 1 ? earlier : std::filesystem::path();
}

void TPDALogFile::SaveLongText(std::u16string_view code, std::u16string_view text, int32_t index) {
  if (file_name_.empty()) return;
  // The text of a record goes with the record's other files.
  const int32_t at = index >= 0 ? index : FirstRecordOf(code);
  if (IsOpen() && at >= 0 && at < Count() && Codes()[static_cast<size_t>(at)] == code) {
    TLogBookEdit edit = BeginEdit();
    edit.texts[static_cast<size_t>(at)] = std::u16string(text);
    Commit(std::move(edit));
    return;
  }
  // A code no record has: its side file alone.
  const auto side_file = LongTextFileName(code, index);
  const bool first = side_file == LongTextFileName(code);
  const auto earlier = first ? OwnEarlierSideFile(code, side_file) : std::filesystem::path();
  TFileChangeSet changes(files_, file_name_);
  if (text.size() >= kLongTextLength) {
    if (side_file.empty()) {
      throw FileException(
          LanguageMessageAnsi(1480, "The cache code names no file: the long log text cannot be kept"), file_name_);
    }
    changes.Put(side_file, LongTextContent(text));
  } else if (IsRegularFile(side_file)) {
    changes.Drop(side_file);
  }
  if (!earlier.empty()) changes.Drop(earlier);
  CommitChanges(changes);
}

std::u16string TPDALogFile::LoadLongText(std::u16string_view code, std::u16string_view text, int32_t index) {
  const auto side_file = LongTextFileName(code, index);
  if (IsRegularFile(side_file)) return ReadLongTextContent(side_file);
  if (side_file.empty() || side_file != LongTextFileName(code)) return std::u16string(text);
  const auto earlier = OwnEarlierSideFile(code, side_file);
  return earlier.empty() ? std::u16string(text) : ReadLongTextContent(earlier);
}

std::u16string TPDALogFile::FullLogText(const TPDALogRecord& record, int32_t index) {
  return LoadLongText(FieldText(record.CacheCode), FieldText(record.LogText), index);
}

}  // namespace zelkor
