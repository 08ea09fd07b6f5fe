// The text typed into a number or coordinate field, as the field readers
// take it: Windows-1252 bytes, one byte for each character typed, so that a
// place in the bytes is the place of the character the user sees.
//
// Characters that stand for what the readers know are read as it: full-width
// forms (typed with an East Asian input method) as their ASCII twins, the
// prime and double prime of web pages as the minute and second marks, and
// the minus sign as "-". Any other character Windows-1252 cannot hold
// becomes "?", which no reader takes, so that the reader's refusal names it
// as typed: a thin, narrow or ideographic space among them (a blank to a
// reader is a blank, a tab or the no-break space, which Windows-1252 holds).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelkor {

std::string FieldBytesFromTyped(std::u16string_view typed);

// The character at a place of those bytes (0-based), as typed; a surrogate
// pair is one character. Empty past the end.
std::u16string TypedCharacterAt(std::u16string_view typed, size_t place);

}  // namespace zelkor
