// The one way a message names a single character: a refusal that points at
// what the user typed or what a file holds must name something the user can
// see. Every tool that quotes an offending character takes its name from here.
//
//   a sign of its own      quoted in the language's marks: "A", „A“
//   a blank, a tab,        in words: "a blank", "a tab", "a no-break space",
//   a no-break space,      "a line break" (German: "ein Leerzeichen", ...)
//   a line break
//   any other character    "U+" and its code, at least four hexadecimal
//   that shows no sign     digits: controls, format characters (U+200B),
//   of its own             other spaces, combining marks, surrogates,
//                          private-use and unassigned code points
//
// The words come from the loaded language file (English without one); the
// name is meant to stand inside a sentence, so a message's format text
// writes "%s" without quotes around it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelkor {

// True when the character shows a sign of its own, so that quoting it shows
// the user what is meant.
bool ShowsAsItself(char32_t code);

// The name of a Unicode code point.
std::u16string CharacterName(char32_t code);
// The name of a byte of Windows-1252 text (the 8-bit text of the engines and
// of Text8 fields); the five bytes Windows-1252 leaves undefined are named
// by their code.
std::u16string CharacterNameOfByte(unsigned char byte);
// The name of the character that starts at `index` of UTF-16 text: a
// surrogate pair is one character, a lone half is named by its code.
// Empty past the end.
std::u16string CharacterNameAt(std::u16string_view text, std::size_t index);

// The character at a place counted from 1, a surrogate pair as one (the
// place a refusal names in a field); nothing past the end.
std::optional<char32_t> CharacterAtPlace(std::u16string_view text, std::size_t place);

// The names of every character of the text, parted by ", ", for a message
// that lists them.
std::u16string CharacterNameList(std::u16string_view characters);

}  // namespace zelkor
