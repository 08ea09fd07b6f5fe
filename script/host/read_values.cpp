#include "script/host/read_values.h"

#include "field/waypoint_file_text.h"

namespace zelkor {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    char x = a[k], y = b[k];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::string TReadValues::Get(std::string_view name) const {
  for (const auto& [n, v] : entries_)
    if (SameName(n, name)) return v;
  return {};
}

void TReadValues::Set(std::string_view name, std::string_view rawValue) {
  // One line per entry: a line break in a value would split it in the file.
  const std::string value = NameOnOneLine(rawValue);
  for (auto& [n, v] : entries_) {
    if (SameName(n, name)) {
      v = value;
      return;
    }
  }
  entries_.emplace_back(NameOnOneLine(name), value);
}

std::string TReadValues::Text() const {
  std::string text;
  for (const auto& [n, v] : entries_) text += n + "=" + v + "\r\n";
  return text;
}

void TReadValues::LoadText(std::string_view text) {
  entries_.clear();
  for (std::string_view line : TFileLines(text)) {
    if (line.empty()) continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) Set(line, "");
    else Set(line.substr(0, eq), line.substr(eq + 1));
  }
}

}  // namespace zelkor
