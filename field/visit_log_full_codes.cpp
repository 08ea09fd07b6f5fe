#include "field/visit_log_full_codes.h"

#include <unordered_map>
#include <unordered_set>

#include "framework/file_name_check.h"
#include "framework/number_text.h"
#include "framework/unicode_text.h"

namespace zelkor {
namespace {

constexpr std::string_view kHeader = "ZELKOR WHOLE CODES 2\r\n";
// The bytes a line can take: index, tab, check, tab, the longest code in
// UTF-8 (three bytes a unit at most), CR LF.
constexpr std::uintmax_t kMaxLineBytes = 10 + 1 + 16 + 1 + kMaxWholeCodeLength * 3 + 2;
// The part of a record that names its cache: number, reserved, code,
// position and name.
constexpr size_t kIdentityBytes = 108;

std::string CheckOf(const TPDALogRecord& record) {
  const TLogRecordBytes bytes = EncodeLogRecord(record);
  uint64_t hash = 0xcbf29ce484222325ULL;  // FNV-1a
  for (size_t i = 0; i < kIdentityBytes; ++i) {
    hash ^= bytes[i];
    hash *= 0x100000001b3ULL;
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) out[static_cast<size_t>(i)] = kHex[hash & 0xF];
  return out;
}

// The lines of the bytes, each ended by CR LF; false when a line ends
// otherwise (a lone CR or LF, no end after the last one).
bool SplitCrLfLines(std::string_view bytes, std::vector<std::string_view>& lines) {
  while (!bytes.empty()) {
    const size_t end = bytes.find_first_of("\r\n");
    if (end == std::string_view::npos || bytes[end] != '\r' || end + 1 >= bytes.size() || bytes[end + 1] != '\n')
      return false;
    lines.push_back(bytes.substr(0, end));
    bytes.remove_prefix(end + 2);
  }
  return true;
}

// The whole code of a line, checked: UTF-8 that reads back the same, a code
// that can be kept, and the start of the record's own code.
bool ReadCode(std::string_view utf8, const TPDALogRecord& record, std::u16string& code) {
  code = Utf8ToUtf16(utf8);
  if (code.empty()) return true;
  if (Utf16ToUtf8(code) != utf8 || WholeCodeProblem(code) != TWholeCodeProblem::None) return false;
  return RecordCodeOf(code) == FieldText(record.CacheCode);
}

TFullCodesRead Refused(size_t line) {
  TFullCodesRead read;
  read.state = TFullCodesRead::Refused;
  read.line = line;
  return read;
}

// Every known whole code once.
bool AllDifferent(const std::vector<std::u16string>& codes) {
  std::unordered_set<std::u16string> seen;
  for (const std::u16string& code : codes)
    if (!code.empty() && !seen.insert(code).second) return false;
  return true;
}

}  // namespace

std::filesystem::path FullCodesFileName(const std::filesystem::path& log) {
  return log.parent_path() / (log.filename().u16string() + u".codes");
}

std::u16string RecordCodeOf(std::u16string_view full_code) {
  TRecordText<kRecordCodeLength> field;
  SetFieldText(field, full_code);
  return FieldText(field);
}

TWholeCodeProblem WholeCodeProblem(std::u16string_view code) {
  if (code.empty()) return TWholeCodeProblem::Empty;
  if (code.size() > kMaxWholeCodeLength) return TWholeCodeProblem::TooLong;
  if (HasUnpairedSurrogate(code)) return TWholeCodeProblem::BadCharacter;
  for (char16_t c : code) {
    const bool control = c < 32 || (c >= 0x7F && c <= 0x9F) || c == 0xFEFF;
    if (control || c == u',') return TWholeCodeProblem::BadCharacter;
  }
  return TWholeCodeProblem::None;
}

std::uintmax_t MaxFullCodesBytes(size_t record_count) { return kHeader.size() + record_count * kMaxLineBytes; }

TFullCodesRead ParseFullCodes(std::string_view bytes, const std::vector<TPDALogRecord>& records) {
  std::vector<std::string_view> lines;
  if (bytes.size() > MaxFullCodesBytes(records.size())) return Refused(0);
  const bool current = bytes.starts_with(kHeader);
  if (current) bytes.remove_prefix(kHeader.size());
  if (!SplitCrLfLines(bytes, lines)) return Refused(0);
  const size_t first_line = current ? 2 : 1;
  if (lines.size() != records.size()) return Refused(first_line + std::min(lines.size(), records.size()));
  TFullCodesRead read;
  read.state = TFullCodesRead::Used;
  std::unordered_map<std::u16string, size_t> coded_records;  // record code -> records with a whole code
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (current) {
      const std::string expected = FormatInteger(static_cast<int64_t>(i)) + "\t" + CheckOf(records[i]) + "\t";
      if (!line.starts_with(expected)) return Refused(first_line + i);
      line.remove_prefix(expected.size());
    }
    std::u16string code;
    if (!ReadCode(line, records[i], code)) return Refused(first_line + i);
    if (!current && !code.empty() && ++coded_records[FieldText(records[i].CacheCode)] > 1)
      return Refused(first_line + i);
    read.codes.push_back(std::move(code));
  }
  if (!AllDifferent(read.codes)) return Refused(0);
  return read;
}

std::string FullCodesBytes(const std::vector<TPDALogRecord>& records, const std::vector<std::u16string>& full_codes) {
  std::string bytes(kHeader);
  for (size_t i = 0; i < records.size(); ++i) {
    bytes += FormatInteger(static_cast<int64_t>(i)) + "\t" + CheckOf(records[i]) + "\t";
    if (i < full_codes.size()) bytes += Utf16ToUtf8(full_codes[i]);
    bytes += "\r\n";
  }
  return bytes;
}

bool FullCodesNeeded(const std::vector<TPDALogRecord>& records, const std::vector<std::u16string>& full_codes) {
  for (size_t i = 0; i < records.size() && i < full_codes.size(); ++i) {
    const std::u16string own = FieldText(records[i].CacheCode);
    if (!full_codes[i].empty() && RecordCodeOf(own + u"x") == own) return true;
  }
  return false;
}

}  // namespace zelkor
