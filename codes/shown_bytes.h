// Decoded bytes in an edit field, every one of them visible, and read back
// from the field as the same bytes. A text of printable characters (tabs and
// CR LF line breaks among them) is shown as it is. Any other, one with a 0 or
// another control byte, a lone CR or LF, or a character Windows-1252 leaves
// undefined or invisible, is written in the literal byte notation of the
// byte-cipher tool: printable runs quoted ('' for a quote), the others as "#"
// and their decimal code: "Hi", 0, "there" is 'Hi'#0'there'.
#pragma once

#include <string>
#include <string_view>

namespace zelkor {

// The field's text for the bytes.
std::string ShowBytes(std::string_view bytes);

// The bytes a field's text stands for: the text itself, unless it is exactly
// what ShowBytes writes in the notation (then the bytes it names). So
// ReadShownBytes(ShowBytes(x)) == x for every x, including a printable text
// that happens to look like the notation (ShowBytes quotes it once more).
std::string ReadShownBytes(std::string_view text);

// A character named in a message: itself when it shows as a sign of its own;
// a blank, tab, no-break space or any character ShowBytes writes as a code
// as "U+" and the four hexadecimal digits of its Unicode code point
// ("U+0020" for a blank).
std::string VisibleCharacter(unsigned char byte);
// The same for any Unicode code point: a Windows-1252 character as above,
// any other as "U+" and at least four hexadecimal digits.
std::string VisibleCodePoint(char32_t code);

}  // namespace zelkor
