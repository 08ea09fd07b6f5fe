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

// The text with every line end (CR, LF or CR LF) as CR LF, the only one a
// multi-line edit field shows as a line break.
std::wstring WithCrLfLineEnds(const std::wstring& text);

}  // namespace zelkor
