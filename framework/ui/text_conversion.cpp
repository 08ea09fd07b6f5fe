#include "framework/ui/text_conversion.h"

#include <windows.h>

namespace zelkor {

// Code page 1252 is fixed whatever the system's ANSI code page is, so texts do
// not change with the machine's locale.
constexpr UINT kWindows1252 = 1252;

std::wstring WideFromAnsi(const std::string& text) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(kWindows1252, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(n, L'\0');
  MultiByteToWideChar(kWindows1252, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

std::string AnsiFromWide(const std::wstring& text) {
  if (text.empty()) return {};
  int n = WideCharToMultiByte(kWindows1252, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, "?",
                              nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(kWindows1252, 0, text.data(), static_cast<int>(text.size()), out.data(), n, "?", nullptr);
  return out;
}

}  // namespace zelkor
