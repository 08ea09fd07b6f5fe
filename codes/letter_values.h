// Letter values of 8-bit texts: the script's AS, AL and SUMAL. Letter
// numbers are A = 1 to Z = 26; only ASCII a-z are upper-cased, so umlauts and
// other characters are not letters here.
#pragma once

#include <string>

namespace zelkor {

// Code (0..255) of the first character; 0.0 for the empty text.
double FirstCharCode(const std::string& text);
// The text as a base-27 number whose digits are the letter numbers; any other
// character takes a place with the digit 0 ("AB" 29, "A B" 731). Exact up to
// eleven characters.
double LetterNumberValue(const std::string& text);
// Sum of the letter numbers ("ROMAN" 61).
double LetterValueSum(const std::string& text);

}  // namespace zelkor
