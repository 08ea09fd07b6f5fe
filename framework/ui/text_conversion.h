// Wide user-interface text to and from the 8-bit Windows-1252 text of engines
// and files.
#pragma once

#include <string>

namespace zelkor {

std::wstring WideFromAnsi(const std::string& text);
std::string AnsiFromWide(const std::wstring& text);
// UTF-8, for files that keep every character.
std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);

}  // namespace zelkor
