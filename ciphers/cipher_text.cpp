/*
 * Builds upper-cased copies, code ranges and byte-indexed position tables.
 */
#include "ciphers/cipher_text.h"

namespace zelkor {

std::string AsciiUpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

std::string CharacterRange(unsigned char first, unsigned char last) {
  std::string out;
  // The counter is wider than a byte, so last = 255 still ends the loop.
  for (unsigned c = first; c <= last; ++c) out += static_cast<char>(c);
  return out;
}

TFirstPositions::TFirstPositions(std::string_view alphabet) {
  positions_.fill(-1);
  // Filled backwards so a repeated byte keeps its first position.
  for (size_t i = alphabet.size(); i-- > 0;) positions_[static_cast<unsigned char>(alphabet[i])] = static_cast<int32_t>(i);
}

}  // namespace zelkor
