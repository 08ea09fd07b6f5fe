/*
 * Moves a window's values, by index, between its GetValue/SetValue protocol and a section of a
 * state file, converting between wide text and UTF-8.
 */
#include "framework/ui/window_state.h"

#include <filesystem>
#include <vector>

#include "framework/dialog_state.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window.h"

namespace zelkor {

int SaveState(TMiniAppWindow& window, const std::wstring& fileName, const std::wstring& section,
              size_t longestValue) {
  std::vector<std::string> values;
  const int count = window.GetValueCount();
  // A negative count would turn into a huge size here.
  values.reserve(count > 0 ? count : 0);
  int notKept = 0;
  for (int i = 0; i < count; ++i) {
    const std::wstring value = window.GetValue(i);
    if (value.size() > longestValue) ++notKept;
    // An overlong value leaves an empty entry, so later ones keep their index: with a limit of 5,
    // "abcdef" is stored empty and counted, "abcde" is kept.
    values.push_back(value.size() > longestValue ? std::string() : Utf8FromWide(value));
  }
  SaveDialogState(StateFileNameForSave(std::filesystem::path(fileName)), Utf8FromWide(section), values);
  return notKept;
}

void LoadState(TMiniAppWindow& window, const std::wstring& fileName, const std::wstring& section,
               size_t longestValue) {
  LoadDialogState(
      std::filesystem::path(fileName), Utf8FromWide(section), window.GetValueCount(),
      [&](int32_t i) { return Utf8FromWide(window.GetValue(i)); },
      [&](int32_t i, const std::string& v) {
        // UTF-8 takes up to four bytes a character: the limit is on characters.
        std::wstring text = WideFromUtf8(v);
        if (text.size() <= longestValue) window.SetValue(i, text);
      });
  // Runs once, after the values are set, so the window can react to them together.
  window.AfterLoadState();
}

}  // namespace zelkor
