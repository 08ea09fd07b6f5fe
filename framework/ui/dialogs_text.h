// Small text helpers the common dialogs share: language texts as wide text,
// and the name part of a path.
#pragma once

#include <string>

#include "framework/language_message.h"
#include "framework/lingua.h"

namespace zelkor {

inline std::wstring WideFromU16(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }
inline std::u16string U16FromWide(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

// Language text number n of the loaded language file.
inline std::wstring LanguageText(int n) { return WideFromU16(Lingua.GetText(n)); }

// A message the program also words in English itself (language_message.h).
inline std::wstring LanguageMessageText(int n, std::u16string_view english,
                                        std::initializer_list<TFormatArg> args = {}) {
  return WideFromU16(LanguageMessage(n, english, args));
}

// Everything after the last "\", "/" or ":" (the whole text when there is none).
inline std::wstring FileNamePart(const std::wstring& path) {
  size_t p = path.find_last_of(L"\\/:");
  return p == std::wstring::npos ? path : path.substr(p + 1);
}

}  // namespace zelkor
