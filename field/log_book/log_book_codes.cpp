#include "field/log_book/visit_log_file.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "field/log_book/visit_log_full_codes.h"
#include "framework/file_error.h"
#include "framework/file_kind.h"
#include "framework/language_message.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"
#include "framework/text_utils.h"
#include "framework/unicode_text.h"
#include "field/log_book/log_book_names.h"

namespace zelkor {
namespace {

// "%s holds %d bytes, more than the whole codes of %d records take (%d bytes)..."
constexpr int kFullCodesTooLargeText = 2035;
// "%s does not agree with the log book's records (line %d)..."
constexpr int kFullCodesDisagreeText = 2036;
// "%s does not agree with the records of the log book in lines %s..."
constexpr int kFullCodesLinesDisagreeText = 2528;
// The most runs of lines a box lists.
constexpr size_t kMostLineRuns = 12;
// "%s …and %d more"
constexpr int kListCutText = 2032;
// "%s cannot be read..."
constexpr int kFullCodesUnreadText = 2037;
// "%s holds one whole code a line, the earlier form, which cannot be read safely here..."
constexpr int kFullCodesEarlierFormText = 2114;
// "%s is no ordinary file (a pipe, a device or a folder) and is not read."
constexpr int kNoOrdinaryFileText = 2115;

// The line numbers (ascending) as runs: "2, 5-7, 9"; past the first runs
// the rest are counted.
std::u16string LineList(const std::vector<size_t>& lines) {
  std::u16string list;
  size_t runs = 0, more = 0;
  for (size_t i = 0; i < lines.size();) {
    size_t end = i;
    while (end + 1 < lines.size() && lines[end + 1] == lines[end] + 1) ++end;
    if (runs < kMostLineRuns) {
      if (!list.empty()) list += u", ";
      list += Utf8ToUtf16(FormatInteger(static_cast<int64_t>(lines[i])));
      if (end > i) list += u"-" + Utf8ToUtf16(FormatInteger(static_cast<int64_t>(lines[end])));
      ++runs;
    } else {
      more += end - i + 1;
    }
    i = end + 1;
  }
  return more == 0 ? list : LanguageFormat(kListCutText, {list, static_cast<int64_t>(more)});
}

}  // namespace

std::optional<std::u16string> TPDALogFile::FullCode(int32_t index) {
  const TCommand command(*this);
  const auto& codes = Codes();
  if (index < 0 || static_cast<size_t>(index) >= codes.size()) return std::nullopt;
  const auto at = static_cast<size_t>(index);
  if (!full_codes_[at].empty()) return full_codes_[at];
  if (at < agreeing_codes_.size() && !agreeing_codes_[at].empty()) return agreeing_codes_[at];
  // A code shorter than a record holds was never cut.
  if (!RecordCodeMayBeCut(codes[at])) return codes[at];
  return std::nullopt;
}

const std::vector<int32_t>& TPDALogFile::RecordsIn(const TRecordIndex& index, const std::u16string& key) {
  static const std::vector<int32_t> none;
  const auto found = index.find(key);
  return found == index.end() ? none : found->second;
}

int32_t TPDALogFile::FindCode(std::u16string_view code, int32_t start_index) {
  const TCommand command(*this);
  if (code.empty()) return -1;
  const auto& codes = Codes();
  // A record of the whole code holds its start; one whose whole code is not
  // known matches by its own code: only records of those two codes can match.
  const std::u16string start = RecordCodeOf(code), own(code);
  std::vector<int32_t> candidates = RecordsIn(records_of_code_, start);
  if (own != start) {
    const std::vector<int32_t>& more = RecordsIn(records_of_code_, own);
    candidates.insert(candidates.end(), more.begin(), more.end());
    std::sort(candidates.begin(), candidates.end());
  }
  const auto n = static_cast<int32_t>(codes.size());
  if (start_index < 0 || start_index >= n) start_index = n - 1;
  const auto matches = [&](int32_t i) {
    const std::optional<std::u16string> full = FullCode(i);
    return full ? *full == code : codes[static_cast<size_t>(i)] == code;
  };
  // Circular: after the start first, then from the first record.
  const auto after = std::upper_bound(candidates.begin(), candidates.end(), start_index);
  for (auto i = after; i != candidates.end(); ++i)
    if (matches(*i)) return *i;
  for (auto i = candidates.begin(); i != after; ++i)
    if (matches(*i)) return *i;
  return -1;
}

int32_t TPDALogFile::FindCutCode(std::u16string_view code) {
  const TCommand command(*this);
  const std::u16string start = RecordCodeOf(code);
  if (start == code) return -1;
  Codes();
  for (const int32_t i : RecordsIn(records_of_code_, start))
    if (!FullCode(i)) return i;
  return -1;
}

int32_t TPDALogFile::FindName(std::u16string_view upper_text, int32_t start_index) {
  const TCommand command(*this);
  const int32_t n = Count();
  if (upper_text.empty() || n == 0) return -1;
  if (start_index < 0 || start_index >= n) start_index = n - 1;
  // Circular: the records after the start first, then from the first record
  // to the start; read in blocks, as a search through a large log reads them.
  int32_t found = -1;
  const auto match = [&](int32_t i, const unsigned char* bytes) {
    if (UpperCaseGerman(FieldText(DecodeLogRecord(bytes).CacheName)).find(upper_text) == std::u16string::npos)
      return true;
    found = i;
    return false;
  };
  ForEachRecordBytes(match, start_index + 1);
  if (found < 0) ForEachRecordBytes([&](int32_t i, const unsigned char* bytes) { return i <= start_index && match(i, bytes); });
  return found;
}

const std::vector<std::u16string>& TPDALogFile::Codes() {
  const int32_t count = Count();
  if (!codes_read_ || codes_.size() != static_cast<size_t>(count)) {
    // Read anew (also when another program changed the file's length).
    codes_ = ReadCodes();
    ReadFullCodes();
    codes_read_ = true;
    BuildCodeIndexes();
  }
  return codes_;
}

void TPDALogFile::ReadUnreadFullCodes() {
  if (!full_codes_unread_) return;
  ReadFullCodes();
  BuildCodeIndexes();
}

void TPDALogFile::BuildCodeIndexes() {
  records_of_code_.clear();
  records_of_earlier_name_.clear();
  records_of_side_name_.clear();
  full_codes_needed_ = 0;
  for (size_t i = 0; i < codes_.size(); ++i) {
    IndexCode(static_cast<int32_t>(i), codes_[i]);
    if (i < full_codes_.size() && FullCodeNeeded(codes_[i], full_codes_[i])) ++full_codes_needed_;
  }
}

namespace {

std::u16string EarlierNameKey(std::u16string_view code) { return AsciiUpperCase(PlainFileNamePart(code)); }
std::u16string SideNameKey(std::u16string_view code) { return AsciiUpperCase(SideFileCodePart(code)); }

// Adds the index in its place, the list kept in record order.
void InsertSorted(std::vector<int32_t>& list, int32_t index) {
  list.insert(std::lower_bound(list.begin(), list.end(), index), index);
}

void EraseSorted(std::unordered_map<std::u16string, std::vector<int32_t>>& index, const std::u16string& key,
                 int32_t record) {
  const auto found = index.find(key);
  if (found == index.end()) return;
  std::vector<int32_t>& list = found->second;
  const auto at = std::lower_bound(list.begin(), list.end(), record);
  if (at != list.end() && *at == record) list.erase(at);
  if (list.empty()) index.erase(found);
}

}  // namespace

void TPDALogFile::IndexCode(int32_t index, const std::u16string& code) {
  InsertSorted(records_of_code_[code], index);
  InsertSorted(records_of_earlier_name_[EarlierNameKey(code)], index);
  InsertSorted(records_of_side_name_[SideNameKey(code)], index);
}

void TPDALogFile::UnindexCode(int32_t index, const std::u16string& code) {
  EraseSorted(records_of_code_, code, index);
  EraseSorted(records_of_earlier_name_, EarlierNameKey(code), index);
  EraseSorted(records_of_side_name_, SideNameKey(code), index);
}

void TPDALogFile::ReadFullCodes() {
  const size_t count = codes_.size();
  full_codes_.assign(count, u"");
  agreeing_codes_.clear();
  full_codes_state_ = TFullCodesRead::Absent;
  full_codes_refusal_.clear();
  full_codes_unread_ = false;
  full_codes_current_ = false;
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
  const std::uintmax_t cap = MaxFullCodesBytes(count);
  std::error_code unknown;
  const std::uintmax_t size = std::filesystem::file_size(file, unknown);
  const auto too_large = [&](std::uintmax_t bytes) {
    full_codes_refusal_ = LanguageFormat(kFullCodesTooLargeText,
                                         {file.u16string(), static_cast<int64_t>(bytes),
                                          static_cast<int64_t>(count), static_cast<int64_t>(cap)});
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
  const TFullCodesRead read = ParseFullCodes(bytes, AllRecords());
  if (read.earlier_form_ambiguous) {
    full_codes_refusal_ = LanguageFormat(
        kFullCodesEarlierFormText, {file.u16string(), static_cast<int64_t>(read.first_record) + 1,
                                    static_cast<int64_t>(read.second_record) + 1, read.shared_code});
    return;
  }
  if (!read.unfit_lines.empty()) {
    // The lines that still agree with their records give their codes.
    full_codes_refusal_ = LanguageFormat(kFullCodesLinesDisagreeText, {file.u16string(), LineList(read.unfit_lines)});
    agreeing_codes_ = read.codes;
    return;
  }
  if (read.state != TFullCodesRead::Used) {
    full_codes_refusal_ = LanguageFormat(kFullCodesDisagreeText, {file.u16string(), static_cast<int64_t>(read.line)});
    return;
  }
  full_codes_ = read.codes;
  full_codes_state_ = TFullCodesRead::Used;
  full_codes_current_ = read.current_version;
}

int32_t TPDALogFile::FirstRecordOf(std::u16string_view code) {
  Codes();
  const std::vector<int32_t>& records = RecordsIn(records_of_code_, std::u16string(code));
  return records.empty() ? -1 : records.front();
}

void TPDALogFile::ForgetCodes() {
  size_in_command_.reset();
  codes_.clear();
  full_codes_.clear();
  agreeing_codes_.clear();
  full_codes_state_ = TFullCodesRead::Absent;
  full_codes_refusal_.clear();
  full_codes_unread_ = false;
  full_codes_current_ = false;
  full_codes_needed_ = 0;
  codes_read_ = false;
  records_of_code_.clear();
  records_of_earlier_name_.clear();
  records_of_side_name_.clear();
  ++reading_;
}

}  // namespace zelkor
