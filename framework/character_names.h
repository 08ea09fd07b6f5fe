// How a message names a single character, so that a refusal points at
// something the user can see: a character with a sign of its own is quoted;
// any other (controls, spaces other than the blank, format characters such
// as U+200B and the byte-order mark U+FEFF, surrogates, noncharacters) is
// named by "U+" and its code, at least four hexadecimal digits.
#pragma once

#include <string>

namespace zelkor {

// True when the character shows a sign of its own, so that quoting it shows
// the user what is meant.
bool ShowsAsItself(char32_t code);

// The name of a Unicode code point, to stand inside a sentence.
std::u16string CharacterName(char32_t code);

}  // namespace zelkor
