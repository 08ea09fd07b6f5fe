// Text the user typed, read by a tool that works on 8-bit Windows-1252 text.
//
// The rule every such tool keeps: a character Windows-1252 cannot hold (Ω, →,
// an emoji, a combining mark, U+200B, an em or ideographic space) never turns
// into "?" to be read as data.
//   - A reader (a decoder, a digit set, a number, an expression, bytes written
//     as text) refuses the text and names the first such character as typed,
//     with its place: the character counted from 1, a surrogate pair as one.
//   - A code table leaves it out and names it, as it does every character it
//     has no code for.
//   - Only a cipher or an encoder whose help says so takes it as "?", after a
//     box that names it, and then enciphers "?" as the plain character it is.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace zelkor {

struct TCharOutsideCp1252 {
  char32_t code = 0;
  std::size_t place = 0;  // from 1
  bool operator==(const TCharOutsideCp1252&) const = default;
};

// The first character of the text Windows-1252 cannot hold (a lone surrogate
// among them); nothing when it holds them all. Converted to 8-bit text, every
// character is one byte, so this place is also the place of its "?" there.
std::optional<TCharOutsideCp1252> FirstCharOutsideCp1252(std::u16string_view text);

}  // namespace zelkor
