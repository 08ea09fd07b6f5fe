// Base64 of RFC 4648 (standard alphabet, "=" padding, no line breaks) on
// 8-bit texts, each character one byte.
#pragma once

#include <cstddef>
#include <string>

namespace zelkor {

// Writes 4 x ((n + 2) div 3) characters for n bytes; returns that count.
std::size_t Base64EncodeBuf(const unsigned char* in, char* out, std::size_t n);
// Decodes m characters into at most 3 x ((m + 3) div 4) bytes; returns the
// count. Line breaks, blanks and tabs are skipped, so wrapped (MIME) text
// decodes too; the others form groups of four. In a group, a third "=" ends
// it after one byte, a fourth "=" after two. A rest of two or three
// characters at the end is a group whose "=" were left out (one or two
// bytes); a rest of one character gives nothing. Any other character outside
// the alphabet keeps its place and stands for the digit 0.
std::size_t Base64DecodeBuf(const char* in, unsigned char* out, std::size_t m);

// The place (from 1, every character of the text counted) of the first
// character the decoder could only guess at: one outside the alphabet, "="
// and line breaks, blanks and tabs aside, a "=" as the first or second
// character of a group of four (the bits it would stand for are not in the
// text), or a single character left over at the end (six bits, no byte).
// 0 when there is none. Base64Decode reads such a text all the same.
std::size_t Base64FirstFault(const std::string& text);

// The same, with what is wrong there: a character the code has no place for
// (a "=" too early among them), or a single character left over at the end.
enum class TBase64Fault { kNone, kForeign, kLoneRest };
struct TBase64Check {
  TBase64Fault fault = TBase64Fault::kNone;
  std::size_t position = 0;
};
TBase64Check Base64Check(const std::string& text);

std::string Base64Encode(const std::string& text);
std::string Base64Decode(const std::string& text);

}  // namespace zelkor
