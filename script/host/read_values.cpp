#include "script/host/read_values.h"

#include "field/waypoint_file_text.h"

namespace zelkor {
namespace {

// Names compare without regard to ASCII letter case: the key of a name.
std::string NameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return key;
}

}  // namespace

std::string TReadValues::Get(std::string_view name) const {
  const auto found = index_.find(NameKey(name));
  return found == index_.end() ? std::string() : entries_[found->second].second;
}

void TReadValues::Set(std::string_view name, std::string_view rawValue) {
  // One line per entry: a line break in a value would split it in the file.
  const std::string value = NameOnOneLine(rawValue);
  const auto found = index_.find(NameKey(name));
  if (found != index_.end()) {
    entries_[found->second].second = value;
    return;
  }
  entries_.emplace_back(NameOnOneLine(name), value);
  // Keyed by the name as stored; the first entry of a key keeps it.
  index_.emplace(NameKey(entries_.back().first), entries_.size() - 1);
}

std::string TReadValues::Text() const {
  std::string text;
  for (const auto& [n, v] : entries_) text += n + "=" + v + "\r\n";
  return text;
}

void TReadValues::LoadText(std::string_view text) {
  Clear();
  for (std::string_view line : TLinesOfText(text)) {
    if (line.empty()) continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) Set(line, "");
    else Set(line.substr(0, eq), line.substr(eq + 1));
  }
}

}  // namespace zelkor
