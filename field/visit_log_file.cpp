#include "field/visit_log_file.h"
#include "field/visit_log_full_codes.h"

#include "framework/unicode_text.h"

#include <optional>
#include <system_error>
#include <vector>

#include "framework/file_error.h"
#include "framework/file_name_check.h"
#include "framework/language_message.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"
#include "framework/text_utils.h"

namespace zelkor {

// The content of a long log text's side file: every character of the log text
// (a text file as the tools save them: Windows-1252 when it fits, else UTF-8
// after a byte-order mark), each line followed by CR LF, the last one too, so
// that a text ending in a line break gets an empty last line and loading
// gives it back.
namespace {

void WriteLongTextContent(const std::filesystem::path& side_file, std::u16string_view text) {
  SaveUnicodeTextFile(side_file, std::u16string(text) + u"\r\n");
}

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
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return false;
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

void TPDALogFile::CreateFile(const std::filesystem::path& file) {
  std::fstream created(file, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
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

bool TPDALogFile::WriteRecord(int32_t index, const TPDALogRecord& record) {
  if (!stream_.is_open() || index < 0 || index > Count()) return false;
  if (index == Count() && Size() % static_cast<int64_t>(kLogRecordSize) != 0) return false;
  // The codes before the write name the side files that follow a new code.
  Codes();
  const TLogRecordBytes bytes = EncodeLogRecord(record);
  stream_.clear();
  stream_.seekp(static_cast<std::streamoff>(int64_t{index} * kLogRecordSize));
  stream_.write(reinterpret_cast<const char*>(bytes.data()), kLogRecordSize);
  stream_.flush();
  if (!stream_) {
    ForgetCodes();
    return false;
  }
  const std::u16string code = FieldText(record.CacheCode);
  const auto at = static_cast<size_t>(index);
  if (at == codes_.size()) {
    // A code of the record's full width may be cut from a longer one: its
    // whole code is known once SetFullCode says it.
    codes_.push_back(code);
    full_codes_.push_back(u"");
    if (first_of_code_built_) first_of_code_.emplace(code, index);
    if (full_codes_file_ && full_codes_lines_ == at) {
      AppendFullCode(file_name_, u"");
      ++full_codes_lines_;
    } else if (full_codes_file_) {
      KeepFullCodes(false);
    }
  } else if (at < codes_.size() && codes_[at] != code) {
    const std::vector<std::u16string> before = codes_;
    codes_[at] = code;
    full_codes_[at].clear();
    first_of_code_built_ = false;
    std::vector<int32_t> same(codes_.size());
    for (size_t i = 0; i < same.size(); ++i) same[i] = static_cast<int32_t>(i);
    MoveSideFiles(before, codes_, same);
    if (full_codes_file_) KeepFullCodes(false);
  }
  return true;
}

bool TPDALogFile::Rearrange(std::vector<TPDALogRecord> records, const std::vector<int32_t>& origin) {
  const std::vector<std::u16string> before = Codes();
  const std::vector<std::u16string> full_before = full_codes_;
  std::string bytes;
  std::vector<std::u16string> after, full_after;
  for (size_t i = 0; i < records.size(); ++i) {
    records[i].RecordNo = static_cast<int32_t>(i);
    const TLogRecordBytes record = EncodeLogRecord(records[i]);
    bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    after.push_back(FieldText(records[i].CacheCode));
    full_after.push_back(origin[i] >= 0 ? full_before[static_cast<size_t>(origin[i])] : u"");
  }
  // The whole log is written beside it and renamed over it, so a failed
  // write leaves it as it was; the stream is opened on the new file.
  try {
    stream_.close();
    WriteFileBytes(file_name_, bytes);
  } catch (const FileException&) {
    stream_.open(file_name_, std::ios::in | std::ios::out | std::ios::binary);
    ForgetCodes();
    return false;
  }
  stream_.open(file_name_, std::ios::in | std::ios::out | std::ios::binary);
  if (!stream_) {
    ForgetCodes();
    return false;
  }
  MoveSideFiles(before, after, origin);
  codes_ = std::move(after);
  full_codes_ = std::move(full_after);
  codes_read_ = true;
  first_of_code_built_ = false;
  if (full_codes_file_) KeepFullCodes(false);
  return true;
}

namespace {

std::vector<TPDALogRecord> AllRecords(TPDALogFile& log, std::vector<int32_t>& origin) {
  std::vector<TPDALogRecord> records(static_cast<size_t>(log.Count()));
  for (size_t i = 0; i < records.size(); ++i) {
    log.ReadRecord(static_cast<int32_t>(i), records[i]);
    origin.push_back(static_cast<int32_t>(i));
  }
  return records;
}

}  // namespace

bool TPDALogFile::DeleteRecord(int32_t index) {
  if (!stream_.is_open() || index < 0 || index >= Count()) return false;
  std::vector<int32_t> origin;
  std::vector<TPDALogRecord> records = AllRecords(*this, origin);
  records.erase(records.begin() + index);
  origin.erase(origin.begin() + index);
  return Rearrange(std::move(records), origin);
}

bool TPDALogFile::InsertRecord(int32_t index, const TPDALogRecord& record) {
  if (!stream_.is_open() || index < 0 || index > Count()) return false;
  std::vector<int32_t> origin;
  std::vector<TPDALogRecord> records = AllRecords(*this, origin);
  records.insert(records.begin() + index, record);
  origin.insert(origin.begin() + index, -1);
  return Rearrange(std::move(records), origin);
}

bool TPDALogFile::MoveRecord(int32_t from, int32_t to) {
  const int32_t count = Count();
  if (!stream_.is_open() || from < 0 || from >= count || to < 0 || to >= count) return false;
  std::vector<int32_t> origin;
  std::vector<TPDALogRecord> records = AllRecords(*this, origin);
  const TPDALogRecord moved = records[static_cast<size_t>(from)];
  records.erase(records.begin() + from);
  origin.erase(origin.begin() + from);
  records.insert(records.begin() + to, moved);
  origin.insert(origin.begin() + to, from);
  return Rearrange(std::move(records), origin);
}

std::optional<std::u16string> TPDALogFile::FullCode(int32_t index) {
  const auto& codes = Codes();
  if (index < 0 || static_cast<size_t>(index) >= codes.size()) return std::nullopt;
  const auto at = static_cast<size_t>(index);
  if (!full_codes_[at].empty()) return full_codes_[at];
  if (codes[at].size() < kRecordCodeLength) return codes[at];
  return std::nullopt;
}

void TPDALogFile::SetFullCode(int32_t index, std::u16string_view full_code) {
  const auto& codes = Codes();
  if (index < 0 || static_cast<size_t>(index) >= codes.size()) return;
  const auto at = static_cast<size_t>(index);
  if (RecordCodeOf(full_code) != codes[at] || full_codes_[at] == full_code) return;
  // A code shorter than the record holds is whole anyway.
  if (full_code.size() < kRecordCodeLength) return;
  full_codes_[at] = std::u16string(full_code);
  KeepFullCodes(full_code.size() > codes[at].size());
}

void TPDALogFile::KeepFullCodes(bool keep_file) {
  if (!full_codes_file_ && !keep_file) return;
  WriteFullCodes(file_name_, full_codes_);
  full_codes_file_ = true;
  full_codes_lines_ = full_codes_.size();
}

int32_t TPDALogFile::AppendRecord(std::u16string_view code, const TSystemTime& now) {
  if (!stream_.is_open()) return -1;
  TPDALogRecord record;
  const int32_t index = Count();
  record.RecordNo = index;
  SetFieldText(record.CacheCode, code);
  record.Rating = kDefaultRating;
  record.VisitTime = now;
  return WriteRecord(index, record) ? index : -1;
}

namespace {

// start+1 .. n-1, 0 .. start; a start outside the records visits 0 .. n-1.
template <typename Match>
int32_t CircularSearch(TPDALogFile& log, int32_t start, Match match) {
  const int32_t n = log.Count();
  if (n == 0) return -1;
  if (start < 0 || start >= n) start = n - 1;
  TPDALogRecord record;
  int32_t i = start;
  do {
    if (++i >= n) i = 0;
    if (log.ReadRecord(i, record) && match(record)) return i;
  } while (i != start);
  return -1;
}

}  // namespace

int32_t TPDALogFile::FindCode(std::u16string_view code, int32_t start_index) {
  if (code.empty()) return -1;
  return CircularSearch(*this, start_index,
                        [&](const TPDALogRecord& r) { return FieldText(r.CacheCode) == code; });
}

int32_t TPDALogFile::FindName(std::string_view upper_text, int32_t start_index) {
  if (upper_text.empty()) return -1;
  return CircularSearch(*this, start_index, [&](const TPDALogRecord& r) {
    return UpperCaseGerman(Utf16ToCp1252(FieldText(r.CacheName))).find(upper_text) != std::string::npos;
  });
}

const std::vector<std::u16string>& TPDALogFile::Codes() {
  const int32_t count = Count();
  if (!codes_read_ || codes_.size() != static_cast<size_t>(count)) {
    // Read anew (also when another program changed the file's length).
    codes_.clear();
    full_codes_.clear();
    TPDALogRecord record;
    for (int32_t i = 0; i < count; ++i) codes_.push_back(ReadRecord(i, record) ? FieldText(record.CacheCode) : u"");
    // A kept whole code counts only while the record's code is its start:
    // another program may have changed the record.
    const std::vector<std::u16string> kept = file_name_.empty() ? std::vector<std::u16string>() : ReadFullCodes(file_name_);
    std::error_code error;
    full_codes_file_ = !file_name_.empty() && std::filesystem::is_regular_file(FullCodesFileName(file_name_), error);
    full_codes_lines_ = kept.size();
    for (size_t i = 0; i < codes_.size(); ++i)
      full_codes_.push_back(i < kept.size() && RecordCodeOf(kept[i]) == codes_[i] ? kept[i] : u"");
    codes_read_ = true;
    first_of_code_built_ = false;
  }
  return codes_;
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
  full_codes_file_ = false;
  full_codes_lines_ = 0;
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
  std::error_code error;
  return !file.empty() && std::filesystem::is_regular_file(file, error);
}

}  // namespace

void TPDALogFile::MoveSideFiles(const std::vector<std::u16string>& before,
                                const std::vector<std::u16string>& after, const std::vector<int32_t>& origin) {
  const std::vector<std::filesystem::path> old_names = SideFilesOf(before);
  const std::vector<std::filesystem::path> new_names = SideFilesOf(after);
  std::vector<bool> kept(before.size(), false);
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moves;  // parked name, new name
  std::vector<std::filesystem::path> stale;  // new names no record's file moves to
  std::error_code ignored;
  // First every file that changes its name steps aside, so that no file is
  // written over that another record still needs.
  for (size_t i = 0; i < after.size(); ++i) {
    const int32_t from = origin[i];
    if (from >= 0) kept[static_cast<size_t>(from)] = true;
    const std::filesystem::path old_name = from >= 0 ? old_names[static_cast<size_t>(from)] : std::filesystem::path();
    if (!old_name.empty() && old_name == new_names[i]) continue;
    if (IsRegularFile(old_name)) {
      std::filesystem::path parked = old_name;
      parked += u".moving";
      std::filesystem::rename(old_name, parked, ignored);
      if (!ignored) {
        moves.emplace_back(parked, new_names[i]);
        continue;
      }
    }
    stale.push_back(new_names[i]);
  }
  // The files of records that are gone, and files of no record under a name
  // a record now has, would show their texts on another record.
  for (size_t i = 0; i < before.size(); ++i)
    if (!kept[i] && !old_names[i].empty()) std::filesystem::remove(old_names[i], ignored);
  for (const auto& name : stale)
    if (!name.empty()) std::filesystem::remove(name, ignored);
  for (const auto& [parked, name] : moves) {
    if (name.empty()) {
      std::filesystem::remove(parked, ignored);
      continue;
    }
    std::filesystem::remove(name, ignored);
    std::filesystem::rename(parked, name, ignored);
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
  const auto side_file = LongTextFileName(code, index);
  // Only the first record of a code can own a file of the earlier naming.
  const bool first = side_file == LongTextFileName(code);
  const auto earlier = first ? OwnEarlierSideFile(code, side_file) : std::filesystem::path();
  std::error_code ignored;
  if (text.size() < kLongTextLength) {
    if (!side_file.empty()) std::filesystem::remove(side_file, ignored);
    if (!earlier.empty()) std::filesystem::remove(earlier, ignored);
    return;
  }
  if (side_file.empty()) {
    throw FileException(
        LanguageMessageAnsi(1480, "The cache code names no file: the long log text cannot be kept"), file_name_);
  }
  // Every line followed by CR LF, the last one too: a text that ends in a
  // line break gets an empty last line, so that loading gives it back. The
  // file of the earlier naming goes only once the new one is whole.
  WriteLongTextContent(side_file, text);
  if (!earlier.empty()) std::filesystem::remove(earlier, ignored);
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
