// Arbitrary bytes typed into and shown in ordinary edit fields, in the notation
// of character literals in source code: 'quoted text' ('' for a quote), #65
// (decimal), $41 (hexadecimal), %1000001 (binary) and bare decimal numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/number_text.h"

namespace zelkor {

// Reads the notation into bytes; never fails. A code runs until "#", "$", "%",
// a quote, a blank or a control byte. Digits are "0"-"9", "A"-"F" and "a"-"f"; any other
// byte inside a code counts -1 and a digit above the base is not refused; the
// value is taken modulo 2^32 as it grows and its low byte is the result
// ("300" gives 44, "$G1" gives 241). An unclosed quote ends with the text.
std::string DecodeLiteralText(std::string_view text);

// Why a text is not strictly bytes, and where: the first fault.
struct TLiteralFault {
  enum TKind {
    NotAByte,   // a code beyond 255 or with a digit its base lacks ("999", "$1FF", "-5")
    NoDigits,   // "#", "$" or "%" with no digit after it
    OpenQuote,  // a quote that is never closed
    NoByte,     // typed text only: a character Windows-1252 has no byte for
  } kind = NotAByte;
  std::string code;       // as typed: "999", "$", "'Key" (the quote to the end)
  std::size_t place = 0;  // the code's first character, counted from 1
  char32_t character = 0; // NoByte: the character, at `place`
};

// The same notation read strictly, for fields whose bytes must be what the
// user wrote: every code must be a byte, 0 to 255, written with at least one
// digit of its base, and every quote closed. Otherwise nothing, and fault
// says the first code that is not one.
std::optional<std::string> DecodeLiteralBytes(std::string_view text, TLiteralFault& fault);
// The same on text as typed: a character Windows-1252 has no byte for, in
// quotes or as a code, is no byte the user wrote (typed_8bit.h). It is the
// fault (NoByte) unless another comes before it; so is it when it stands in
// the code that is no byte, which would otherwise be named with a "?".
std::optional<std::string> DecodeLiteralBytes(std::u16string_view typed, TLiteralFault& fault);

// Writes bytes in the style of the base:
//   2    %01000001 per byte, each followed by a blank
//   16   $41 per byte, each followed by a blank
//   256  bytes 32-255 quoted, bytes 0-31 as #<decimal>
//   26   bytes 1-26 quoted as the letters A-Z, others as #<decimal>
//   36   as 26, and bytes 27-36 quoted as the digits 0-9
//   else each byte as three decimal digits followed by a blank
// Styles 2, 16, 256 and the decimal one read back unchanged.
std::string EncodeLiteralText(std::string_view bytes, int32_t base);

// Quoted runs: a byte for which `in_run` holds is written inside quotes by
// `inside` (which doubles a quote), every other byte as "#n".
template <class InRun, class Inside>
std::string EncodeQuoted(std::string_view bytes, InRun in_run, Inside inside) {
  std::string out;
  bool open = false;
  for (char c : bytes) {
    unsigned char b = static_cast<unsigned char>(c);
    if (in_run(b)) {
      if (!open) out += '\'';
      open = true;
      out += inside(b);
    } else {
      if (open) out += '\'';
      open = false;
      out += '#';
      out += FormatInteger(b);
    }
  }
  if (open) out += '\'';
  return out;
}

}  // namespace zelkor
