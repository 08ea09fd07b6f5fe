/*
 * Reduces 8-bit text to numbers through one shared letter mapping.
 */
#include "codes/letter_values.h"

namespace zelkor {

namespace {

// 1 to 26 for a-z and A-Z, 0 for every other character.
int LetterNumber(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 1;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  return 0;
}

}  // namespace

double FirstCharCode(const std::string& text) {
  // Without the unsigned step, codes above 127 would come out negative where char is signed.
  return text.empty() ? 0.0 : static_cast<double>(static_cast<unsigned char>(text[0]));
}

double LetterNumberValue(const std::string& text) {
  double v = 0.0;
  // "AB" runs 0, 1, then 1 * 27 + 2 = 29.
  for (char c : text) v = v * 27 + LetterNumber(c);
  return v;
}

double LetterValueSum(const std::string& text) {
  double v = 0.0;
  for (char c : text) v += LetterNumber(c);
  return v;
}

}  // namespace zelkor
