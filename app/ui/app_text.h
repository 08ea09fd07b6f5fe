// Small conversions between the settings' 16-bit texts, the window
// framework's wide strings and the language table.
#pragma once

#include <string>

#include "framework/lingua.h"

namespace zelkor {

// Windows' wchar_t is 16 bits wide, so both hold the same code units.
inline std::wstring W(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }
inline std::u16string U(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

// Language text number n of the loaded language.
inline std::wstring LText(int n) { return W(Lingua.GetText(n)); }

}  // namespace zelkor
