// A window's remembered values in an ini file ("Zelkor_dlg.ini", or a file the
// user chose): one section per window key, one key per value, "I0", "I1", ...
// Values are UTF-8 texts, so that every character a window shows comes back
// (the ini layer keeps a file in Windows-1252 while every value fits, as
// older files are); a CR LF pair is stored as "|" and that "|" reads back as
// CR LF. Other line-break bytes are kept as they are (the ini
// layer keeps them from splitting the line).
//
// A value that holds "|" itself (a ROT47 text, say) cannot use that form: it
// is stored as CR LF followed by the value unchanged, which the ini layer
// writes in its quoted, escaped form ("\r\nw6==@|"). Values stored the plain
// way never begin with CR LF (every CR LF became "|"), so the leading pair
// tells the two forms apart, and files written before still read as they did.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

// "I" followed by the index in decimal.
std::string StateKey(int32_t index);

// The stored form of a value, and the value of a stored form: exact for
// every value.
std::string EncodeStateValue(std::string_view value);
std::string DecodeStateValue(std::string_view stored);

// The name a save writes: ".ini" is appended unless the file name's extension
// is ".ini" in any letter case. Loading takes the name as given.
std::filesystem::path StateFileNameForSave(const std::filesystem::path& file_name);

// Stores value i under "I<i>" of the section, keeping every other content of
// the file (keys of higher indexes stay as they were). The file is written
// before the call returns. Throws FileException.
void SaveDialogState(const std::filesystem::path& file_name, std::string_view section,
                     const std::vector<std::string>& values);

// Restores count values in rising order: for each index the current value
// (get_value, asked only after the values before it were set) is the default
// for a missing key; set_value is called for every index. A missing file or
// section leaves every value at its own current text. Throws FileException when the file exists but cannot be read; then
// set_value has not been called.
void LoadDialogState(const std::filesystem::path& file_name, std::string_view section, int32_t count,
                     const std::function<std::string(int32_t)>& get_value,
                     const std::function<void(int32_t, const std::string&)>& set_value);

// The same for a window whose values do not depend on each other: the loaded
// values, defaults from current_values.
std::vector<std::string> LoadDialogState(const std::filesystem::path& file_name, std::string_view section,
                                         const std::vector<std::string>& current_values);

}  // namespace zelkor
