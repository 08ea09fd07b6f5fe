#include "framework/ui/text_conversion.h"

#include "framework/text_encoding.h"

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

}  // namespace zelkor
