// Roman numerals: greedy writing, lenient reading, and a check that names the
// first offending letters. Serves the Roman numeral tool and the script's
// DECTOROMAN and ROMANTODEC. Texts are 8-bit; only ASCII a-z are upper-cased.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zelkor {

// Result codes of CheckRoman.
enum RomanCheckCode : int {
  rcOk = 0,
  rcNotRoman = 1,          // a character that is not one of IVXLCDM; part: it
  rcRepeatBeforePair = 2,  // as in "IIX", "XXC"; part: the three letters
  rcBadPair = 3,           // smaller before larger, not a subtractive pair; part: the two
  rcFourInARow = 4,        // the same letter four times, M aside; part: the four letters
};

// Greedy from M down to I; empty for n <= 0; no upper limit (n div 1000 "M").
std::string DecToRoman(int32_t n);

// Value of the Roman letters in the text, leniently: after upper-casing, every
// occurrence of CM, M, CD, D, XC, C, XL, L, IX, X, IV, V, I is removed in that
// order, adding its value once per occurrence (a removal can join letters
// into a new pair: "CCMM" is 1800). Other characters add nothing. A total
// above 2147483647 gives 2147483647.
int32_t RomanToDec(const std::string& text);

// One step of RomanToDec: upper-cases the text, then removes every
// occurrence of token (including ones that removals form) and adds value to
// total for each.
void CountRomanToken(std::string& text, int64_t& total, const std::string& token, int32_t value);

// The first rule broken from the left (RomanCheckCode), with the offending
// letters upper-cased in part and, when place is given, where they start
// (from 1; 0 for rcOk); part is empty for rcOk. Runs of M of any
// length pass (M has no larger numeral), so every numeral of DecToRoman does.
int CheckRoman(const std::string& text, std::string& part, std::size_t* place = nullptr);

// True for IV, IX, XL, XC, CD, CM (exact, case-sensitive).
bool IsSubtractivePair(const std::string& pair);

}  // namespace zelkor
