// Layout routines of 8-bit text over wide text.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zelkor {

// Runs a routine that only lays 8-bit text out (it adds or removes blanks and
// line breaks and keeps every other byte in its order, as WordWrap, HardWrap
// and GroupByFive do) over a wide text, keeping every character
// Windows-1252 cannot hold where it stood. Such a character counts as one.
std::u16string LayOutWideText(std::u16string_view text,
                              const std::function<std::string(std::string_view)>& layout);

}  // namespace zelkor
