// The 8-bit encodings a GPX file may declare that the GPX readers read as
// declared: Windows-1252 (under its own names and those of ISO-8859-1, whose
// 80 to 9F are controls no text holds: a Windows program that names it
// writes Windows-1252), ISO-8859-15, ISO-8859-2, Windows-1250, Windows-1251
// and KOI8-R. Each keeps ASCII in its lower half; a table holds the
// characters of the bytes 80 to FF. A byte a Windows code page leaves
// undefined (Windows-1252: 81, 8D, 8F, 90, 9D; Windows-1250: 81, 83, 88, 90,
// 98; Windows-1251: 98) stands for no character: it reads as U+FFFD, and the
// reader that met it names it (TUndefinedBytes), as a GPX reader names a byte
// that is no UTF-8 in a UTF-8 file. Read as a C1 control, it would show as
// nothing at all.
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

// The character of a byte; U+FFFD for one the code page leaves undefined.
char16_t EightBitCharacter(const TEightBitCodePage& page, unsigned char byte);
bool EightBitByteDefined(const TEightBitCodePage& page, unsigned char byte);

// The bytes a decoded text held that its code page leaves undefined, each
// once, in the order met.
struct TUndefinedBytes {
  const TEightBitCodePage* page = nullptr;
  std::string bytes;
  bool Empty() const { return bytes.empty(); }
  void Add(const TEightBitCodePage& in, unsigned char byte);
};

// The bytes as UTF-8; undefined, when given, gets each byte the page leaves
// undefined (read as U+FFFD).
std::string EightBitToUtf8(const TEightBitCodePage& page, std::string_view bytes, TUndefinedBytes* undefined = nullptr);

// The undefined bytes as a message names them: "0x81, 0x98".
std::u16string UndefinedByteList(const TUndefinedBytes& undefined);

}  // namespace zelkor
