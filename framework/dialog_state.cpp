/*
 * Keeps a list of texts as numbered keys in one ini section and hands them back by index. Saving
 * encodes each value and then updates the file once; loading decodes either the stored text or the
 * encoded current value. Encoding and decoding must change together, since files already written
 * rely on both forms.
 */
#include "framework/dialog_state.h"

#include <algorithm>
#include <optional>

#include "framework/ini_file.h"
#include "framework/number_text.h"

namespace zelkor {

std::string StateKey(int32_t index) {
  std::string key = "I";
  key += FormatInteger(index);
  return key;
}

namespace {

constexpr std::string_view kExactMark = "\r\n";

}  // namespace

std::string EncodeStateValue(std::string_view value) {
  if (value.find('|') != std::string_view::npos) {
    std::string exact(kExactMark);
    exact += value;
    return exact;
  }
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    // Only a full pair is replaced, so "a\r\nb" becomes "a|b" while a lone CR or LF passes
    // through.
    if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') {
      out += '|';
      ++i;
    } else {
      out += value[i];
    }
  }
  return out;
}

std::string DecodeStateValue(std::string_view stored) {
  // This test must precede the replacement below, which would turn a "|" belonging to the value
  // into a line break.
  if (stored.starts_with(kExactMark)) return std::string(stored.substr(kExactMark.size()));
  std::string out;
  out.reserve(stored.size() + static_cast<size_t>(std::count(stored.begin(), stored.end(), '|')));
  for (char c : stored) {
    if (c == '|') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::filesystem::path StateFileNameForSave(const std::filesystem::path& file_name) {
  std::u16string extension = file_name.extension().u16string();
  for (char16_t& c : extension) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  }
  // The ending is added, not exchanged: "a.txt" becomes "a.txt.ini", while "a.INI" is kept with
  // its own letter case.
  if (extension == u".ini") return file_name;
  std::filesystem::path with_extension = file_name;
  with_extension += ".ini";
  return with_extension;
}

void SaveDialogState(const std::filesystem::path& file_name, std::string_view section,
                     const std::vector<std::string>& values) {
  TIniFile ini(StateFileNameForSave(file_name));
  for (size_t i = 0; i < values.size(); ++i) {
    ini.WriteUtf8(section, StateKey(static_cast<int32_t>(i)), EncodeStateValue(values[i]));
  }
  ini.UpdateFile();
}

void LoadDialogState(const std::filesystem::path& file_name, std::string_view section, int32_t count,
                     const std::function<std::string(int32_t)>& get_value,
                     const std::function<void(int32_t, const std::string&)>& set_value) {
  TIniFile ini(file_name);
  for (int32_t i = 0; i < count; ++i) {
    // The default is encoded because it goes through the same decoding as a stored text; a "|" in
    // it would otherwise come back as CR LF.
    const std::string default_value = EncodeStateValue(get_value(i));
    const std::optional<std::string> stored = ini.ReadUtf8(section, StateKey(i));
    set_value(i, DecodeStateValue(stored ? *stored : default_value));
  }
}

std::vector<std::string> LoadDialogState(const std::filesystem::path& file_name, std::string_view section,
                                         const std::vector<std::string>& current_values) {
  std::vector<std::string> values = current_values;
  // The count is the size of the vector, so both callbacks stay within its bounds.
  LoadDialogState(
      file_name, section, static_cast<int32_t>(values.size()), [&](int32_t i) { return values[i]; },
      [&](int32_t i, const std::string& v) { values[i] = v; });
  return values;
}

}  // namespace zelkor
