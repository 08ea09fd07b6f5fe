#include "framework/typed_field_text.h"

#include "framework/text_encoding.h"

namespace zelkor {
namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The length of the character at typed[i]: 2 for a surrogate pair.
size_t CharacterLength(std::u16string_view typed, size_t i) {
  return IsHighSurrogate(typed[i]) && i + 1 < typed.size() && IsLowSurrogate(typed[i + 1]) ? 2 : 1;
}

char FieldByte(char16_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<char>(c - 0xFF01 + 0x21);  // full-width forms
  // Spaces are read by the one rule of typed 8-bit text (typed_8bit.h): the
  // no-break space, which Windows-1252 holds, is a blank to every reader; a
  // space Windows-1252 cannot hold (thin, narrow, ideographic)
  // is refused by name like any other such character, never read as a blank
  // that would make "52<thin space>30" a degree and its minutes.
  switch (c) {
    case 0x00A0:  // no-break space
      return ' ';
    case 0x2032:  // prime
      return '\'';
    case 0x2033:  // double prime
      return '"';
    case 0x2212:  // minus sign
      return '-';
    default:
      break;
  }
  unsigned char byte = 0;
  return UnicodeToCp1252Byte(c, byte) ? static_cast<char>(byte) : kUnmappableChar;
}

}  // namespace

std::string FieldBytesFromTyped(std::u16string_view typed) {
  std::string bytes;
  bytes.reserve(typed.size());
  for (size_t i = 0; i < typed.size();) {
    const size_t length = CharacterLength(typed, i);
    bytes += length == 1 ? FieldByte(typed[i]) : kUnmappableChar;
    i += length;
  }
  return bytes;
}

std::u16string TypedCharacterAt(std::u16string_view typed, size_t place) {
  for (size_t i = 0; i < typed.size();) {
    const size_t length = CharacterLength(typed, i);
    if (place-- == 0) return std::u16string(typed.substr(i, length));
    i += length;
  }
  return {};
}

}  // namespace zelkor
