// Base85 in the Ascii85 form: "<~", five digits "!".."u" per four bytes, "~>".
// A group of four zero bytes is written out as "!!!!!" (no "z", no "y").
#pragma once

#include <cstddef>
#include <string>

namespace zelkor {

// Empty for an empty text; otherwise "<~" digits "~>", with n + 1 digits for
// a last group of n bytes. No line breaks.
std::string Base85Encode(const std::string& text);

// Either delimiter may be missing. Line breaks, blanks and tabs are skipped,
// also before "<~" and after "~>";
// every other character counts as a digit (its code - 33) unchecked, values
// taken modulo 2^32. A last group of two to four digits is filled up with "u"
// and gives one byte fewer than its digits; a single digit left over gives
// nothing.
std::string Base85Decode(const std::string& text);

// What Base85Decode could only guess at, and where (from 1, every character
// of the text counted, delimiters included): a character that is no digit
// "!" to "u" (the two delimiters, line breaks, blanks and tabs aside), or a
// group of five digits (a last short one filled up with "u") whose value does
// not fit 32 bits, at its first digit; or a character after the end mark
// "~>" other than line breaks, blanks and tabs (a second mark among them), at
// the first such character. The encoder writes none of these.
enum class TBase85Fault { kNone, kForeign, kOverflow, kAfterEnd };
struct TBase85Check {
  TBase85Fault fault = TBase85Fault::kNone;
  std::size_t position = 0;
};
TBase85Check Base85Check(const std::string& text);

}  // namespace zelkor
