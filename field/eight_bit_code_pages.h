// The 8-bit encodings a GPX file may declare that the GPX readers read as
// declared: Windows-1252 (under its own names and those of ISO-8859-1, whose
// 80 to 9F are controls no text holds: a Windows program that names it
// writes Windows-1252), ISO-8859-15, ISO-8859-2, Windows-1250, Windows-1251
// and KOI8-R. Each keeps ASCII in its lower half; a table holds the
// characters of the bytes 80 to FF. The bytes a Windows code page leaves
// undefined (Windows-1250: 81, 83, 88, 90, 98; Windows-1251: 98) read as the
// C1 controls of the same value, as Windows reads them (and as the
// Windows-1252 table does), so every byte reads as one character.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace zelkor {

struct TEightBitCodePage {
  std::string_view name;                   // as this program names it: "ISO-8859-15"
  const std::array<char16_t, 128>* high;  // the characters of the bytes 80 to FF
};

// Every code page held, Windows-1252 first.
std::span<const TEightBitCodePage> EightBitCodePages();

// The code page a declared encoding name stands for, in any case, under its
// usual names ("ISO-8859-2", "latin2", "cp1250", "KOI8-R"); nullptr when none
// held does.
const TEightBitCodePage* FindEightBitCodePage(std::string_view declared);

// Whether the bytes hold one beyond ASCII: one whose character only the
// encoding tells.
bool HasByteBeyondAscii(std::string_view bytes);

char16_t EightBitCharacter(const TEightBitCodePage& page, unsigned char byte);
std::string EightBitToUtf8(const TEightBitCodePage& page, std::string_view bytes);

}  // namespace zelkor
