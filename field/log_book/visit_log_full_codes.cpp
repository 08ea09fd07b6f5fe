#include "field/log_book/visit_log_full_codes.h"

#include <algorithm>
#include <unordered_map>

#include "framework/file_name_check.h"
#include "framework/number_text.h"
#include "framework/unicode_text.h"

namespace zelkor {
namespace {

constexpr std::string_view kHeader = "ZELKOR WHOLE CODES 3\r\n";
// Read, never written: its check covers the record alone.
constexpr std::string_view kHeaderV2 = "ZELKOR WHOLE CODES 2\r\n";
// Any version's header starts so; one this build does not know is refused.
constexpr std::string_view kHeaderStart = "ZELKOR WHOLE CODES ";
// The bytes of a line besides its index: tab, check, tab, the longest code
// in UTF-8 (three bytes a unit at most; a pair takes four for two), CR LF.
constexpr std::uintmax_t kMaxLineBytesBesideIndex = 1 + 16 + 1 + kMaxWholeCodeLength * 3 + 2;
// The part of a record that names its cache: number, reserved, code,
// position and name.
constexpr size_t kIdentityBytes = 108;

enum class TVersion { Earliest, Two, Three };

// 64-bit FNV-1a, 16 hexadecimal digits, over the record's identity and, in
// version 3, the whole code's UTF-8 bytes.
std::string FullCodeCheckOf(const TPDALogRecord& record, std::string_view code_utf8, TVersion version) {
  const TLogRecordBytes bytes = EncodeLogRecord(record);
  uint64_t hash = 0xcbf29ce484222325ULL;
  const auto add = [&](unsigned char b) {
    hash ^= b;
    hash *= 0x100000001b3ULL;
  };
  for (size_t i = 0; i < kIdentityBytes; ++i) add(bytes[i]);
  if (version == TVersion::Three)
    for (char c : code_utf8) add(static_cast<unsigned char>(c));
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) out[static_cast<size_t>(i)] = kHex[hash & 0xF];
  return out;
}

std::string LineStart(size_t index, const TPDALogRecord& record, std::string_view code_utf8, TVersion version) {
  return FormatInteger(static_cast<int64_t>(index)) + "\t" + FullCodeCheckOf(record, code_utf8, version) + "\t";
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
  if (code.empty()) return utf8.empty();
  if (Utf16ToUtf8(code) != utf8 || WholeCodeProblem(code) != TWholeCodeProblem::None) return false;
  return RecordCodeOf(code) == FieldText(record.CacheCode);
}

// Whether the line agrees with record i, and its whole code: the code is
// what follows the index and the check (versions 2 and 3), which then prove
// index, record and (version 3) code together.
bool ReadLine(std::string_view line, size_t i, const TPDALogRecord& record, TVersion version, std::u16string& code) {
  if (version != TVersion::Earliest) {
    const size_t tab = line.find('\t');
    const size_t second = tab == std::string_view::npos ? tab : line.find('\t', tab + 1);
    if (second == std::string_view::npos) return false;
    const std::string_view whole = line.substr(second + 1);
    if (line.substr(0, second + 1) != LineStart(i, record, whole, version)) return false;
    line = whole;
  }
  return ReadCode(line, record, code);
}

TFullCodesRead Refused(size_t line) {
  TFullCodesRead read;
  read.state = TFullCodesRead::Refused;
  read.line = line;
  return read;
}

// The earliest form cannot tell apart the lines of two records of one code
// that may be cut: the first two such records, if any.
bool SharedCutCode(const std::vector<TPDALogRecord>& records, TFullCodesRead& read) {
  std::unordered_map<std::u16string, size_t> first;
  for (size_t i = 0; i < records.size(); ++i) {
    const std::u16string own = FieldText(records[i].CacheCode);
    if (!RecordCodeMayBeCut(own)) continue;
    const auto [at, fresh] = first.emplace(own, i);
    if (fresh) continue;
    read = Refused(0);
    read.earlier_form_ambiguous = true;
    read.first_record = at->second;
    read.second_record = i;
    read.shared_code = own;
    return true;
  }
  return false;
}

TVersion VersionOf(std::string_view& bytes, bool& unknown) {
  unknown = false;
  if (bytes.starts_with(kHeader)) {
    bytes.remove_prefix(kHeader.size());
    return TVersion::Three;
  }
  if (bytes.starts_with(kHeaderV2)) {
    bytes.remove_prefix(kHeaderV2.size());
    return TVersion::Two;
  }
  unknown = bytes.starts_with(kHeaderStart);
  return TVersion::Earliest;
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

bool RecordCodeMayBeCut(std::u16string_view record_code) {
  // A character of two halves after it is the longest addition that a
  // record can still drop whole.
  return RecordCodeOf(std::u16string(record_code) + u"\U0001F600") == record_code;
}

TWholeCodeProblem WholeCodeProblem(std::u16string_view code) {
  if (code.empty()) return TWholeCodeProblem::Empty;
  if (code.size() > kMaxWholeCodeLength) return TWholeCodeProblem::TooLong;
  if (HasUnpairedSurrogate(code)) return TWholeCodeProblem::BadCharacter;
  for (char16_t c : code) {
    const bool control = c < 32 || (c >= 0x7F && c <= 0x9F) || c == 0xFEFF;
    if (control || c == u',' || c >= 0xFFFD) return TWholeCodeProblem::BadCharacter;
  }
  return TWholeCodeProblem::None;
}

std::uintmax_t MaxFullCodesBytes(size_t record_count) {
  // The indexes' digits: 1 for 0..9, 2 for 10..99, and so on.
  std::uintmax_t digits = 0;
  for (std::uintmax_t from = 0, to = 10, width = 1; from < record_count; from = to, to *= 10, ++width)
    digits += (std::min<std::uintmax_t>(to, record_count) - from) * width;
  return kHeader.size() + digits + record_count * kMaxLineBytesBesideIndex;
}

TFullCodesRead ParseFullCodes(std::string_view bytes, const std::vector<TPDALogRecord>& records) {
  if (bytes.size() > MaxFullCodesBytes(records.size())) return Refused(0);
  bool unknown_version = false;
  const TVersion version = VersionOf(bytes, unknown_version);
  if (unknown_version) return Refused(1);
  TFullCodesRead read;
  if (version == TVersion::Earliest && SharedCutCode(records, read)) return read;
  std::vector<std::string_view> lines;
  if (!SplitCrLfLines(bytes, lines)) return Refused(0);
  const size_t first_line = version == TVersion::Earliest ? 1 : 2;
  // The earliest form proves nothing of a line's place: it is used whole or
  // not at all.
  if (version == TVersion::Earliest && lines.size() != records.size())
    return Refused(first_line + std::min(lines.size(), records.size()));
  read.current_version = version == TVersion::Three;
  read.codes.assign(records.size(), u"");
  // Where the check does not cover the code, a code copied onto another
  // line of its record code would pass it: a code twice is refused there,
  // on every line that holds it. Version 3 holds a code twice only where two
  // records were given it.
  std::unordered_map<std::u16string, std::vector<size_t>> seen;
  for (size_t i = 0; i < std::max(lines.size(), records.size()); ++i) {
    std::u16string code;
    const bool fits = i < lines.size() && i < records.size() && ReadLine(lines[i], i, records[i], version, code);
    if (fits && version != TVersion::Three && !code.empty()) {
      std::vector<size_t>& holding = seen[code];
      holding.push_back(i);
      if (holding.size() > 1 && version == TVersion::Earliest) return Refused(first_line + i);
    }
    if (fits) {
      read.codes[i] = std::move(code);
    } else if (version == TVersion::Earliest) {
      return Refused(first_line + i);
    } else {
      read.unfit_lines.push_back(first_line + i);
    }
  }
  for (const auto& [code, holding] : seen) {
    if (holding.size() < 2) continue;
    for (const size_t i : holding) {
      read.codes[i].clear();
      read.unfit_lines.push_back(first_line + i);
    }
  }
  if (read.unfit_lines.empty()) {
    read.state = TFullCodesRead::Used;
    return read;
  }
  std::sort(read.unfit_lines.begin(), read.unfit_lines.end());
  read.state = TFullCodesRead::Refused;
  read.line = read.unfit_lines.front();
  read.current_version = false;
  return read;
}

size_t FullCodesHeaderSize() { return kHeader.size(); }

std::string FullCodesLine(size_t index, const TPDALogRecord& record, std::u16string_view full_code) {
  const std::string code = Utf16ToUtf8(full_code);
  return LineStart(index, record, code, TVersion::Three) + code + "\r\n";
}

size_t FullCodesLineSize(size_t index, std::u16string_view full_code) {
  size_t digits = 1;
  for (size_t rest = index; rest >= 10; rest /= 10) ++digits;
  // UTF-8: one byte below U+0080, two below U+0800, four for a pair of
  // halves, else three (a lone half too, as the converter writes U+FFFD).
  size_t code = 0;
  for (size_t i = 0; i < full_code.size(); ++i) {
    const char16_t c = full_code[i];
    if (c < 0x80) {
      code += 1;
    } else if (c < 0x800) {
      code += 2;
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < full_code.size() && full_code[i + 1] >= 0xDC00 &&
               full_code[i + 1] <= 0xDFFF) {
      code += 4;
      ++i;
    } else {
      code += 3;
    }
  }
  return digits + 1 + 16 + 1 + code + 2;
}

std::string FullCodesBytes(const std::vector<TPDALogRecord>& records, const std::vector<std::u16string>& full_codes) {
  std::string bytes(kHeader);
  for (size_t i = 0; i < records.size(); ++i)
    bytes += FullCodesLine(i, records[i], i < full_codes.size() ? std::u16string_view(full_codes[i]) : u"");
  return bytes;
}

bool SameFullCodesIdentity(const TPDALogRecord& a, const TPDALogRecord& b) {
  const TLogRecordBytes x = EncodeLogRecord(a), y = EncodeLogRecord(b);
  return std::equal(x.begin(), x.begin() + kIdentityBytes, y.begin());
}

bool FullCodesStillAgree(const std::vector<TPDALogRecord>& before, const std::vector<TPDALogRecord>& after) {
  if (before.size() != after.size()) return false;
  for (size_t i = 0; i < before.size(); ++i)
    if (!SameFullCodesIdentity(before[i], after[i])) return false;
  return true;
}

bool FullCodeNeeded(std::u16string_view record_code, std::u16string_view full_code) {
  if (full_code.empty()) return false;
  return full_code.size() > record_code.size() || RecordCodeMayBeCut(record_code);
}

bool FullCodesNeeded(const std::vector<TPDALogRecord>& records, const std::vector<std::u16string>& full_codes) {
  for (size_t i = 0; i < records.size() && i < full_codes.size(); ++i)
    if (FullCodeNeeded(FieldText(records[i].CacheCode), full_codes[i])) return true;
  return false;
}

}  // namespace zelkor
