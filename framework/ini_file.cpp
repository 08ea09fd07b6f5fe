/*
 * Parses ini text into sections of whole UTF-8 lines and finds values through two hash maps, from
 * lower-case section name to section and from lower-case key to line number. Bytes come in through
 * SetText, which drops the mark and hands each line to AddLine; they go out through ToText, where
 * FileText picks the encoding. Read and WriteString convert from Windows-1252 and forward to the
 * UTF-8 calls, which share StoredUtf8 and WriteStored. Changes stay in memory until UpdateFile.
 */
#include "framework/ini_file.h"

#include <cstring>
#include <stdexcept>
#include <utility>

#include "framework/file_error.h"
#include "framework/file_name_check.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"
#include "framework/unicode_text.h"

namespace zelkor {
namespace {

constexpr size_t npos = std::string::npos;

// Bytes above 0x7F pass unchanged, so a multi-byte UTF-8 character in a name is never broken; "Ä"
// and "ä" stay two different names.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::string LowerName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

std::string_view TrimBlanks(std::string_view text) {
  size_t begin = text.find_first_not_of(" \t");
  if (begin == npos) return {};
  size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

// "[name]" with blanks allowed around; the name is what lies between "[" and
// the first "]".
std::optional<std::string_view> SectionName(std::string_view line) {
  std::string_view trimmed = TrimBlanks(line);
  if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
  size_t close = trimmed.find(']');
  // An unclosed "[" makes no section: AddLine then tries the line as a key, so "[a=1" is indexed
  // under "[a".
  if (close == npos) return std::nullopt;
  return TrimBlanks(trimmed.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
  std::string_view trimmed = TrimBlanks(line);
  return !trimmed.empty() && trimmed.front() == ';';
}

// The key of a "key=value" line, or nothing for any other line.
std::optional<std::string_view> KeyName(std::string_view line) {
  if (IsComment(line)) return std::nullopt;
  size_t equals = line.find('=');
  if (equals == npos) return std::nullopt;
  return TrimBlanks(line.substr(0, equals));
}

// Needs a line that holds "=": without one, npos + 1 wraps to 0 and the whole line comes back. The
// first "=" splits, so "a=b=c" gives "b=c".
std::string_view StoredValue(std::string_view line) { return line.substr(line.find('=') + 1); }

// Calls visit for every line of the text (split at CR LF, CR or LF; a last
// line without a line end counts, an empty text has none).
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\r' || text[i] == '\n') {
      visit(text.substr(start, i - start));
      // CR LF is one line end; without this step each such pair would add an empty line after the
      // real one.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) visit(text.substr(start));
}

bool NeedsQuoting(std::string_view value) {
  if (value.find_first_of("\r\n") != npos) return true;
  // A lone double quote is both first and last character but stays as it is, since DecodeIniValue
  // takes only texts of two or more bytes as quoted.
  return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// A line as it is kept: in UTF-8, the one form the lines are kept in.
std::string KeptLine(std::string_view line, bool utf8_file) {
  return !utf8_file || !IsValidUtf8(line) ? Cp1252ToUtf8(line) : std::string(line);
}

// The file's bytes without the byte-order mark; utf8_file tells whether it
// had one.
std::string_view WithoutMark(std::string_view bytes, bool& utf8_file) {
  utf8_file = bytes.starts_with(kUtf8Mark);
  if (utf8_file) bytes.remove_prefix(kUtf8Mark.size());
  return bytes;
}

// The bytes of the file for its UTF-8 text: Windows-1252 when that holds all
// of it (and the file was not marked before), else the mark and UTF-8.
std::string FileText(const std::string& utf8_text, bool utf8_file) {
  if (!utf8_file) {
    std::string ansi = Utf8ToCp1252(utf8_text);
    // Converting back shows whether a character was lost on the way to Windows-1252. Text whose
    // Windows-1252 bytes begin like the mark cannot be written plain either: the next read would
    // take them for the mark and drop them.
    if (!ansi.starts_with(kUtf8Mark) && Cp1252ToUtf8(ansi) == utf8_text) return ansi;
  }
  std::string out(kUtf8Mark);
  // Keeps the mark on a line of its own. When such a file is read again its first line is empty,
  // so the text already starts with CR LF and repeated saves add no further blank lines.
  if (!utf8_text.starts_with("\r\n")) out += "\r\n";
  return out + utf8_text;
}

}  // namespace

std::string EncodeIniValue(std::string_view value) {
  if (!NeedsQuoting(value)) return std::string(value);
  std::string out = "\"";
  for (char c : value) {
    switch (c) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

// Whatever EncodeIniValue could not have produced comes back unchanged, so a hand-written value
// such as "C:\dir" in quotes keeps its quotes and backslash: \d is no known escape.
std::string DecodeIniValue(std::string_view stored) {
  if (stored.size() < 2 || stored.front() != '"' || stored.back() != '"') return std::string(stored);
  std::string out;
  std::string_view body = stored.substr(1, stored.size() - 2);
  for (size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    if (c == '"') return std::string(stored);  // a bare quote: not our escape form
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash with nothing after it escapes no character, so the text is not in the quoted
    // form.
    if (++i == body.size()) return std::string(stored);
    switch (body[i]) {
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      default: return std::string(stored);
    }
  }
  return out;
}

std::string EncodeIniText(std::u16string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Joins a proper pair into one code point and consumes its low half: D83D DE00 gives 0x10000
      // + 0xF400 + 0x200 = 0x1F600, written as four UTF-8 bytes.
      AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00));
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out + "\"";
}

std::optional<std::u16string> DecodeIniText(std::string_view stored) {
  if (stored.size() < 2 || stored.front() != '"' || stored.back() != '"') return std::nullopt;
  const std::string_view body = stored.substr(1, stored.size() - 2);
  std::string plain;  // UTF-8 runs between the surrogate escapes
  std::u16string out;
  bool surrogate = false;
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '"') return std::nullopt;
    if (body[i] != '\\') {
      plain += body[i];
      continue;
    }
    if (++i == body.size()) return std::nullopt;
    if (body[i] != 'u') {
      // Pairs of escape letter and character meant: a letter stands at an even place, its
      // character right after it. A raw CR is found at place 1 and refused for the odd place. The
      // zero byte needs its own test, because strchr finds the terminator for it.
      const char* escapes = "r\rn\n\"\"\\\\";
      const char* found = std::strchr(escapes, body[i]);
      if (!found || body[i] == '\0' || (found - escapes) % 2 != 0) return std::nullopt;
      plain += found[1];
      continue;
    }
    // Here i is at the "u", and the four digits must lie at i + 1 to i + 4 within the body.
    if (i + 4 >= body.size()) return std::nullopt;
    char16_t unit = 0;
    for (size_t k = 1; k <= 4; ++k) {
      const char h = body[i + k];
      const int digit = h >= '0' && h <= '9' ? h - '0' : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
      if (digit < 0) return std::nullopt;
      unit = static_cast<char16_t>(unit << 4 | digit);
    }
    if (unit < 0xD800 || unit > 0xDFFF || !IsValidUtf8(plain)) return std::nullopt;
    out += Utf8ToUtf16(plain);
    plain.clear();
    out += unit;
    surrogate = true;
    // Leaves i on the last hex digit; the loop's own step moves past it.
    i += 4;
  }
  // Only a text with a surrogate is written so; any other is DecodeIniValue's.
  if (!surrogate || !IsValidUtf8(plain)) return std::nullopt;
  return out + Utf8ToUtf16(plain);
}

// Even an empty object needs the block before the first section, because AddLine and WriteStored
// rely on sections_.back().
TIniFile::TIniFile() { SetLines({}); }
TIniFile::~TIniFile() = default;
// Each section lives behind its own unique_ptr, so the raw pointers in section_index_ still point
// to the right sections after a move.
TIniFile::TIniFile(TIniFile&&) noexcept = default;
TIniFile& TIniFile::operator=(TIniFile&&) noexcept = default;

TIniFile::TIniFile(std::filesystem::path path) : path_(std::move(path)) {
  std::error_code error;
  if (!std::filesystem::exists(path_, error)) {
    SetLines({});
    return;
  }
  const std::string bytes = ReadFileBytes(path_, TFileCap{kMaxIniFileBytes, "settings file"});
  // Each line and section costs a few dozen bytes besides its text: a file
  // of nothing but line ends or section heads would take many times its own
  // size. Counted before anything is kept.
  size_t lines = 0, sections = 0;
  // The count looks at views into the bytes and copies no line. Exactly kMaxIniLines lines are
  // still accepted; one more is refused.
  ForEachLine(bytes, [&](std::string_view line) {
    ++lines;
    if (SectionName(line)) ++sections;
  });
  const auto refuse = [&](size_t most, const char* what) {
    throw FileException("\"" + PathToText(path_) + "\" has more than " + FormatInteger(static_cast<int64_t>(most)) +
                            " " + what + ", more than a settings file may hold",
                        path_);
  };
  if (lines > kMaxIniLines) refuse(kMaxIniLines, "lines");
  if (sections > kMaxIniSections) refuse(kMaxIniSections, "sections");
  SetText(bytes);
}

// Leaves path_ empty and applies no size, line or section cap; those are checked in the
// constructor that takes a path.
TIniFile TIniFile::FromText(std::string_view text) {
  TIniFile ini;
  ini.SetText(text);
  return ini;
}

void TIniFile::SetText(std::string_view bytes) {
  SetLines({});
  // WithoutMark sets utf8_file_ before ForEachLine visits the first line, so each KeptLine call
  // sees the value for this text.
  ForEachLine(WithoutMark(bytes, utf8_file_), [this](std::string_view line) { AddLine(KeptLine(line, utf8_file_)); });
}

// The index holds pointers into sections_, so both are cleared together before a line is added.
void TIniFile::SetLines(std::vector<std::string> lines) {
  sections_.clear();
  section_index_.clear();
  sections_.push_back(std::make_unique<Section>());
  for (auto& line : lines) AddLine(std::move(line));
}

void TIniFile::AddLine(std::string line) {
  if (auto name = SectionName(line)) {
    auto section = std::make_unique<Section>();
    // try_emplace keeps the first section of a name. A later one with the same name keeps its
    // lines for writing, but no lookup reaches it.
    section_index_.try_emplace(LowerName(*name), section.get());
    sections_.push_back(std::move(section));
  } else if (auto name = KeyName(line)) {
    // Keys before the first section cannot be read: they are kept as lines.
    if (sections_.size() > 1) sections_.back()->keys.try_emplace(LowerName(*name), sections_.back()->lines.size());
  }
  Section& section = *sections_.back();
  // For "[a]", "x=1" and a blank line this ends at 1, so a new key goes in before the blank line.
  // Comments count as text and move the point on.
  if (!TrimBlanks(line).empty()) section.insert_line = section.lines.size();
  section.lines.push_back(std::move(line));
}

const TIniFile::Section* TIniFile::FindSection(std::string_view name) const {
  auto found = section_index_.find(LowerName(TrimBlanks(name)));
  return found == section_index_.end() ? nullptr : found->second;
}

TIniFile::Section* TIniFile::FindSection(std::string_view name) {
  // The cast is sound because this overload runs on an object that is not const.
  return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

std::string TIniFile::ToText() const {
  size_t size = 0;
  for (const auto& section : sections_) {
    // Two bytes more for the CR LF that each line gets below.
    for (const auto& line : section->lines) size += line.size() + 2;
  }
  std::string text;
  text.reserve(size);
  for (const auto& section : sections_) {
    for (const auto& line : section->lines) text.append(line).append("\r\n");
  }
  return FileText(text, utf8_file_);
}

std::optional<std::string> TIniFile::Read(std::string_view section, std::string_view key) const {
  auto value = ReadUtf8(Cp1252ToUtf8(section), Cp1252ToUtf8(key));
  if (value) *value = Utf8ToCp1252(*value);
  return value;
}

// The view points into the stored line: it holds only until the next write and must be decoded or
// copied before that.
std::optional<std::string_view> TIniFile::StoredUtf8(std::string_view section, std::string_view key) const {
  const Section* found = FindSection(section);
  if (!found) return std::nullopt;
  auto line = found->keys.find(LowerName(TrimBlanks(key)));
  if (line == found->keys.end()) return std::nullopt;
  return StoredValue(found->lines[line->second]);
}

std::optional<std::string> TIniFile::ReadUtf8(std::string_view section, std::string_view key) const {
  const auto stored = StoredUtf8(section, key);
  if (!stored) return std::nullopt;
  return DecodeIniValue(*stored);
}

std::optional<std::u16string> TIniFile::ReadUtf16(std::string_view section, std::string_view key) const {
  const auto stored = StoredUtf8(section, key);
  if (!stored) return std::nullopt;
  if (auto text = DecodeIniText(*stored)) return text;
  return Utf8ToUtf16(DecodeIniValue(*stored));
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view default_value) const {
  auto value = Read(section, key);
  return value ? *value : std::string(default_value);
}

int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t default_value) const {
  auto value = Read(section, key);
  if (!value) return default_value;
  return ParseInt32(*value).value_or(default_value);
}

bool TIniFile::SectionExists(std::string_view section) const {
  return FindSection(Cp1252ToUtf8(section)) != nullptr;
}

std::vector<std::pair<std::string, std::string>> TIniFile::ReadSectionValues(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> values;
  const Section* found = FindSection(Cp1252ToUtf8(section));
  if (!found) return values;
  for (size_t i = 1; i < found->lines.size(); ++i) {
    const auto name = KeyName(found->lines[i]);
    if (!name || name->empty()) continue;
    // Only the first line of a name is in the index.
    auto first = found->keys.find(LowerName(*name));
    if (first != found->keys.end() && first->second == i) {
      values.emplace_back(Utf8ToCp1252(*name), Utf8ToCp1252(DecodeIniValue(StoredValue(found->lines[i]))));
    }
  }
  return values;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  WriteUtf8(Cp1252ToUtf8(section), Cp1252ToUtf8(key), Cp1252ToUtf8(value));
}

void TIniFile::WriteUtf8(std::string_view section, std::string_view key, std::string_view value) {
  WriteStored(section, key, EncodeIniValue(value));
}

void TIniFile::WriteUtf16(std::string_view section, std::string_view key, std::u16string_view value) {
  // Text that UTF-8 can express goes the usual way, so ReadUtf8 and Read find it decoded too.
  if (!HasUnpairedSurrogate(value)) {
    WriteUtf8(section, key, Utf16ToUtf8(value));
    return;
  }
  WriteStored(section, key, EncodeIniText(value));
}

void TIniFile::WriteStored(std::string_view section, std::string_view key, const std::string& encoded) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  // Checked before anything changes, so a refused name leaves the object as it was. A key starting
  // with ";" would read back as a comment, and one starting with "[" could read back as a section.
  if (section.find_first_of("\r\n]") != npos || key.find_first_of("\r\n=") != npos || key.empty() ||
      key.front() == ';' || key.front() == '[') {
    throw std::invalid_argument("invalid ini section or key name");
  }
  Section* found = FindSection(section);
  if (!found) {
    std::string header = "[";
    header.append(section).append("]");
    AddLine(std::move(header));
    // AddLine has just put the new section at the end and into the index.
    found = sections_.back().get();
  }
  const std::string lower_key = LowerName(key);
  auto at = found->keys.find(lower_key);
  if (at != found->keys.end()) {
    std::string& line = found->lines[at->second];
    // Keeps the key as the file spells it, blanks included: "Key =old" becomes "Key =" followed by
    // the new value.
    line = line.substr(0, line.find('=') + 1) + encoded;
  } else {
    // Only blank lines follow the insertion point: no indexed line moves.
    const size_t line = found->insert_line + 1;
    found->lines.insert(found->lines.begin() + static_cast<std::ptrdiff_t>(line), std::string(key) + "=" + encoded);
    found->keys.emplace(lower_key, line);
    // Moves on to the new line, so keys added one after another stay in the order they were
    // written.
    found->insert_line = line;
  }
  modified_ = true;
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  WriteString(section, key, FormatInteger(value));
}

void TIniFile::UpdateFile() {
  if (!modified_) return;
  WriteFileBytes(path_, ToText());
  // Cleared only after the write succeeded: when WriteFileBytes throws, the changes still count as
  // unsaved and a later call tries again.
  modified_ = false;
}

}  // namespace zelkor
