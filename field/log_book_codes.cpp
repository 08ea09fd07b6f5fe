#include "field/visit_log_file.h"

#include <optional>
#include <system_error>
#include <vector>

#include "field/visit_log_full_codes.h"
#include "framework/file_error.h"
#include "framework/file_kind.h"
#include "framework/language_message.h"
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
// "%s holds one whole code a line, the earlier form, which cannot be read safely here..."
constexpr int kFullCodesEarlierFormText = 2114;
// "%s is no ordinary file (a pipe, a device or a folder) and is not read."
constexpr int kNoOrdinaryFileText = 2115;

}  // namespace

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

int32_t TPDALogFile::FindName(std::u16string_view upper_text, int32_t start_index) {
  if (upper_text.empty()) return -1;
  TPDALogRecord record;
  return CircularSearch(Count(), start_index, [&](int32_t i) {
    return ReadRecord(i, record) &&
           UpperCaseGerman(FieldText(record.CacheName)).find(upper_text) != std::u16string::npos;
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

}  // namespace zelkor
