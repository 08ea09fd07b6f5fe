// Chronograms: the Roman-numeral letters hidden in a text, read as one number
// (a year, as a rule). Only ASCII a-z are upper-cased.
#pragma once

#include <string>

namespace zelkor {

// Which of the letters that old inscriptions write for Roman numerals count.
struct TChronogramFlags {
  bool jAsI = false;   // J counts as I
  bool uAsV = false;   // U counts as V
  bool wAsVV = false;  // W counts as V V
  bool yAsII = false;  // Y counts as I I
};

// Index 0..6 of the letter in "IVXLCDM", 7 for any other character.
int RomanLetterValue(char c);

// Three lines joined by CR LF: the chronogram letters in text order, the same
// letters from M down to I, and their sum in decimal (64-bit, so no text is
// too long to add up).
std::string ChronogramEvaluate(const std::string& text, const TChronogramFlags& flags);

}  // namespace zelkor
