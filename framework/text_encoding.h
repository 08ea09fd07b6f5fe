// The one fixed Windows-1252 table behind every 8-bit <-> 16-bit and
// 8-bit <-> UTF-8 conversion. 8-bit text in engines and files is Windows-1252;
// converting through this table (and not through the C locale or the system's
// code page) keeps results the same on every machine.
#pragma once

#include <string>
#include <string_view>

namespace zelkor {

// The replacement for any character that Windows-1252 cannot hold.
inline constexpr char kUnmappableChar = '?';

// Byte -> UTF-16 code unit. The five byte values Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, as
// Windows itself does, so every byte string survives a round trip.
char16_t Cp1252ByteToUnicode(unsigned char byte);

// Code point -> byte; false when Windows-1252 has no byte for it.
bool UnicodeToCp1252Byte(char32_t code_point, unsigned char& byte);

std::u16string Cp1252ToUtf16(std::string_view text);
// Unpaired surrogates and characters outside Windows-1252 become "?" (one per
// character, a surrogate pair counts as one).
std::string Utf16ToCp1252(std::u16string_view text);

// The same with every character Windows-1252 cannot hold left out instead
// (for a code table, which has no code for any of them).
std::string Utf16ToCp1252LeavingOut(std::u16string_view text);

// The characters of the text that Windows-1252 cannot hold, each once, in the
// order they first appear (a surrogate pair is one character, a lone
// surrogate one too): what a conversion to 8-bit text would turn into "?".
std::u16string CharsOutsideCp1252(std::u16string_view text);

std::string Cp1252ToUtf8(std::string_view text);
// Malformed UTF-8 (bad lead byte, truncated or overlong sequence, surrogate,
// value above U+10FFFF) and characters outside Windows-1252 become "?".
std::string Utf8ToCp1252(std::string_view text);

}  // namespace zelkor
