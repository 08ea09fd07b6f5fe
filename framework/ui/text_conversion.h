// Wide user-interface text to and from the 8-bit Windows-1252 text of engines
// and files.
#pragma once

#include <string>

namespace zelkor {

std::wstring WideFromAnsi(const std::string& text);
std::string AnsiFromWide(const std::wstring& text);

}  // namespace zelkor
