// Numbers as heaps of letters: the k-th place of the number is the k-th
// letter of A..Z, written as often as its digit says, and the letters are
// shuffled. Counting the letters gives the number back, so the order never
// matters to the reader.
#pragma once

#include <string>

#include "framework/random_service.h"

namespace zelkor {

// The digit ranges, by the index the tool's list gives them.
enum TNum2AscRange : int {
  n2aSpacedZeroToNine = 0,  // "[ 0..9]": d + 1 letters; other characters keep a place as a blank
  n2aZeroToNine = 1,        // "[0..9]": d + 1 letters; other characters ignored
  n2aOneToNine = 2,         // "[1..9]": d letters (0 gives none); other characters ignored
};

enum TNum2AscStatus : int {
  n2aOk = 0,
  n2aTooManyPlaces = 1,    // more than 26 places
  n2aLetterTooOften = 2,   // a letter counts more than a digit can say
};

inline constexpr int kNum2AscMaxPlaces = 26;

struct TNum2AscResult {
  TNum2AscStatus status = n2aOk;
  std::string text;  // the letters or the number; empty unless n2aOk
  char letter = 0;   // n2aLetterTooOften: the first letter that occurs too often
};

// The letters for the number's digits in the range, shuffled with random (L
// swaps of two places drawn independently from all L). CR and LF take no
// place in any range. A range outside 0..2 gives the empty text.
TNum2AscResult Num2AscEncode(const std::string& number, int range, TRandomService& random);

// The number that the upper-case letters A..Z of the text stand for; every
// other character is ignored. Range 0 writes a blank for each letter that is
// absent, up to Z; range 2 reads a letter absent before the last one present
// as the digit 0. A range outside 0..2 gives the empty text.
TNum2AscResult Num2AscDecode(const std::string& letters, int range);

}  // namespace zelkor
