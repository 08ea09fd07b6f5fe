#include "framework/ui/window_state.h"

#include <filesystem>
#include <vector>

#include "framework/dialog_state.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window.h"

namespace zelkor {

void SaveState(TMiniAppWindow& window, const std::wstring& fileName, const std::wstring& section,
               size_t longestValue) {
  std::vector<std::string> values;
  const int count = window.GetValueCount();
  values.reserve(count > 0 ? count : 0);
  for (int i = 0; i < count; ++i) {
    const std::wstring value = window.GetValue(i);
    values.push_back(value.size() > longestValue ? std::string() : AnsiFromWide(value));
  }
  SaveDialogState(StateFileNameForSave(std::filesystem::path(fileName)), AnsiFromWide(section), values);
}

void LoadState(TMiniAppWindow& window, const std::wstring& fileName, const std::wstring& section,
               size_t longestValue) {
  LoadDialogState(
      std::filesystem::path(fileName), AnsiFromWide(section), window.GetValueCount(),
      [&](int32_t i) { return AnsiFromWide(window.GetValue(i)); },
      [&](int32_t i, const std::string& v) {
        // Bytes of the system's code page: one character each.
        if (v.size() <= longestValue) window.SetValue(i, WideFromAnsi(v));
      });
  window.AfterLoadState();
}

}  // namespace zelkor
