// A number typed with a decimal comma where the decimal point belongs ("1,5",
// "476173,02") is a typing slip of its own: its refusal says so, rather than
// naming the field's range.
#pragma once

#include <string_view>

namespace zelkor {

// True when the text (without blanks around it) reads as a number once its
// one comma is a point, and has no point of its own.
bool HasDecimalComma(std::string_view text);

}  // namespace zelkor
