#include "framework/ui/text_conversion.h"

#include "framework/text_encoding.h"
#include "framework/unicode_text.h"

namespace zelkor {

// Through the fixed Windows-1252 table, not the system's code page, so texts
// do not change with the machine's locale.
std::wstring WideFromAnsi(const std::string& text) {
  std::u16string wide = Cp1252ToUtf16(text);
  return std::wstring(wide.begin(), wide.end());
}

std::string AnsiFromWide(const std::wstring& text) {
  return Utf16ToCp1252(std::u16string(text.begin(), text.end()));
}

std::wstring WideFromUtf8(const std::string& text) {
  std::u16string wide = Utf8ToUtf16(text);
  return std::wstring(wide.begin(), wide.end());
}

std::string Utf8FromWide(const std::wstring& text) { return Utf16ToUtf8(std::u16string(text.begin(), text.end())); }

std::wstring WithCrLfLineEnds(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' || text[i] == L'\n') {
      out += L"\r\n";
      if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace zelkor
