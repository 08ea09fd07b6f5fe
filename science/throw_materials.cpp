/*
 * Cuts the list text into one name and value pair per line, then finds a material by name and
 * splits its value at the commas.
 */
#include "science/throw_materials.h"

namespace zelkor {
namespace {

// Folds A to Z only; other 8-bit letters must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::vector<ThrowMaterial> ParseThrowMaterials(std::string_view text) {
  std::vector<ThrowMaterial> list;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      // A line without "=", even a blank one, still takes an entry, so list positions stay in step
      // with the lines.
      list.push_back({"", ""});
    } else {
      list.push_back({std::string(line.substr(0, eq)), std::string(line.substr(eq + 1))});
    }
    pos = end;
    // CR LF is taken as one line end; a lone CR or LF also ends a line.
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  }
  return list;
}

std::array<std::string, 3> MaterialFields(const std::vector<ThrowMaterial>& list, std::string_view name) {
  std::array<std::string, 3> fields;
  for (const ThrowMaterial& m : list) {
    if (!SameText(m.name, name)) continue;
    std::string_view rest = m.value;
    for (size_t i = 0; i < fields.size() && !rest.empty(); ++i) {
      const size_t comma = rest.find(',');
      // Without a comma, npos takes the whole rest; "5,,0.1" gives "5", "" and "0.1".
      fields[i] = std::string(rest.substr(0, comma));
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    break;
  }
  return fields;
}

}  // namespace zelkor
