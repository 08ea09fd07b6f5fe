#include "framework/ini_file.h"

#include <stdexcept>
#include <unordered_set>

#include "framework/file_error.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"
#include "framework/unicode_text.h"

namespace zelkor {
namespace {

constexpr size_t npos = std::string::npos;

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::string LowerName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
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

std::string_view StoredValue(std::string_view line) { return line.substr(line.find('=') + 1); }

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

bool NeedsQuoting(std::string_view value) {
  if (value.find_first_of("\r\n") != npos) return true;
  return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The file's lines in UTF-8, the one form the lines are kept in.
std::vector<std::string> FileLines(std::string_view bytes, bool& utf8_file) {
  utf8_file = bytes.starts_with(kUtf8Mark);
  if (utf8_file) bytes.remove_prefix(kUtf8Mark.size());
  std::vector<std::string> lines = SplitLines(bytes);
  for (std::string& line : lines) {
    if (!utf8_file || !IsValidUtf8(line)) line = Cp1252ToUtf8(line);
  }
  return lines;
}

// The bytes of the file for its UTF-8 text: Windows-1252 when that holds all
// of it (and the file was not marked before), else the mark and UTF-8.
std::string FileText(const std::string& utf8_text, bool utf8_file) {
  if (!utf8_file) {
    std::string ansi = Utf8ToCp1252(utf8_text);
    if (!ansi.starts_with(kUtf8Mark) && Cp1252ToUtf8(ansi) == utf8_text) return ansi;
  }
  std::string out(kUtf8Mark);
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

TIniFile::TIniFile(std::filesystem::path path) : path_(std::move(path)) {
  std::error_code error;
  if (!std::filesystem::exists(path_, error)) return;
  lines_ = FileLines(ReadFileBytes(path_), utf8_file_);
}

TIniFile TIniFile::FromText(std::string_view text) {
  TIniFile ini;
  ini.lines_ = FileLines(text, ini.utf8_file_);
  return ini;
}

std::string TIniFile::ToText() const {
  std::string text;
  for (const auto& line : lines_) text += line + "\r\n";
  return FileText(text, utf8_file_);
}

TIniFile::Location TIniFile::Find(std::string_view section, std::string_view key) const {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  Location found{npos, npos, npos};
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (auto name = SectionName(lines_[i])) {
      if (found.section_line != npos) break;  // the end of the section we looked in
      if (SameName(*name, section)) found.section_line = found.insert_line = i;
      continue;
    }
    if (found.section_line == npos) continue;
    if (!TrimBlanks(lines_[i]).empty()) found.insert_line = i;
    if (found.key_line == npos) {
      auto name = KeyName(lines_[i]);
      if (name && SameName(*name, key)) found.key_line = i;
    }
  }
  return found;
}

std::optional<std::string> TIniFile::Read(std::string_view section, std::string_view key) const {
  auto value = ReadUtf8(Cp1252ToUtf8(section), Cp1252ToUtf8(key));
  if (value) *value = Utf8ToCp1252(*value);
  return value;
}

std::optional<std::string> TIniFile::ReadUtf8(std::string_view section, std::string_view key) const {
  Location at = Find(section, key);
  if (at.key_line == npos) return std::nullopt;
  return DecodeIniValue(StoredValue(lines_[at.key_line]));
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
  return Find(Cp1252ToUtf8(section), {}).section_line != npos;
}

std::vector<std::pair<std::string, std::string>> TIniFile::ReadSectionValues(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> values;
  const size_t start = Find(Cp1252ToUtf8(section), {}).section_line;
  if (start == npos) return values;
  std::unordered_set<std::string> seen;
  for (size_t i = start + 1; i < lines_.size() && !SectionName(lines_[i]); ++i) {
    const auto name = KeyName(lines_[i]);
    if (!name || name->empty()) continue;
    // Names seen so far, in lower case: a section of many keys stays linear.
    if (seen.insert(LowerName(*name)).second) {
      values.emplace_back(Utf8ToCp1252(*name), Utf8ToCp1252(DecodeIniValue(StoredValue(lines_[i]))));
    }
  }
  return values;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  WriteUtf8(Cp1252ToUtf8(section), Cp1252ToUtf8(key), Cp1252ToUtf8(value));
}

void TIniFile::WriteUtf8(std::string_view section, std::string_view key, std::string_view value) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  if (section.find_first_of("\r\n]") != npos || key.find_first_of("\r\n=") != npos || key.empty() ||
      key.front() == ';' || key.front() == '[') {
    throw std::invalid_argument("invalid ini section or key name");
  }
  std::string encoded = EncodeIniValue(value);
  Location at = Find(section, key);
  if (at.key_line != npos) {
    std::string& line = lines_[at.key_line];
    line = line.substr(0, line.find('=') + 1) + encoded;
  } else {
    if (at.section_line == npos) {
      std::string header = "[";
      header.append(section).append("]");
      lines_.push_back(std::move(header));
      at.insert_line = lines_.size() - 1;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at.insert_line + 1),
                  std::string(key) + "=" + encoded);
  }
  modified_ = true;
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  WriteString(section, key, FormatInteger(value));
}

void TIniFile::UpdateFile() {
  if (!modified_) return;
  WriteFileBytes(path_, ToText());
  modified_ = false;
}

}  // namespace zelkor
